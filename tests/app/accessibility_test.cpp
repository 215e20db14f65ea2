// What a screen reader finds in the running window and what the keyboard alone can do: the accessible
// tree read through Qt's own accessibility interfaces (the ones the AT-SPI bridge forwards), pressing a
// strip button through its action, Tab visiting every control in reading order, the strip, the lists and
// the handle driven by keys, and nothing to announce at a clock tick.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/dialogs/about_box.h"
#include "app/dialogs/message_boxes.h"
#include "app/dialogs/user_dialog.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/texts/language_texts.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/hint_panel.h"
#include "app/view/list_geometry.h"
#include "app/view/memory_button.h"
#include "app/view/point_panel.h"
#include "model/bands.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::Controls;
using testing::Probe;

// Every name, description and value of the tree below `node`, depth first; of `ticking` (the seconds,
// whose value is their number) the name and description only.
void Collect(QAccessibleInterface* node, QStringList& out, int depth = 0, const QObject* ticking = nullptr) {
  if (!node || depth > 30) return;
  for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
    if (t == QAccessible::Value && ticking && node->object() == ticking) continue;
    const QString text = node->text(t);
    if (!text.isEmpty()) out << text;
  }
  for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i), out, depth + 1, ticking);
}

// The mnemonic letters of a menu or label text: each "&" before a character other than "&".
QList<QChar> Mnemonics(const QString& text) {
  QList<QChar> marks;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') marks << text[i + 1];
    ++i;
  }
  return marks;
}

// Types the character `c` into `widget`, with `modifiers`, as a keyboard of its language does.
void TypeChar(QWidget* widget, QChar c, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                      modifiers & Qt::AltModifier ? QString() : QString(c), modifiers);
}

// Runs `step` on each modal dialog or box that opens while it lives (they open in a nested event loop,
// so the step runs from a timer); the step must close it.
class ModalHandler {
 public:
  explicit ModalHandler(std::function<void(QWidget*)> step) : step_(std::move(step)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == busy_ || !modal->isVisible()) return;
      busy_ = modal;
      ++handled_;
      step_(modal);
      if (modal->isVisible()) {
        ADD_FAILURE() << "the keys left " << modal->metaObject()->className() << " open";
        modal->close();
      }
      busy_ = nullptr;
    });
    timer_.start();
  }
  int Handled() const { return handled_; }

 private:
  std::function<void(QWidget*)> step_;
  QTimer timer_;
  QWidget* busy_ = nullptr;
  int handled_ = 0;
};

// The widget that holds the keyboard focus, once it lies in `window` (the window manager activates a new
// window a little after it shows).
QWidget* FocusIn(QWidget* window) {
  const bool in_window = QTest::qWaitFor(
      [window] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == window; });
  EXPECT_TRUE(in_window) << "the focus is not in " << window->metaObject()->className();
  return QApplication::focusWidget();
}

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
  }
  void TearDown() override {
    if (program_) program_->MainWindow()->close();
  }

  TFormZentrova& Start(bool english) {
    desktop_.russian = !english;
    program_ = std::make_unique<ZentrovaProgram>(ProgramDeps{.clock = &clock_,
                                                             .messages = &boxes_,
                                                             .desktop = &desktop_,
                                                             .word = &desktop_,
                                                             .saver_installers = &desktop_,
                                                             .program_path = folder_ / "Zentrova"});
    EXPECT_TRUE(program_->Create());
    TFormZentrova& w = *program_->MainWindow();
    w.show();
    testing::DriveClock(clock_, w);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, 30'000));
    return w;
  }
  // Gives `widget` the focus as Tab would, with the window active.
  static void FocusFromKeyboard(TFormZentrova& w, QWidget* widget) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 30'000));
    widget->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }, 5'000));
  }

  testing::TempFolder folder_;
  testing::FakeClock clock_{At(2024, 3, 10, 14, 30, 10)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::unique_ptr<ZentrovaProgram> program_;
};

