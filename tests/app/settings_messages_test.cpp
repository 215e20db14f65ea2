// The box about unusable settings: one paragraph per bad value after the heading with the file's path,
// each switch told as the reading left it, in the interface's language.

#include "app/settings_messages.h"

#include <gtest/gtest.h>

namespace zentrova::app {
namespace {

// With no problems the result is an empty string, not a heading with nothing below it.
TEST(SettingsProblemsMessage, NothingToTellWhenEveryValueWasGood) {
  SettingsReading reading;
  EXPECT_TRUE(
      SettingsProblemsMessage(reading, QStringLiteral("/home/a/Zentrova.ini"), TextsFor(true)).isEmpty());
}

TEST(SettingsProblemsMessage, EachBadValueSaysWhatStandsInForIt) {
  SettingsReading reading;
  // Show is normally on by default, so expecting "off" for it proves that the message reports the
  // value held in the reading and not a fixed default.
  reading.values.show = false;  // as if the default had been off
  reading.values.remind = false;
  reading.values.sound = true;
  // The order here is the order of the paragraphs: the problem at index i is told in paragraph i +
  // 1, after the heading.
  reading.problems = {{kKeyLeft, QStringLiteral("west")},
                      {kKeyBirth, QStringLiteral("31.02.2000")},
                      {kKeyShow, QStringLiteral("maybe")},
                      {kKeySound, QStringLiteral("2")},
                      {kKeyRemind, QStringLiteral("yes")}};
  const struct {
    bool english;
    // The heading is compared whole as UTF-8, including the no-break space that follows the path
    // in the Russian text.
    const char* heading;
    const char* on;
    const char* off;
    const char* birth;
  } languages[] = {{true, "Some settings in /home/a/Zentrova.ini cannot be used:", "used: on.", "used: off.",
                    "No birth date is used"},
                   {false, "Некоторые настройки в /home/a/Zentrova.ini\u00A0непригодны:", "выбор: включено.",
                    "выбор: выключено.", "Дата рождения не используется"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.english ? "English" : "Russian");
    const QStringList paragraphs =
        SettingsProblemsMessage(reading, QStringLiteral("/home/a/Zentrova.ini"), TextsFor(language.english))
            .split(QStringLiteral("\n\n"));
    // Five problems and the heading make six paragraphs; the assertion must hold before they are
    // indexed below.
    ASSERT_EQ(paragraphs.size(), 6);
    EXPECT_EQ(paragraphs[0].toStdString(), language.heading);
    const struct {
      int paragraph;
      const char* key;
      const char* value;
      // Null where no closing phrase is checked, as for Left, whose paragraph is tested for its
      // key and value only.
      const char* done;
    } expected[] = {{1, "Left", "west", nullptr},
                    {2, "Birth", "31.02.2000", language.birth},
                    {3, "Show", "maybe", language.off},
                    {4, "Sound", "2", language.on},
                    {5, "Remind", "yes", language.off}};
    for (const auto& e : expected) {
      const QString& text = paragraphs[e.paragraph];
      // Key names are not translated: they open the paragraph as they stand in the file, in both
      // languages.
      EXPECT_TRUE(text.startsWith(QString::fromLatin1(e.key))) << text.toStdString();
      EXPECT_TRUE(text.contains(QString::fromUtf8(e.value))) << text.toStdString();
      if (e.done) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(e.done))) << text.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace zentrova::app
