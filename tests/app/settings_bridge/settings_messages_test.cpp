// The box about unusable settings: one paragraph per bad value after the heading with the file's path,
// each switch told as the reading left it, in the interface's language. The note of settings a session's
// end could not write: left without a box, told once at the next start in that start's language, and
// never a hang or a second telling whatever lies in its place; on the main window, the close at the
// session's end against the person's own close.

#include "app/settings_bridge/settings_messages.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "app/startup.h"
#include "tests/support/app_support.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;

TEST(SettingsProblemsMessage, NothingToTellWhenEveryValueWasGood) {
  SettingsReading reading;
  EXPECT_TRUE(
      SettingsProblemsMessage(reading, QStringLiteral("/home/a/Zentrova.ini"), TextsFor(true)).isEmpty());
}

TEST(SettingsProblemsMessage, EachBadValueSaysWhatStandsInForIt) {
  SettingsReading reading;
  reading.values.show = false;  // as if the default had been off
  reading.values.remind = false;
  reading.values.sound = true;
  reading.problems = {{kKeyLeft, QStringLiteral("west")},
                      {kKeyBirth, QStringLiteral("31.02.2000")},
                      {kKeyShow, QStringLiteral("maybe")},
                      {kKeySound, QStringLiteral("2")},
                      {kKeyRemind, QStringLiteral("yes")}};
  const struct {
    bool english;
    const char* heading;
    const char* on;
    const char* off;
    const char* birth;
  } languages[] = {{true, "Some settings in /home/a/Zentrova.ini cannot be used:", "used: on.", "used: off.",
                    "No birth date is used"},
                   {false, "Некоторые настройки в /home/a/Zentrova.ini\u00A0непригодны:",
                    "умолчанию: включено.", "умолчанию: выключено.", "Дата рождения не используется"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.english ? "English" : "Russian");
    const QStringList paragraphs =
        SettingsProblemsMessage(reading, QStringLiteral("/home/a/Zentrova.ini"), TextsFor(language.english))
            .split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 6);
    EXPECT_EQ(paragraphs[0].toStdString(), language.heading);
    const struct {
      int paragraph;
      const char* key;
      const char* value;
      const char* done;
    } expected[] = {{1, "Left", "west", nullptr},
                    {2, "Birth", "31.02.2000", language.birth},
                    {3, "Show", "maybe", language.off},
                    {4, "Sound", "2", language.on},
                    {5, "Remind", "yes", language.off}};
    for (const auto& e : expected) {
      const QString& text = paragraphs[e.paragraph];
      EXPECT_TRUE(text.startsWith(QString::fromLatin1(e.key))) << text.toStdString();
      EXPECT_TRUE(text.contains(QString::fromUtf8(e.value))) << text.toStdString();
      if (e.done) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(e.done))) << text.toStdString();
      }
    }
  }
}