// The tree holds what a sighted person reads: the seven types with their percents and moods on the strip
// and on the dial, every advice row, the points of luck and the favourable time, in the chosen language,
// and it follows the moment.
TEST_F(AccessibilityTest, TheTreeHoldsEveryTextTheWindowShows) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    std::filesystem::remove(folder_ / "Zentrova.ini");  // the language of a first start: the system's
    TFormZentrova& w = Start(english);
    const UiTexts texts = TextsFor(english);
    for (const model::Moment& moment : {At(2024, 3, 10, 14, 30, 10), At(2031, 11, 2, 6, 5, 0)}) {
      SCOPED_TRACE(moment.Year());
      clock_.Set(moment);  // "Now" at that moment
      Controls(w).actions().ActionNow->trigger();
      QStringList read;
      Collect(QAccessible::queryAccessibleInterface(&w), read);
      const view::MemoryArray& types = Probe(w).Memories();
      for (int k = 0; k < 7; ++k) {
        const view::TMemory& type = types[static_cast<std::size_t>(k)];
        // The strip button: its type, percent and mood.
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Controls(w).PaintBox(k));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        const QString name = button->text(QAccessible::Name);
        EXPECT_TRUE(name.startsWith(type.STitle)) << name.toStdString();
        EXPECT_TRUE(name.contains(QString::number(type.BPercent) + u'%')) << name.toStdString();
        const int mood = model::SmileImage(type.BPercent);
        const QString& mood_text = mood == model::kMoodGood     ? texts.mood_good
                                   : mood == model::kMoodNormal ? texts.mood_normal
                                                                : texts.mood_bad;
        EXPECT_TRUE(name.endsWith(mood_text)) << name.toStdString();
        // The dial: the type with its percent as a value.
        QAccessibleInterface* dial = QAccessible::queryAccessibleInterface(Controls(w).PaintBoxZentrova());
        ASSERT_EQ(dial->childCount(), 7);
        QAccessibleInterface* on_dial = dial->child(k);
        EXPECT_EQ(on_dial->text(QAccessible::Name), type.STitle);
        ASSERT_NE(on_dial->valueInterface(), nullptr);
        EXPECT_EQ(on_dial->valueInterface()->currentValue().toInt(), type.BPercent);
      }
      // Every row of both lists, as the lists paint them.
      for (const view::ListGrid* grid :
           {static_cast<view::ListGrid*>(Controls(w).HintPanelView()->Grid()),
            static_cast<view::ListGrid*>(Controls(w).PointPanelView()->Grid())}) {
        for (int row = 0; row < grid->Rows().Count(); ++row) {
          const QString& text = grid->Rows().Text(row);
          if (text.isEmpty() || view::ListRows::IsTitleRow(row)) continue;
          EXPECT_TRUE(read.contains(view::DisplayText(text))) << text.toStdString();
        }
      }
      // The advice list's title rows and the points header with the favourable time.
      for (int k = 0; k < 7; ++k) {
        const view::TMemory& type = types[static_cast<std::size_t>(k)];
        EXPECT_TRUE(read.contains(type.STitle + QStringLiteral(", ") + QString::number(type.BPercent) + u'%'))
            << type.STitle.toStdString();
      }
      const QString caption = Controls(w).PointPanelView()->Caption();
      if (!caption.isEmpty()) {
        EXPECT_TRUE(read.filter(caption).size() >= 1) << caption.toStdString();
      }
      // The clock, named with what it shows, and the mode's title on the dial.
      EXPECT_TRUE(read.contains(texts.clock_year.arg(moment.Year()))) << read.join(u'|').toStdString();
      EXPECT_TRUE(read.filter(DialTitle(texts, model::vAll, QString()).trimmed()).size() >= 1);
      // The stepping buttons say which step they take.
      for (const QString* step : {&texts.step_day_next, &texts.step_minute_previous, &texts.step_year_next})
        EXPECT_TRUE(read.contains(*step)) << step->toStdString();
    }
    program_->MainWindow()->close();
    program_.reset();
  }
}

// A strip button pressed through its action chooses its type, as a click does.
TEST_F(AccessibilityTest, PressingAStripButtonChoosesItsType) {
  TFormZentrova& w = Start(true);
  for (const int k : {3, 6, 0}) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Controls(w).PaintBox(k));
    ASSERT_NE(button->actionInterface(), nullptr);
    ASSERT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Probe(w).ChosenType(), k);
  }
}

