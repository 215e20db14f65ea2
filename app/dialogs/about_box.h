#pragma once
// The About box `TFormAbout`: the program's name and file version, who made it and on which terms, a
// warning against medical use, and a link to the maker's web site. Created once at start-up and shown
// modally by the main window's ActionAbout (exec()). It closes by its OK button, by a click on its
// background, or by Esc or Enter typed anywhere in it; F1 asks for its help keyword. Main thread only.

#include <QDialog>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <string>

#include "app/texts/language_texts.h"

class QLabel;
class QPushButton;

namespace zentrova::app {

// What the box takes from outside, so that tests can stand in.
struct AboutBoxDeps {
  std::filesystem::path program_path;         // empty: the running program's own file
  std::function<void(const QUrl&)> open_url;  // empty: the desktop's URL handler (QDesktopServices)
  std::string web_address;                    // the maker's site; empty: the build's ZENTROVA_WEB_ADDRESS
};

inline constexpr int kAboutClientWidth = 370;
inline constexpr int kAboutClientHeight = 230;
inline constexpr int kAboutBorder = 5;

class TFormAbout : public QDialog {
 public:
  // The running program's file, the desktop's URL handler and the build's web address.
  explicit TFormAbout(QWidget* parent = nullptr);
  TFormAbout(AboutBoxDeps deps, QWidget* parent);

  // The texts of the language; also chooses the language part of the link.
  void ApplyTexts(const UiTexts& texts);
  const QString& HelpKeyword() const { return help_keyword_; }
  // F1 pressed in the box calls `request` with the box's help keyword.
  void SetHelpRequest(std::function<void(const QString& keyword)> request) {
    help_request_ = std::move(request);
  }

  // The address a click on the link opens: the maker's site, in English its "english/index.html". Invalid
  // when the configured address is not an http or https address.
  QUrl LinkAddress() const;
  void LinkLabelZentrovaClick();

  // The client area inside the border, and the controls, by their names.
  QWidget* Client() const { return client_; }
  QLabel* ImageAbout() const { return image_about_; }
  QLabel* LabelTitle() const { return label_title_; }
  QLabel* LabelCopyright() const { return label_copyright_; }
  QLabel* LabelDeveloper() const { return label_developer_; }
  QLabel* LabelProgrammer() const { return label_programmer_; }
  QLabel* LabelVersion() const { return label_version_; }
  QLabel* LabelWare() const { return label_ware_; }
  QLabel* LabelUse() const { return label_use_; }
  QLabel* LinkLabelZentrova() const { return link_label_zentrova_; }
  QPushButton* BitBtnOk() const { return bit_btn_ok_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Esc, Enter and F1, wherever they are typed in the box; true when the key was one of them.
  bool HandleKey(int key);

  AboutBoxDeps deps_;
  std::function<void(const QString&)> help_request_;
  QString help_keyword_;
  QString link_page_;
  QString version_;  // the program file's version, read once on creation
  QString version_prefix_;
  bool background_pressed_ = false;

  QWidget* client_;
  QLabel* image_about_;
  QLabel* label_title_;
  QLabel* label_copyright_;
  QLabel* label_developer_;
  QLabel* label_programmer_;
  QLabel* label_version_;
  QLabel* label_ware_;
  QLabel* label_use_;
  QLabel* link_label_zentrova_;
  QPushButton* bit_btn_ok_;
};

}  // namespace zentrova::app
