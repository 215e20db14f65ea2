#include "app/startup.h"

#include "app/data/data_module.h"
#include "app/database_messages.h"
#include "app/desktop.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/user_dialog.h"
#include "app/dialogs/wait_window.h"
#include "app/help/help_viewer.h"
#include "app/main_window.h"

namespace zentrova::app {

ZentrovaProgram::ZentrovaProgram(ProgramDeps deps) : deps_(std::move(deps)) {}

ZentrovaProgram::~ZentrovaProgram() {
  if (main_) main_->FormClose();
}

// The language of a box shown before the settings are read: the system's.
bool ZentrovaProgram::English() const { return !deps_.desktop->RussianSystem(); }

bool ZentrovaProgram::Create() {
  main_ = std::make_unique<TFormZentrova>(deps_);
  about_ = std::make_unique<TFormAbout>(main_.get());
  user_ = std::make_unique<TFormUser>(main_.get());
  wate_ = std::make_unique<TFormWate>(main_.get());
  TFormZentrova* main = main_.get();
  data_module_ =
      std::make_unique<data::TDataModuleDM>(deps_.program_path, [main] { return main->English(); });
  main_->SetSecondaryWindows(about_.get(), user_.get(), wate_.get());
  HelpViewer* help = deps_.help;
  const auto show_help = [help](const QString& keyword) {
    if (help) help->ShowKeyword(keyword);
  };
  about_->SetHelpRequest(show_help);
  user_->SetHost({[main] { return main->GetBirth(); },
                  [main](const model::Moment& birth) { main->SetBirth(birth); },
                  [main](const QString& name) { main->SetUser(name); }, [main] { main->RepaintDial(); },
                  [main] { return main->English(); }, show_help, deps_.messages});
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