// Tab visits every control once, in reading order, and comes round again.
TEST_F(AccessibilityTest, TabVisitsEveryControlInReadingOrder) {
  TFormZentrova& w = Start(true);
  FocusFromKeyboard(w, Controls(w).HintPanelView()->Grid());
  QStringList visited;
  for (int i = 0; i < 30; ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QString name = focus->objectName();
    if (name == QStringLiteral("SpeedButtonWord")) name = focus->parentWidget()->objectName() + u'.' + name;
    if (!visited.isEmpty() && name == visited.first()) break;
    visited << name;
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  QStringList expected{QStringLiteral("HintGrid"), QStringLiteral("HintList.SpeedButtonWord"),
                       QStringLiteral("SpeedButtonMenu")};
  for (const char* field : {"Day", "Month", "Year", "Hour", "Minute"})
    for (const char* way : {"Inc", "Dec"})
      expected << QStringLiteral("SpeedButton%1%2").arg(QLatin1String(field), QLatin1String(way));
  expected << QStringLiteral("SpeedButtonHelp");
  for (int k = 0; k < 7; ++k) expected << QStringLiteral("PaintBox%1").arg(k);
  expected << QStringLiteral("SpeedButtonPointView") << QStringLiteral("SpeedButtonNow")
           << QStringLiteral("SpeedButtonBirth") << QStringLiteral("SpeedButtonPoint")
           << QStringLiteral("SpeedButtonTime") << QStringLiteral("SpeedButtonYour")
           << QStringLiteral("PointList.SpeedButtonWord") << QStringLiteral("PointGrid");
  EXPECT_EQ(visited, expected) << visited.join(u' ').toStdString();
}

// The strip from the keyboard: arrows move along it, Space and Enter press; the lists: arrows move the
// current row, Enter on a title row chooses its type; the handle: arrows a minute, Page keys an hour.
TEST_F(AccessibilityTest, TheKeyboardAloneDrivesStripListsAndHandle) {
  TFormZentrova& w = Start(true);
  FocusFromKeyboard(w, Controls(w).PaintBox(0));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), Controls(w).PaintBox(2));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(Probe(w).ChosenType(), 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Probe(w).ChosenType(), 6);

  view::HintGrid* hints = Controls(w).HintPanelView()->Grid();
  FocusFromKeyboard(w, hints);
  for (int i = 0; i < 4; ++i) QTest::keyClick(hints, Qt::Key_Down);
  EXPECT_EQ(hints->CurrentRow(), 4);
  QTest::keyClick(hints, Qt::Key_Enter);
  EXPECT_EQ(Probe(w).ChosenType(), 2);  // row 4 is the third type's title
  QTest::keyClick(hints, Qt::Key_End);
  EXPECT_EQ(hints->CurrentRow(), view::kHintRowCount - 1);
  EXPECT_GT(hints->TopRow(), 0) << "the last row is scrolled into view";

  Controls(w).actions().ActionTime->trigger();  // the clock stands, so the shown minute stays put
  view::HandleButton* handle = Controls(w).SpeedButtonPoint();
  FocusFromKeyboard(w, handle);
  const model::Moment before = w.GetDate();
  QTest::keyClick(handle, Qt::Key_PageUp);
  EXPECT_EQ(w.GetDate().MinuteOfDay(), (before.MinuteOfDay() + 60) % 1440);
  QTest::keyClick(handle, Qt::Key_Left);
  EXPECT_EQ(w.GetDate().MinuteOfDay(), (before.MinuteOfDay() + 59) % 1440);
  EXPECT_EQ(handle->Minute(), w.GetDate().MinuteOfDay());
  EXPECT_EQ(w.GetDate().Day(), before.Day());
  // The same through the time field's value.
  QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(handle);
  EXPECT_EQ(slider->role(), QAccessible::SpinBox);
  slider->valueInterface()->setCurrentValue(0);
  EXPECT_EQ(w.GetDate().MinuteOfDay(), 0);
  EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), 0);
}

