#include "app/modules/module_parts.h"

#include <fcntl.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QThread>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/dialogs/message_boxes.h"
#include "app/modules/module_entries.h"
#include "app/modules/module_loader.h"
#include "app/modules/module_texts.h"
#include "platform/posix_descriptor.h"

namespace zentrova::modules {
namespace {

// A cue that waited longer than this for the module is dropped: it would no longer belong to its moment.
constexpr qint64 kStaleCueMs = 1000;

class ModuleSoundPlayer final : public QObject, public sound::SoundPlayer {
 public:
  ModuleSoundPlayer(std::filesystem::path folder, ModuleTextLanguages texts, std::function<bool()> english)
      : folder_(std::move(folder)), texts_(std::move(texts)), english_(std::move(english)) {}
  ~ModuleSoundPlayer() override {
    // Loading cannot be cut short; it ends by itself, and its message to this object dies with it.
    if (loader_) loader_->wait();
  }

  void Play(sound::Cue cue) override {
    if (player_) {
      player_->Play(cue);
      return;
    }
    if (failed_) return;
    pending_ = cue;
    asked_.start();
    if (loader_) return;  // already loading
    loader_.reset(QThread::create([this] {
      ModuleProblem problem;
      const bool loaded = LoadModule(folder_, kAudioModule, &problem);
      QMetaObject::invokeMethod(
          this, [this, loaded, problem] { Loaded(loaded, problem); }, Qt::QueuedConnection);
    }));
    // The first cue comes as the window opens: the loading takes a core only while the window does not
    // need it.
    loader_->start(QThread::IdlePriority);
  }

 private:
  void Loaded(bool loaded, ModuleProblem problem) {
    loader_->wait();
    MakeAudioPlayerEntry make = nullptr;
    if (loaded) {
      make = reinterpret_cast<MakeAudioPlayerEntry>(
          ModuleEntry(folder_, kAudioModule, kMakeAudioPlayer, &problem));
    }
    if (make) player_.reset(make());
    if (!player_) {
      failed_ = true;
      // Said in the language of the moment: the window's, once there is one.
      const ModuleTexts& t = texts_.In(!english_ || english_());
      const QString why = ProblemText(problem, t);
      const QString line = why.isEmpty() ? t.no_sound : t.no_sound + QStringLiteral(": ") + why;
      std::fprintf(stderr, "Zentrova: %s\n", line.toLocal8Bit().constData());
      return;
    }
    if (pending_ && asked_.elapsed() <= kStaleCueMs) player_->Play(*pending_);
    pending_.reset();
  }

  const std::filesystem::path folder_;
  const ModuleTextLanguages texts_;
  const std::function<bool()> english_;
  std::unique_ptr<QThread> loader_;
  std::unique_ptr<sound::SoundPlayer> player_;
  bool failed_ = false;
  std::optional<sound::Cue> pending_;
  QElapsedTimer asked_;
};

// A name by which Qt opens `file`. The path itself when its bytes survive the way into a QString and
// back; otherwise (a folder name that is not UTF-8) the same file reached through a descriptor of its
// folder, which `folder` then holds open. Files beside it named relative to it are reached the same way.
QString QtFileName(const std::filesystem::path& file, std::unique_ptr<platform::Descriptor>& folder) {
  const QString name = QFile::decodeName(file.c_str());
  if (QFile::encodeName(name) == file.c_str()) return name;
  const QString leaf = QFile::decodeName(file.filename().c_str());
  if (QFile::encodeName(leaf) != file.filename().c_str()) return name;
  auto held = std::make_unique<platform::Descriptor>(
      ::open(file.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (held->Get() < 0) return name;
  const QString through = QStringLiteral("/proc/self/fd/%1/").arg(held->Get()) + leaf;
  if (!QFileInfo::exists(through)) return name;
  folder = std::move(held);
  return through;
}

class ModuleHelpViewer final : public app::HelpViewer {
 public:
  ModuleHelpViewer(std::filesystem::path folder, std::filesystem::path collection,
                   app::HelpWindowLanguages texts, ModuleTextLanguages module_texts, bool english,
                   app::MessageBoxes* messages)
      : folder_(std::move(folder)),
        collection_(std::move(collection)),
        texts_(std::move(texts)),
        module_texts_(std::move(module_texts)),
        english_(english),
        messages_(messages) {}

  void ShowKeyword(const QString& keyword) override {
    if (app::HelpViewer* viewer = Viewer()) viewer->ShowKeyword(keyword);
  }

  void SetEnglish(bool english) override {
    english_ = english;
    if (viewer_) viewer_->SetEnglish(english);
  }

 private:
  // The module's viewer, made on first use; null (and the user told why) without the module.
  app::HelpViewer* Viewer() {
    if (viewer_) return viewer_.get();
    ModuleProblem problem;
    const auto make =
        reinterpret_cast<MakeHelpViewerEntry>(ModuleEntry(folder_, kHelpModule, kMakeHelpViewer, &problem));
    if (make) {
      viewer_.reset(make(QtFileName(collection_, collection_folder_), texts_, english_));
      return viewer_.get();
    }
    const app::HelpWindowTexts& t = english_ ? texts_.english : texts_.russian;
    if (messages_)
      messages_->Notice(t.unavailable_heading + u'\n' + ProblemText(problem, module_texts_.In(english_)));
    return nullptr;
  }

  const std::filesystem::path folder_;
  const std::filesystem::path collection_;
  const app::HelpWindowLanguages texts_;
  const ModuleTextLanguages module_texts_;
  bool english_;
  app::MessageBoxes* const messages_;
  // Held while the viewer reads the collection through it: declared first, so that it goes last.
  std::unique_ptr<platform::Descriptor> collection_folder_;
  std::unique_ptr<app::HelpViewer> viewer_;
};

}  // namespace

std::unique_ptr<sound::SoundPlayer> MakeModuleSoundPlayer(std::filesystem::path folder,
                                                          ModuleTextLanguages texts,
                                                          std::function<bool()> english) {
  return std::make_unique<ModuleSoundPlayer>(std::move(folder), std::move(texts), std::move(english));
}

std::unique_ptr<app::HelpViewer> MakeModuleHelpViewer(std::filesystem::path folder,
                                                      std::filesystem::path collection_file,
                                                      app::HelpWindowLanguages texts,
                                                      ModuleTextLanguages module_texts, bool english,
                                                      app::MessageBoxes* messages) {
  return std::make_unique<ModuleHelpViewer>(std::move(folder), std::move(collection_file), std::move(texts),
                                            std::move(module_texts), english, messages);
}

}  // namespace zentrova::modules
