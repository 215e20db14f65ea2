#pragma once
// The program-wide objects of the desktop program and the order in which they come into being: the main
// window (its FormCreate runs while nothing else exists), the About box, the user dialog, the wait window
// and the data module, which opens the content database. Each exists once for the whole run.

#include <filesystem>
#include <functional>
#include <memory>

#include "app/dialogs/message_boxes.h"
#include "app/program_deps.h"

namespace zentrova::data {
class TDataModuleDM;
}

namespace zentrova::app {

class TFormZentrova;
class TFormAbout;
class TFormUser;
class TFormWate;

class ZentrovaProgram {
 public:
  explicit ZentrovaProgram(ProgramDeps deps);
  ~ZentrovaProgram();
  ZentrovaProgram(const ZentrovaProgram&) = delete;
  ZentrovaProgram& operator=(const ZentrovaProgram&) = delete;

  // Creates the objects in order. False when the content database is missing: its message has been shown
  // and the program must end without showing the main window. A database that exists but cannot be
  // opened shows one box saying what is wrong and what to do (DatabaseMessage) and the program goes on.
  bool Create();

  TFormZentrova* MainWindow() const { return main_.get(); }
  TFormAbout* About() const { return about_.get(); }
  TFormUser* User() const { return user_.get(); }
  TFormWate* Wate() const { return wate_.get(); }
  data::TDataModuleDM* DataModule() const { return data_module_.get(); }

 private:
  bool English() const;

  ProgramDeps deps_;
  // Destroyed in reverse: the data module closes its connection first, after the clock has stopped. The
  // three dialogs are the main window's children (so they stay over it) and go before it.
  std::unique_ptr<TFormZentrova> main_;
  std::unique_ptr<TFormAbout> about_;
  std::unique_ptr<TFormUser> user_;
  std::unique_ptr<TFormWate> wate_;
  std::unique_ptr<data::TDataModuleDM> data_module_;
};

}  // namespace zentrova::app