// Clock ticks within a minute change nothing a screen reader reads, so nothing is announced at a tick
// (Qt announces a changed name, description or value); the minute step changes the minute's readings.
// The seconds label keeps a fixed name: a label with a name of its own announces no change of its text.
TEST_F(AccessibilityTest, TicksChangeNoReadingButTheMinuteDoes) {
  TFormZentrova& w = Start(true);
  const auto readings = [&] {
    QStringList read;
    Collect(QAccessible::queryAccessibleInterface(&w), read, 0, Controls(w).LabelSecond());
    return read;
  };
  // A second passes: the window's tick and minute check run.
  const auto tick = [&] { clock_.Advance(std::chrono::seconds(1)); };
  tick();
  const QStringList first = readings();
  EXPECT_TRUE(first.contains(TextsFor(true).clock_second));
  for (int i = 0; i < 120 && w.GetDate().Second() < 59; ++i) {
    tick();
    ASSERT_EQ(readings(), first) << "at second " << w.GetDate().Second();
  }
  ASSERT_EQ(w.GetDate().Second(), 59);
  const int minute = w.GetDate().MinuteOfDay();
  tick();
  ASSERT_EQ(w.GetDate().Second(), 0);
  const QStringList next = readings();
  EXPECT_TRUE(next.contains(TextsFor(true).clock_minute.arg(TwoDigits((minute + 1) % 60))));
  EXPECT_FALSE(next.contains(TextsFor(true).clock_minute.arg(TwoDigits(minute % 60))));
  EXPECT_EQ(Controls(w).SpeedButtonPoint()->Minute(), (minute + 1) % 1440);
}

// Every item of the window's menu has exactly one mnemonic, none shared within the menu, in both
// languages; F2 opens the menu and the letter chooses the item, and what the item opens closes with Esc.
TEST_F(AccessibilityTest, EveryMenuItemIsChosenByItsOwnLetterInBothLanguages) {
  boxes_.choice = 2;  // the calendar's question is cancelled
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    std::filesystem::remove(folder_ / "Zentrova.ini");
    TFormZentrova& w = Start(english);
    auto* menu = w.findChild<QMenu*>(QStringLiteral("PopupMenuMenu"));
    ASSERT_NE(menu, nullptr);
    const auto a = Controls(w).actions();
    ASSERT_EQ(a.ActionUser->text(), TextsFor(english).user_caption) << "the menu is in the other language";
    std::vector<std::pair<QAction*, QChar>> items;
    std::set<QChar> letters;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      const QList<QChar> marks = Mnemonics(item->text());
      ASSERT_EQ(marks.size(), 1) << item->text().toStdString();
      EXPECT_TRUE(letters.insert(marks.front().toLower()).second)
          << "the letter of " << item->text().toStdString() << " is taken";
      EXPECT_FALSE(WithoutMnemonic(item->text()).contains(u'&')) << item->text().toStdString();
      items.emplace_back(item, marks.front());
    }
    EXPECT_EQ(items.size(), 9u);
    // The language item next to last: after it the menu speaks the other language; Quit last, as it ends
    // the program, by its letter in that other language.
    QAction* quit = testing::Named<QAction>(w, "ActionQuit");
    std::stable_partition(items.begin(), items.end(), [&](const auto& item) {
      return item.first != a.ActionEnglish && item.first != quit;
    });
    QStringList closed;
    for (auto [item, letter] : items) {
      SCOPED_TRACE(item->objectName().toStdString());
      if (item == quit) letter = Mnemonics(item->text()).front();
      QSignalSpy chosen(item, &QAction::triggered);
      w.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 30'000));
      QTest::keyClick(&w, Qt::Key_F2);
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }, 5'000))
          << "F2 did not open the menu";
      ModalHandler escape([&](QWidget* modal) {
        closed << item->objectName();
        QTest::keyClick(FocusIn(modal), Qt::Key_Escape);
      });
      TypeChar(menu, letter);
      EXPECT_EQ(chosen.count(), 1);
      EXPECT_FALSE(menu->isVisible());
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Esc left a dialog open";
    }
    EXPECT_EQ(closed, QStringList({QStringLiteral("ActionUser"), QStringLiteral("ActionAbout")}));
    EXPECT_FALSE(w.isVisible()) << "Quit did not end the program";
    EXPECT_EQ(a.ActionUser->text(), TextsFor(!english).user_caption) << "the language item changed nothing";
    program_->MainWindow()->close();
    program_.reset();
  }
}

