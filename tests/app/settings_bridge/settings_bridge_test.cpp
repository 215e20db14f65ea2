// The settings bridge alone, over a program folder of its own: the defaults where the file says nothing,
// a bad value kept in the file as it was while it did not change and told once in a box, and a write that
// fails told in a box at a person's close or noted for the next start at the session's end.

#include "app/settings_bridge/settings_bridge.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/settings_bridge/settings_messages.h"
#include "tests/support/app_support.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using testing::At;

class SettingsBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* state = std::getenv("XDG_STATE_HOME")) saved_state_ = state;
    ::setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
    defaults_.left = 146;
    defaults_.top = 77;
    defaults_.now = At(2024, 3, 10, 10, 59, 30);
    defaults_.detect_language = [] { return false; };
  }
  void TearDown() override {
    if (saved_state_)
      ::setenv("XDG_STATE_HOME", saved_state_->c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
  }
  fs::path Settings() const { return program_dir_ / "Zentrova.ini"; }
  fs::path Note() const { return state_ / "zentrova" / "unsaved-settings"; }

  testing::TempFolder program_dir_;
  testing::TempFolder state_;
  std::optional<std::string> saved_state_;
  SettingsDefaults defaults_;
  testing::RecordingBoxes boxes_;
  SettingsBridge bridge_{program_dir_ / "Zentrova", boxes_};
};

TEST_F(SettingsBridgeTest, TheFileBesideTheProgramReadWithTheDefaultsAndWrittenBack) {
  ASSERT_EQ(bridge_.Path(), Settings());
  StoredSettings read = bridge_.Read(defaults_);
  EXPECT_EQ(read.left, 146);
  EXPECT_EQ(read.top, 77);
  EXPECT_EQ(read.birth, defaults_.now);
  bridge_.TellProblems(TextsFor(true));
  EXPECT_TRUE(boxes_.shown.empty()) << "a missing file is no problem";

  read.left = 300;
  read.name = QStringLiteral("Анна");
  bridge_.Write(read, TextsFor(true), false);
  EXPECT_TRUE(boxes_.shown.empty());
  SettingsBridge again(program_dir_ / "Zentrova", boxes_);
  const StoredSettings back = again.Read(defaults_);
  EXPECT_EQ(back.left, 300);
  EXPECT_EQ(back.top, 77);
  EXPECT_EQ(back.name, QStringLiteral("Анна"));
}

TEST_F(SettingsBridgeTest, ABadValueIsToldOnceAndStaysAsItWasWhileItDidNotChange) {
  testing::WriteFile(Settings(), "[Zentrova]\r\nLeft=10\r\nTop=20\r\nShow=abc\r\n");
  const StoredSettings read = bridge_.Read(defaults_);
  bridge_.TellProblems(TextsFor(false));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, "attention");
  EXPECT_EQ(boxes_.shown[0].caption, TextsFor(false).attention_caption);
  EXPECT_TRUE(boxes_.shown[0].text.contains(QFile::decodeName(Settings().c_str())));
  bridge_.Write(read, TextsFor(false), false);
  EXPECT_NE(testing::ReadFile(Settings()).find("Show=abc"), std::string::npos)
      << "only what changed since the reading is written";
}