// Each person who cannot be used is one paragraph naming the entry and the person and saying what is
// wrong with it, after the other settings' paragraphs; a list beyond its largest number one more.
TEST(SettingsProblemsMessage, EachPersonWhoCannotBeUsedIsNamed) {
  SettingsReading reading;
  reading.problems = {{kKeyShow, QStringLiteral("maybe")}};
  reading.people.problems = {
      {4, PersonDamage::kBadBirth, QStringLiteral("ПЁТР"), QStringLiteral("31.02.2010"), 0},
      {5, PersonDamage::kMissingName, QString(), QString(), 0},
      {6, PersonDamage::kSameId, QStringLiteral("ZOE"), QString(), 2},
      {7, PersonDamage::kBadId, QStringLiteral("LEV"), QStringLiteral("12-34"), 0},
      {8, PersonDamage::kNotText, QStringLiteral("A\uFFFDB"), QString(), 0},
      {9, PersonDamage::kMissingId, QStringLiteral("IVAN"), QString(), 0},
      {10, PersonDamage::kMissingBirth, QStringLiteral("ANN"), QString(), 0},
      {50, PersonDamage::kNoRoom, QStringLiteral("P50"), QString(), 0},
  };
  reading.people.beyond_maximum = true;
  const struct {
    bool english;
    std::vector<const char*> paragraphs;  // what each person's paragraph holds, beyond its number
    const char* beyond;
  } languages[] = {
      {true,
       {"Entry 4 of the list of people (\"ПЁТР\") cannot be used: the date of birth \"31.02.2010\" cannot be "
        "used: a real date from 1900 on, in whole minutes, is needed. This person is left out of the list. "
        "The "
        "file keeps the entry as it is until you next add, change or remove someone in the list.",
        "(without a name) cannot be used: the name is missing.",
        "(\"ZOE\") cannot be used: it has the same identity code as entry 2.",
        "(\"LEV\") cannot be used: its identity code \"12-34\" is damaged.",
        "(\"A\uFFFDB\") cannot be used: it holds characters that are no text.",
        "(\"IVAN\") cannot be used: its identity code is missing.",
        "(\"ANN\") cannot be used: the date of birth is missing.",
        "(\"P50\") cannot be used: the list already holds 50 people with the chosen person."},
       "The list of people goes on after entry 50: only the first 50 entries are read."},
      {false,
       {"(«ПЁТР») нельзя использовать: дату рождения «31.02.2010» нельзя использовать", "(без имени)",
        "тот же код человека, что у записи 2.", "код человека «12-34» повреждён.", "не являются текстом",
        "нет кода человека", "нет даты рождения", "в списке уже 50"},
       "после записи 50"},
  };
  for (const auto& language : languages) {
    SCOPED_TRACE(language.english ? "English" : "Russian");
    const UiTexts texts = TextsFor(language.english);
    const QStringList paragraphs =
        SettingsProblemsMessage(reading, QStringLiteral("/home/a/Zentrova.ini"), texts)
            .split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 2 + 8 + 1);
    EXPECT_TRUE(paragraphs[1].startsWith(u"Show"));
    for (std::size_t i = 0; i < reading.people.problems.size(); ++i) {
      // Russian typography binds short words with no-break spaces: they read as blanks here.
      const QString text = QString(paragraphs[static_cast<qsizetype>(i) + 2]).replace(QChar(0xA0), u' ');
      const QString entry = QString::number(reading.people.problems[i].entry);
      EXPECT_TRUE(text.startsWith((language.english ? QStringLiteral("Entry ") : QStringLiteral("Запись ")) +
                                  entry + u' '))
          << text.toStdString();
      EXPECT_TRUE(text.contains(QString::fromUtf8(language.paragraphs[i]))) << text.toStdString();
    }
    const QString beyond = QString(paragraphs.back()).replace(QChar(0xA0), u' ');
    EXPECT_TRUE(beyond.contains(QString::fromUtf8(language.beyond))) << beyond.toStdString();
  }
  // People alone are told too.
  reading.problems.clear();
  reading.people.beyond_maximum = false;
  reading.people.problems.resize(1);
  EXPECT_EQ(SettingsProblemsMessage(reading, QStringLiteral("/a"), TextsFor(true))
                .split(QStringLiteral("\n\n"))
                .size(),
            2);
}