// The user dialog from the keyboard alone: F7 opens it; Tab visits every field and OK; typing and the
// arrows set the fields; each label's letter with Alt goes to its field; Enter stores the profile, which
// is saved with the settings.
TEST_F(AccessibilityTest, TheUserDialogWorksFromTheKeyboardAlone) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    std::filesystem::remove(folder_ / "Zentrova.ini");
    TFormZentrova& w = Start(english);
    TFormUser* user = program_->User();
    QStringList visited;
    ModalHandler fill([&](QWidget* modal) {
      ASSERT_EQ(modal, user);
      ASSERT_TRUE(QTest::qWaitForWindowActive(user, 30'000));
      const QList<QWidget*> order{static_cast<QWidget*>(user->EditName()),
                                  user->findChild<QSpinBox*>(QStringLiteral("DateTimePickerDay")),
                                  user->findChild<QSpinBox*>(QStringLiteral("DateTimePickerMonth")),
                                  user->findChild<QSpinBox*>(QStringLiteral("DateTimePickerYear")),
                                  user->findChild<QSpinBox*>(QStringLiteral("DateTimePickerHour")),
                                  user->findChild<QSpinBox*>(QStringLiteral("DateTimePickerMinute")),
                                  user->findChild<QPushButton*>(QStringLiteral("BitBtnOk"))};
      visited << FocusIn(user)->objectName();
      for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(FocusIn(user), Qt::Key_Tab);
        visited << FocusIn(user)->objectName();
      }
      // The fields, typed in from the name on (Tab selects a picker's text, typing replaces it).
      user->EditName()->clear();
      QTest::keyClicks(user->EditName(), "keyboard");
      for (const char* typed : {"15", "06", "1990", "07", "44"}) {
        QTest::keyClick(FocusIn(user), Qt::Key_Tab);
        QTest::keyClicks(FocusIn(user), typed);
      }
      QTest::keyClick(FocusIn(user), Qt::Key_Up);  // minute 45
      // Each label's letter takes the focus to its field: the date's first picker, a day later.
      const UiTexts texts = TextsFor(english);
      for (const QString* label : {&texts.user_name_label, &texts.user_day_label, &texts.user_time_label})
        ASSERT_EQ(Mnemonics(*label).size(), 1) << label->toStdString();
      for (QLabel* label : user->findChildren<QLabel*>()) {
        if (Mnemonics(label->text()).isEmpty()) continue;
        ASSERT_NE(label->buddy(), nullptr) << label->text().toStdString();
      }
      TypeChar(FocusIn(user), Mnemonics(texts.user_day_label).front(), Qt::AltModifier);
      ASSERT_EQ(FocusIn(user), order[1]);
      QTest::keyClick(FocusIn(user), Qt::Key_Up);  // day 16
      TypeChar(FocusIn(user), Mnemonics(texts.user_name_label).front(), Qt::AltModifier);
      ASSERT_EQ(FocusIn(user), order[0]);
      TypeChar(FocusIn(user), Mnemonics(texts.user_time_label).front(), Qt::AltModifier);
      ASSERT_EQ(FocusIn(user), order[4]);
      QTest::keyClick(FocusIn(user), Qt::Key_Return);
    });
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 30'000));
    QTest::keyClick(&w, Qt::Key_F7);
    EXPECT_EQ(fill.Handled(), 1);
    EXPECT_FALSE(user->isVisible());
    EXPECT_EQ(visited,
              QStringList({"EditName", "DateTimePickerDay", "DateTimePickerMonth", "DateTimePickerYear",
                           "DateTimePickerHour", "DateTimePickerMinute", "BitBtnOk", "EditName"}));
    EXPECT_EQ(w.GetBirth(), At(1990, 6, 16, 7, 45, 0));
    w.close();
    QFile ini(QString::fromStdString((folder_ / "Zentrova.ini").string()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray saved = ini.readAll();
    EXPECT_TRUE(saved.contains("KEYBOARD")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("1990")) << saved.toStdString();
    program_.reset();
  }
}

// The About box from the keyboard alone: Tab moves between the link and OK, Enter or Space on the link
// opens the site and leaves the box open, Space on OK and Enter close it, so does Esc.
TEST_F(AccessibilityTest, TheAboutBoxWorksFromTheKeyboardAlone) {
  std::vector<QUrl> opened;
  const struct {
    std::vector<Qt::Key> keys;
    std::size_t links;  // sites opened
    int result;         // how the box closed; -1: still open
  } cases[] = {
      {{Qt::Key_Return}, 0, QDialog::Accepted},
      {{Qt::Key_Escape}, 0, QDialog::Rejected},
      {{Qt::Key_Tab, Qt::Key_Return}, 1, -1},
      {{Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Space}, 1, QDialog::Accepted},
      {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape}, 0, QDialog::Rejected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.size());
    opened.clear();
    TFormAbout box(AboutBoxDeps{.program_path = {},
                                .open_url = [&](const QUrl& url) { opened.push_back(url); },
                                .web_address = "https://zentrova.example/"},
                   nullptr);
    box.ApplyTexts(TextsFor(true));
    box.setResult(-1);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, 30'000));
    box.findChild<QPushButton*>()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(FocusIn(&box), box.findChild<QPushButton*>());
    for (const Qt::Key key : c.keys) {
      if (key == Qt::Key_Tab) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(FocusIn(&box), key);
        EXPECT_NE(QApplication::focusWidget(), before) << "Tab stays put";
        EXPECT_TRUE(QApplication::focusWidget() == box.LinkLabelZentrova() ||
                    QApplication::focusWidget() == box.findChild<QPushButton*>());
        continue;
      }
      QTest::keyClick(FocusIn(&box), key);
    }
    EXPECT_EQ(opened.size(), c.links);
    if (c.links) {
      EXPECT_EQ(opened.front().host(), QStringLiteral("zentrova.example"));
    }
    EXPECT_EQ(box.isVisible(), c.result == -1);
    if (c.result != -1) {
      EXPECT_EQ(box.result(), c.result);
    }
  }
}

