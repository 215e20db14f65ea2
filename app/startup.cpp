#include "app/startup.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>

#include "app/content/database_messages.h"
#include "app/data/data_module.h"
#include "app/desktop/desktop.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/user_dialog.h"
#include "app/dialogs/wait_window.h"
#include "app/help/help_viewer.h"
#include "app/main_window.h"
#include "app/program_icon/program_icon.h"
#include "app/view/artwork.h"

namespace zentrova::app {

// The icon's decoding runs at this niceness: it gives way to the window's start while they share a core,
// but never so far that the window waits long for it where a busy machine keeps every core taken.
constexpr int kIconNice = 10;

std::jthread PreparePicturesAhead() {
  // The program's icon is drawn only where windows carry one; the offscreen platform shows none.
  const bool shows_icons = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                           QGuiApplication::platformName() != QLatin1String("minimal");
  return std::jthread([shows_icons] {
    view::PreparePictures();
    if (shows_icons) {
      // The icon is set only after the window's first paint (this thread alone is reniced).
      ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kIconNice);
      PrepareProgramIcon();
    }
  });
}

ZentrovaProgram::ZentrovaProgram(ProgramDeps deps) : deps_(std::move(deps)) {}

ZentrovaProgram::~ZentrovaProgram() {
  // The destructor's body runs before any member is destroyed, so the window closes while the
  // dialogs and the data module still exist. Without a Create there is no window to close.
  if (main_) main_->FormClose();
}

TFormAbout* ZentrovaProgram::About() {
  if (!about_ && main_) {
    // The maker's site opens through the desktop chosen in main.
    AboutBoxDeps about_deps;
    Desktop* desktop = deps_.desktop;
    about_deps.open_url = [desktop](const QUrl& address) { desktop->OpenAddress(address); };
    about_ = std::make_unique<TFormAbout>(std::move(about_deps), main_.get());
    about_->SetHelpRequest([this](const QString& keyword) { Help(keyword); });
    about_->ApplyTexts(TextsFor(main_->English()));
  }
  return about_.get();
}

TFormUser* ZentrovaProgram::User() {
  if (!user_ && main_) {
    user_ = std::make_unique<TFormUser>(main_.get());
    user_->SetHost(this, deps_.messages);
    user_->ApplyTexts(TextsFor(main_->English()));
  }
  return user_.get();
}

TFormWate* ZentrovaProgram::Wate() {
  if (!wate_ && main_) {
    wate_ = std::make_unique<TFormWate>(main_.get());
    wate_->ApplyTexts(TextsFor(main_->English()));
  }
  return wate_.get();
}

model::Moment ZentrovaProgram::GetBirth() const { return main_->GetBirth(); }
void ZentrovaProgram::SetBirth(const model::Moment& birth) { main_->SetBirth(birth); }
void ZentrovaProgram::SetUser(const QString& name) { main_->SetUser(name); }
void ZentrovaProgram::RepaintDial() { main_->RepaintDial(); }
void ZentrovaProgram::Help(const QString& keyword) {
  if (deps_.help) deps_.help->ShowKeyword(keyword);
}

void ZentrovaProgram::ApplyTexts(const UiTexts& texts) {
  // Dialogs not yet made are skipped; they get their texts when they are created.
  if (about_) about_->ApplyTexts(texts);
  if (user_) user_->ApplyTexts(texts);
  if (wate_) wate_->ApplyTexts(texts);
}

// The language of a box shown before the settings are read: the system's.
bool ZentrovaProgram::English() const { return !deps_.desktop->RussianSystem(); }

bool ZentrovaProgram::Create() {
  main_ = std::make_unique<TFormZentrova>(deps_);
  TFormZentrova* main = main_.get();
  // The language is passed as a function, so the module can ask for the current one rather than
  // keep the one from startup.
  data_module_ =
      std::make_unique<data::TDataModuleDM>(deps_.program_path, [main] { return main->English(); });
  // Both links are set before Open, so the window already knows its dialogs and data module
  // whatever the result.
  main_->SetSecondaryWindows(this);
  main_->SetDataModule(data_module_.get());

  switch (data_module_->Open()) {
    case data::TDataModuleDM::OpenResult::kMissing:
      deps_.messages->Notice(TextsFor(English()).missing_database);
      return false;
    case data::TDataModuleDM::OpenResult::kOpenFailed:
      // The one box of this failure: the reads that fail later for want of a connection say nothing more.
      deps_.messages->Notice(DatabaseMessage(*data_module_->OpenFailure(), English()));
      return true;
    case data::TDataModuleDM::OpenResult::kOpen:
      return true;
  }
  return true;
}

}  // namespace zentrova::app