TEST(UnsavedSettingsNotePath, TheStateFolderElseTheHomesOne) {
  const struct {
    const char *state, *home, *want;
  } cases[] = {
      {"/tmp/state", "/home/a", "/tmp/state/zentrova/unsaved-settings"},
      {"", "/home/a", "/home/a/.local/state/zentrova/unsaved-settings"},
      {"relative/state", "/home/a", "/home/a/.local/state/zentrova/unsaved-settings"},  // ignored by XDG
      {"", "", ""},
      {"", "relative", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UnsavedSettingsNotePath(QString::fromUtf8(c.state), QString::fromUtf8(c.home)),
              fs::path(c.want))
        << c.state << " | " << c.home;
}

TEST(UnsavedSettingsNote, LeftWithoutABoxAndToldOnceInTheLanguageOfTheNextStart) {
  const struct {
    const char* what;
    std::string settings;
    bool english;
    const char* shown_path;
  } cases[] = {
      {"English", "/home/a/.config/zentrova/Zentrova.ini", true, "/home/a/.config/zentrova/Zentrova.ini"},
      {"Russian", "/home/a/Сольванта/Zentrova.ini", false, "/home/a/Сольванта/Zentrova.ini"},
      {"a folder that is not UTF-8", "/opt/prog_\xff_dir/Zentrova.ini", true,
       "/opt/prog_\uFFFD_dir/Zentrova.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder state;
    const fs::path note = state / "missing" / "zentrova" / "unsaved-settings";
    ASSERT_TRUE(NoteUnsavedSettings(note, c.settings));
    struct stat made {};
    ASSERT_EQ(::stat(note.parent_path().c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 077, 0u) << "a folder of the user's alone";
    const UiTexts texts = TextsFor(c.english);
    EXPECT_EQ(TakeUnsavedSettingsNote(note, texts),
              texts.settings_not_saved_at_end.arg(QString::fromUtf8(c.shown_path)));
    EXPECT_FALSE(fs::exists(note)) << "told once";
    EXPECT_TRUE(TakeUnsavedSettingsNote(note, texts).isEmpty());
  }
  // A later end that fails again replaces the older note: one message, the newest.
  testing::TempFolder state;
  const fs::path note = state / "unsaved-settings";
  ASSERT_TRUE(NoteUnsavedSettings(note, "/a/Zentrova.ini"));
  ASSERT_TRUE(NoteUnsavedSettings(note, "/b/Zentrova.ini"));
  EXPECT_TRUE(TakeUnsavedSettingsNote(note, TextsFor(true)).contains(QStringLiteral("/b/Zentrova.ini")));
}

TEST(UnsavedSettingsNote, WhateverLiesInItsPlaceNothingHangsAndNothingOfAnybodyElsesIsTold) {
  testing::TempFolder state;
  const UiTexts texts = TextsFor(true);
  // A named pipe nobody writes to would hold a plain read for ever.
  const fs::path pipe = state / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_TRUE(TakeUnsavedSettingsNote(pipe, texts).isEmpty());
  const fs::path folder = state / "folder";
  fs::create_directory(folder);
  EXPECT_TRUE(TakeUnsavedSettingsNote(folder, texts).isEmpty());
  EXPECT_TRUE(fs::is_directory(folder)) << "left as it is";
  // A file this program did not leave: removed unread.
  const fs::path other = state / "other";
  testing::WriteFile(other, "something else\n/etc/passwd");
  EXPECT_TRUE(TakeUnsavedSettingsNote(other, texts).isEmpty());
  EXPECT_FALSE(fs::exists(other));
  EXPECT_TRUE(TakeUnsavedSettingsNote({}, texts).isEmpty());
  // No place for a note: the failure is told on standard error alone, and nothing waits.
  EXPECT_FALSE(NoteUnsavedSettings({}, "/a/Zentrova.ini"));
  testing::WriteFile(state / "file", "a file where the folder should be");
  EXPECT_FALSE(NoteUnsavedSettings(state / "file" / "unsaved-settings", "/a/Zentrova.ini"));
}

// The main window with the built content database, its settings file beside it, and the note in a state
// folder of the test's own.
class SessionEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    ASSERT_TRUE(fs::exists(testing::BinDir() / "Zentrova.dat"));
    fs::copy_file(testing::BinDir() / "Zentrova.dat", program_dir_ / "Zentrova.dat");
    if (const char* state = std::getenv("XDG_STATE_HOME")) saved_state_ = state;
    ::setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
  }
  void TearDown() override {
    program_.reset();
    if (saved_state_)
      ::setenv("XDG_STATE_HOME", saved_state_->c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
  }
  void Start(bool russian_system) {
    program_.reset();
    desktop_.russian = russian_system;
    boxes_.shown.clear();
    program_ = std::make_unique<ZentrovaProgram>(ProgramDeps{.clock = &clock_,
                                                             .messages = &boxes_,
                                                             .desktop = &desktop_,
                                                             .program_path = program_dir_ / "Zentrova"});
    ASSERT_TRUE(program_->Create());
    program_->MainWindow()->show();
  }
  fs::path Settings() const { return program_dir_ / "Zentrova.ini"; }
  fs::path Note() const { return state_ / "zentrova" / "unsaved-settings"; }
  int Boxes(const char* kind) const {
    int n = 0;
    for (const auto& box : boxes_.shown) n += box.kind == kind;
    return n;
  }

  testing::TempFolder program_dir_;
  testing::TempFolder state_;
  std::optional<std::string> saved_state_;
  testing::FixedClock clock_{testing::At(2024, 3, 10, 10, 59, 58)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::unique_ptr<ZentrovaProgram> program_;
};

// Settings the session's end cannot write are told at the next start, not in a box at the end; a close by
// the person still says so in a box at once, and leaves no note.
TEST_F(SessionEndTest, SettingsTheEndCannotWriteAreToldAtTheNextStartThePersonsCloseAtOnce) {
  fs::create_directory(Settings());  // a folder where the settings file belongs
  Start(false);
  ASSERT_EQ(Boxes("error"), 0);
  program_->MainWindow()->CloseAtSessionEnd();
  EXPECT_EQ(Boxes("error"), 0) << "no box waits for anybody at the session's end";
  ASSERT_TRUE(fs::exists(Note()));

  // The next start, its settings writable again, tells it once, in its own language.
  fs::remove(Settings());
  Start(true);
  const QString path = QFile::decodeName(Settings().c_str());
  ASSERT_EQ(Boxes("attention"), 1);
  EXPECT_EQ(boxes_.shown.back().text, TextsFor(false).settings_not_saved_at_end.arg(path));
  EXPECT_EQ(boxes_.shown.back().caption, TextsFor(false).attention_caption);
  EXPECT_FALSE(fs::exists(Note()));
  Start(true);
  EXPECT_EQ(Boxes("attention"), 0) << "told once";

  program_.reset();
  fs::remove(Settings());
  fs::create_directory(Settings());
  Start(false);
  program_->MainWindow()->close();
  ASSERT_EQ(Boxes("error"), 1) << "the person's own close";
  EXPECT_EQ(boxes_.shown.back().text, TextsFor(true).settings_not_written.arg(path));
  EXPECT_FALSE(fs::exists(Note()));
}

}  // namespace
}  // namespace zentrova::app
