#include "app/modules/module_parts.h"

#include <fcntl.h>
#include <malloc.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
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

// Gives the heap freed by the work just done back to the system.
void TrimHeap() {
#ifdef __GLIBC__
  ::malloc_trim(0);
#endif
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
    release_pending_ = false;
    if (app::HelpViewer* viewer = Viewer()) {
      viewer->ShowKeyword(keyword);
      TrimHeap();
    }
  }

  void SetEnglish(bool english) override {
    english_ = english;
    // Before the viewer exists the choice is only stored; Viewer() passes it on when it makes one.
    if (viewer_) viewer_->SetEnglish(english);
  }

 private:
  // The module's viewer, made on first use and again after each close; null (and the user told why)
  // without the module.
  app::HelpViewer* Viewer() {
    if (viewer_) return viewer_.get();
    ModuleProblem problem;
    std::unique_ptr<LoadedModule> module = LoadedModule::Load(folder_, kHelpModule, &problem);
    const auto make =
        module ? reinterpret_cast<MakeHelpViewerEntry>(module->Entry(kMakeHelpViewer, &problem)) : nullptr;
    if (make) {
      module_ = std::move(module);
      viewer_.reset(
          make(QtFileName(collection_, collection_folder_), texts_, english_, [this] { Closed(); }));
      return viewer_.get();
    }
    const app::HelpWindowTexts& t = english_ ? texts_.english : texts_.russian;
    if (messages_)
      messages_->Notice(t.unavailable_heading + u'\n' + ProblemText(problem, module_texts_.In(english_)));
    return nullptr;
  }

  // A closed help window gives back all it holds (the window with its pages, the help engine with its
  // database, the module and the libraries only it needed): once its close has been handled, unless it
  // was opened again meanwhile. The next request makes a new one.
  void Closed() {
    release_pending_ = true;
    QTimer::singleShot(0, &context_, [this] {
      if (!release_pending_) return;
      release_pending_ = false;
      viewer_.reset();
      collection_folder_.reset();
      module_.reset();
    });
  }

  const std::filesystem::path folder_;
  const std::filesystem::path collection_;
  const app::HelpWindowLanguages texts_;
  const ModuleTextLanguages module_texts_;
  bool english_;
  app::MessageBoxes* const messages_;
  // The module the viewer comes from, and (held while the viewer reads the collection through it) the
  // collection's folder: declared first, so that they go after the viewer.
  std::unique_ptr<LoadedModule> module_;
  std::unique_ptr<platform::Descriptor> collection_folder_;
  std::unique_ptr<app::HelpViewer> viewer_;
  bool release_pending_ = false;
  QObject context_;  // for the release after a close: gone with the viewer, and the release with it
};

// Runs a call into the Word module. What the engine raises is raised again as an object of the program's
// own: an error made by the module's code would need that code after the module is unloaded, and the
// catcher's unwinding may well end the last hold on the module before it reads the error.
template <class Call>
auto IntoEngine(Call call) -> decltype(call()) {
  try {
    return call();
  } catch (const word::WordError& e) {
    throw word::WordError(e.kind(), e.subject(), e.reason());
  } catch (const std::bad_alloc&) {
    throw std::bad_alloc();
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

// The engine's table, reached through the module's guard.
class ModuleTable final : public word::WordTable {
 public:
  explicit ModuleTable(word::WordTable* engine) : engine_(engine) {}
  void RowsItemDelete(int row) override {
    IntoEngine([&] { engine_->RowsItemDelete(row); });
  }
  void SetCellText(int row, int column, const QString& text) override {
    IntoEngine([&] { engine_->SetCellText(row, column, text); });
  }
  void SetCellShading(int row, int column, std::uint32_t windows_colour) override {
    IntoEngine([&] { engine_->SetCellShading(row, column, windows_colour); });
  }
  void SetCellTextColour(int row, int column, std::uint32_t windows_colour) override {
    IntoEngine([&] { engine_->SetCellTextColour(row, column, windows_colour); });
  }

 private:
  word::WordTable* const engine_;
};

// The engine's Word, with the module it comes from held for as long as it lives.
class ModuleWord final : public word::WordApplication {
 public:
  ModuleWord(std::unique_ptr<LoadedModule> module, std::unique_ptr<word::WordApplication> engine)
      : module_(std::move(module)), engine_(std::move(engine)) {}

  void DocumentsAdd(const std::filesystem::path& template_path) override {
    IntoEngine([&] { engine_->DocumentsAdd(template_path); });
  }
  void SelectionFindText(const QString& text) override {
    IntoEngine([&] { engine_->SelectionFindText(text); });
  }
  void SelectionFindReplacementText(const QString& text) override {
    IntoEngine([&] { engine_->SelectionFindReplacementText(text); });
  }
  void SelectionFindExecuteReplaceAll() override {
    IntoEngine([&] { engine_->SelectionFindExecuteReplaceAll(); });
  }
  word::WordTable& ActiveDocumentTablesItem(int index) override {
    word::WordTable* table =
        &IntoEngine([&]() -> word::WordTable& { return engine_->ActiveDocumentTablesItem(index); });
    return tables_.try_emplace(table, table).first->second;
  }
  word::Shown SetVisible(bool visible) override {
    return IntoEngine([&] { return engine_->SetVisible(visible); });
  }

 private:
  // Declared first, so that it goes after the engine.
  std::unique_ptr<LoadedModule> module_;
  std::unique_ptr<word::WordApplication> engine_;
  // One stand-in per table of the engine's that was asked for.
  std::map<word::WordTable*, ModuleTable> tables_;
};

}  // namespace

std::unique_ptr<word::WordApplication> MakeModuleWord(const std::filesystem::path& folder,
                                                      const QString& document_name,
                                                      std::function<bool(const std::filesystem::path&)> open,
                                                      std::function<QDateTime()> now) {
  ModuleProblem problem;
  std::unique_ptr<LoadedModule> module = LoadedModule::Load(folder, kWordModule, &problem);
  const auto create =
      module ? reinterpret_cast<CreateWordEntry>(module->Entry(kCreateWord, &problem)) : nullptr;
  if (!create) throw ModuleError(std::move(problem));
  std::unique_ptr<word::WordApplication> engine(
      IntoEngine([&] { return create(document_name, std::move(open), std::move(now)); }));
  return std::make_unique<ModuleWord>(std::move(module), std::move(engine));
}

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