// The message boxes from the keyboard alone: Tab visits every button, Enter or Space presses the focused
// one (the first, until Tab moves on), Esc answers as the last choice or No.
TEST_F(AccessibilityTest, MessageBoxesWorkFromTheKeyboardAlone) {
  QWidget parent;
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent, 30'000));
  const std::unique_ptr<MessageBoxes> boxes = MakeQtMessageBoxes(&parent, [] { return true; });
  const QStringList choices{QStringLiteral("7 days"), QStringLiteral("30 days"), QStringLiteral("Cancel")};
  QSet<QString> reached;
  for (const Qt::Key press_key : {Qt::Key_Return, Qt::Key_Space}) {
    for (int tabs = 0; tabs < 3; ++tabs) {
      SCOPED_TRACE(tabs);
      QString focused;
      ModalHandler handler([&](QWidget* modal) {
        for (int i = 0; i < tabs; ++i) QTest::keyClick(FocusIn(modal), Qt::Key_Tab);
        auto* button = qobject_cast<QPushButton*>(FocusIn(modal));
        ASSERT_NE(button, nullptr) << "Tab left the buttons";
        focused = button->text();
        QTest::keyClick(button, press_key);
      });
      const int choice = boxes->Choose(QStringLiteral("How many days?"), QStringLiteral("Calendar"), choices);
      EXPECT_EQ(handler.Handled(), 1);
      if (tabs == 0) {
        EXPECT_EQ(focused, choices.front()) << "the first choice is not the default";
      }
      EXPECT_EQ(choice, choices.indexOf(focused)) << focused.toStdString();
      reached.insert(focused);
    }
  }
  EXPECT_EQ(reached.size(), choices.size()) << "Tab missed a button";
  {
    ModalHandler handler([](QWidget* modal) { QTest::keyClick(FocusIn(modal), Qt::Key_Escape); });
    EXPECT_EQ(boxes->Choose(QStringLiteral("How many days?"), QStringLiteral("Calendar"), choices), 2);
    EXPECT_EQ(handler.Handled(), 1);
  }
  for (const auto& [key, yes] : {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Escape, false}}) {
    ModalHandler handler([key = key](QWidget* modal) { QTest::keyClick(FocusIn(modal), key); });
    EXPECT_EQ(boxes->Question(QStringLiteral("Install?"), QStringLiteral("Attention!")), yes);
    EXPECT_EQ(handler.Handled(), 1);
  }
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    ModalHandler handler([key](QWidget* modal) { QTest::keyClick(FocusIn(modal), key); });
    boxes->Attention(QStringLiteral("Please enter your name."), QStringLiteral("Attention!"));
    EXPECT_EQ(handler.Handled(), 1);
  }
}

}  // namespace
}  // namespace zentrova::app