// A damaged person is told in the same box as the other settings, names the person, and costs nobody
// else; the list written back with another "you" keeps the damaged entry as it was.
TEST_F(SettingsBridgeTest, ADamagedPersonIsToldAndTheOthersAreListed) {
  const std::string text =
      "[Zentrova]\nName=МАРИЯ\nBirth=12.07.1985 06:45:00\nShow=abc\n"
      "[People]\nYou=33333333-3333-4333-8333-333333333333\n"
      "Id1=11111111-1111-4111-8111-111111111111\nName1=АННА\nBirth1=04.03.1950 22:15:00\n"
      "Id2=22222222-2222-4222-8222-222222222222\nName2=ПЁТР\nBirth2=31.02.2010\n"
      "Id3=33333333-3333-4333-8333-333333333333\nName3=МАРИЯ\nBirth3=12.07.1985 06:45:00\n";
  testing::WriteFile(Settings(), text);
  StoredSettings read = bridge_.Read(defaults_);
  EXPECT_EQ(read.name, QStringLiteral("МАРИЯ"));
  bridge_.TellProblems(TextsFor(false));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  // Russian typography binds short words with no-break spaces: they read as blanks here.
  const QStringList paragraphs =
      QString(boxes_.shown[0].text).replace(QChar(0xA0), u' ').split(QStringLiteral("\n\n"));
  ASSERT_EQ(paragraphs.size(), 3);
  EXPECT_TRUE(paragraphs[1].startsWith(u"Show"));
  EXPECT_TRUE(paragraphs[2].startsWith(QStringLiteral("Запись 2 списка людей («ПЁТР»)")))
      << paragraphs[2].toStdString();
  EXPECT_TRUE(paragraphs[2].contains(QStringLiteral("«31.02.2010»")));

  PeopleList people = bridge_.People();
  ASSERT_EQ(people.Size(), 2);
  EXPECT_EQ(people.People()[0].name, QStringLiteral("АННА"));
  EXPECT_EQ(people.Chosen()->name, QStringLiteral("МАРИЯ"));
  ASSERT_TRUE(people.Choose(people.People()[0].id));
  bridge_.Write(read, TextsFor(false), false, &people);
  EXPECT_TRUE(boxes_.shown.size() == 1u);
  const std::string written = testing::ReadFile(Settings());
  EXPECT_NE(written.find("Name=АННА\nBirth=04.03.1950 22:15:00\n"), std::string::npos) << written;
  EXPECT_NE(written.find("Name2=ПЁТР\nBirth2=31.02.2010\n"), std::string::npos) << written;
  EXPECT_NE(written.find("You=11111111-1111-4111-8111-111111111111\n"), std::string::npos) << written;

  // Without a list, the people's keys stay as they are, whatever "Name" becomes.
  SettingsBridge old(program_dir_ / "Zentrova", boxes_);
  StoredSettings again = old.Read(defaults_);
  again.name = QStringLiteral("АННА П");
  old.Write(again, TextsFor(false), false);
  const std::string rewritten = testing::ReadFile(Settings());
  EXPECT_EQ(rewritten.substr(rewritten.find("[People]")), written.substr(written.find("[People]")));
}

TEST_F(SettingsBridgeTest, AWriteThatFailsIsToldAtOnceOrAtTheNextStartAfterASessionsEnd) {
  const QString path = QFile::decodeName(Settings().c_str());
  const struct {
    bool session_ending;
    bool english;
  } cases[] = {{false, true}, {false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.session_ending ? "session's end" : c.english ? "English" : "Russian");
    boxes_.shown.clear();
    fs::create_directory(Settings());  // a folder where the settings file belongs
    const StoredSettings read = bridge_.Read(defaults_);
    bridge_.Write(read, TextsFor(c.english), c.session_ending);
    if (c.session_ending) {
      EXPECT_TRUE(boxes_.shown.empty()) << "no box waits for anybody at the session's end";
      EXPECT_TRUE(fs::exists(Note()));
      fs::remove(Settings());
      SettingsBridge next(program_dir_ / "Zentrova", boxes_);
      next.Read(defaults_);
      next.TellProblems(TextsFor(false));
      ASSERT_EQ(boxes_.shown.size(), 1u);
      EXPECT_EQ(boxes_.shown[0].text, TextsFor(false).settings_not_saved_at_end.arg(path));
      EXPECT_FALSE(fs::exists(Note())) << "told once";
    } else {
      ASSERT_EQ(boxes_.shown.size(), 1u);
      EXPECT_EQ(boxes_.shown[0].kind, "error");
      EXPECT_EQ(boxes_.shown[0].text, TextsFor(c.english).settings_not_written.arg(path));
      EXPECT_FALSE(fs::exists(Note()));
      fs::remove(Settings());
    }
  }
}

}  // namespace
}  // namespace zentrova::app
