#include "app/modules/module_parts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QThread>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/dialogs/message_boxes.h"
#include "app/modules/module_entries.h"
#include "app/modules/module_loader.h"

namespace zentrova::modules {
namespace {

// A cue that waited longer than this for the module is dropped: it would no longer belong to its moment.
constexpr qint64 kStaleCueMs = 1000;

class ModuleSoundPlayer final : public QObject, public sound::SoundPlayer {
 public:
  explicit ModuleSoundPlayer(std::filesystem::path folder) : folder_(std::move(folder)) {}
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
    // A newer cue replaces the waiting one and restarts the clock, so the age checked in Loaded is
    // that of the newest cue.
    pending_ = cue;
    asked_.start();
    if (loader_) return;  // already loading
    // The worker reads only folder_, which is const, and sends its result back by a queued call,
    // so the other members need no lock.
    loader_.reset(QThread::create([this] {
      QString error;
      const bool loaded = LoadModule(folder_, kAudioModule, &error);
      QMetaObject::invokeMethod(this, [this, loaded, error] { Loaded(loaded, error); }, Qt::QueuedConnection);
    }));
    // The first cue comes as the window opens: the loading takes a core only while the window does not
    // need it.
    loader_->start(QThread::IdlePriority);
  }

 private:
  void Loaded(bool loaded, QString error) {
    // The message is posted from within the worker's function, so the thread may still be
    // finishing when it arrives.
    loader_->wait();
    MakeAudioPlayerEntry make = nullptr;
    if (loaded) make = reinterpret_cast<MakeAudioPlayerEntry>(ModuleEntry(folder_, kAudioModule, kMakeAudioPlayer, &error));
    if (make) player_.reset(make());
    if (!player_) {
      failed_ = true;
      std::fprintf(stderr, "Zentrova: no sound: %s\n", qPrintable(error));
      return;
    }
    // A cue asked for 800 ms ago still plays; one asked for 1200 ms ago is dropped.
    if (pending_ && asked_.elapsed() <= kStaleCueMs) player_->Play(*pending_);
    pending_.reset();
  }

  const std::filesystem::path folder_;
  // Set at the first cue and never reset, so it also marks that loading has begun.
  std::unique_ptr<QThread> loader_;
  std::unique_ptr<sound::SoundPlayer> player_;
  bool failed_ = false;
  std::optional<sound::Cue> pending_;
  QElapsedTimer asked_;
};

class ModuleHelpViewer final : public app::HelpViewer {
 public:
  ModuleHelpViewer(std::filesystem::path folder, QString collection, app::HelpWindowLanguages texts, bool english,
                   app::MessageBoxes* messages)
      : folder_(std::move(folder)),
        collection_(std::move(collection)),
        texts_(std::move(texts)),
        english_(english),
        messages_(messages) {}

  void ShowKeyword(const QString& keyword) override {
    if (app::HelpViewer* viewer = Viewer()) viewer->ShowKeyword(keyword);
  }

  void SetEnglish(bool english) override {
    english_ = english;
    // Before the viewer exists the choice is only stored; Viewer() passes it on when it makes one.
    if (viewer_) viewer_->SetEnglish(english);
  }

 private:
  // The module's viewer, made on first use; null (and the user told why) without the module.
  app::HelpViewer* Viewer() {
    if (viewer_) return viewer_.get();
    QString error;
    const auto make =
        reinterpret_cast<MakeHelpViewerEntry>(ModuleEntry(folder_, kHelpModule, kMakeHelpViewer, &error));
    if (make) {
      viewer_.reset(make(collection_, texts_, english_));
      return viewer_.get();
    }
    const app::HelpWindowTexts& t = english_ ? texts_.english : texts_.russian;
    const QString file = QDir::toNativeSeparators(QFile::decodeName(ModuleFile(folder_, kHelpModule).c_str()));
    std::error_code ignored;
    // A file that exists but gave no entry is reported as damaged, with the loader's error in
    // brackets. If the check itself fails, exists() returns false and the file is reported as
    // missing.
    const QString problem = std::filesystem::exists(ModuleFile(folder_, kHelpModule), ignored)
                                ? QString(t.file_damaged).arg(file, QStringLiteral(" (") + error + u')')
                                : QString(t.file_missing).arg(file);
    if (messages_) messages_->Notice(t.unavailable_heading + u'\n' + problem + u'\n' + t.reinstall);
    return nullptr;
  }

  const std::filesystem::path folder_;
  const QString collection_;
  const app::HelpWindowLanguages texts_;
  bool english_;
  app::MessageBoxes* const messages_;
  std::unique_ptr<app::HelpViewer> viewer_;
};

}  // namespace

std::unique_ptr<sound::SoundPlayer> MakeModuleSoundPlayer(std::filesystem::path folder) {
  return std::make_unique<ModuleSoundPlayer>(std::move(folder));
}

std::unique_ptr<app::HelpViewer> MakeModuleHelpViewer(std::filesystem::path folder, QString collection_file,
                                                      app::HelpWindowLanguages texts, bool english,
                                                      app::MessageBoxes* messages) {
  return std::make_unique<ModuleHelpViewer>(std::move(folder), std::move(collection_file), std::move(texts), english,
                                            messages);
}

}  // namespace zentrova::modules
