#include "app/startup.h"

#include "app/data/data_module.h"
#include "app/database_messages.h"
#include "app/main_window.h"
#include "app/secondary_windows.h"

namespace zentrova::app {

ZentrovaProgram::ZentrovaProgram(ProgramDeps deps) : deps_(std::move(deps)) {}

ZentrovaProgram::~ZentrovaProgram() {
  if (main_) main_->FormClose();
}

bool ZentrovaProgram::Create() {
  main_ = std::make_unique<TFormZentrova>(deps_);
  about_ = std::make_unique<TFormAbout>();
  user_ = std::make_unique<TFormUser>();
  wate_ = std::make_unique<TFormWate>();
  TFormZentrova* main = main_.get();
  data_module_ =
      std::make_unique<data::TDataModuleDM>(deps_.program_path, [main] { return main->English(); });
  main_->SetSecondaryWindows(about_.get(), user_.get(), wate_.get());
  main_->SetDataModule(data_module_.get());

  switch (data_module_->Open()) {
    case data::TDataModuleDM::OpenResult::kMissing:
      deps_.messages->Notice(TextsFor(main_->English()).missing_database);
      return false;
    case data::TDataModuleDM::OpenResult::kOpenFailed:
      // The one box of this failure: the reads that fail later for want of a connection say nothing more.
      deps_.messages->Notice(DatabaseMessage(*data_module_->OpenFailure(), main_->English()));
      return true;
    case data::TDataModuleDM::OpenResult::kOpen:
      return true;
  }
  return true;
}

}  // namespace zentrova::app
