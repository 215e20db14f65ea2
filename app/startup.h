#pragma once
// The program-wide objects of the desktop program and the order in which they come into being: the main
// window (its FormCreate runs while nothing else exists), the About box, the user dialog, the wait window
// and the data module, which opens the content database. Each exists once for the whole run.

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "app/dialogs/message_boxes.h"
#include "app/dialogs/user_dialog.h"
#include "app/main_window.h"
#include "app/program_deps.h"

namespace zentrova::data {
class TDataModuleDM;
}

namespace zentrova::app {

// Starts decoding, on a thread of its own, the window's pictures (the dial's background and the button
// glyphs, and the program's icon where the platform gives windows icons), so a second core does that while
// the program loads its libraries and fonts and builds its window. Destroying the result waits for the
// thread.
// REQUIRES: a QGuiApplication exists.
std::jthread PreparePicturesAhead();

// It is the user dialog's host too: the dialog reads and writes the main window's profile through it.
class ZentrovaProgram final : public SecondaryWindows, public UserDialogHost {
 public:
  explicit ZentrovaProgram(ProgramDeps deps);
  ~ZentrovaProgram() override;
  ZentrovaProgram(const ZentrovaProgram&) = delete;
  ZentrovaProgram& operator=(const ZentrovaProgram&) = delete;

  // Creates the objects in order. False when the content database is missing: its message has been shown
  // and the program must end without showing the main window. A database that exists but cannot be
  // opened shows one box saying what is wrong and what to do (DatabaseMessage) and the program goes on.
  bool Create();

  TFormZentrova* MainWindow() const { return main_.get(); }
  // The secondary windows, each made at its first use. REQUIRES: Create() has made the main window.
  TFormAbout* About() override;
  TFormUser* User() override;
  TFormWate* Wate() override;
  void ApplyTexts(const UiTexts& texts) override;
  data::TDataModuleDM* DataModule() const { return data_module_.get(); }

  // UserDialogHost, over the main window and the help viewer.
  model::Moment GetBirth() const override;
  void SetBirth(const model::Moment& birth) override;
  void SetUser(const QString& name) override;
  void RepaintDial() override;
  // Shows a help topic in the program's help viewer, if it has one.
  void Help(const QString& keyword) override;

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
