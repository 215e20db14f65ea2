/*
 * Exercises the text form of moments and the reading and writing of settings, from plain strings
 * up to whole INI files compared byte for byte. The first tests call FormatMoment and ParseMoment
 * directly; the later ones place a file in a temporary folder, run ReadSettings or WriteSettings
 * on it, and look at the resulting struct or at the bytes on disk. Dates are written in one fixed
 * form but read with the help of a locale, which ReadSettings takes from the program-wide default,
 * so tests that change that default must put it back. A reading returned by ReadSettings can be
 * handed to WriteSettings as the baseline that decides which keys are touched.
 */
#include "app/settings/settings_file.h"

#include <gtest/gtest.h>

#include <QFile>

#include "tests/app/settings/settings_fixture.h"
#include "tests/support/ordinary_user.h"

namespace zentrova::app {
namespace {

using model::Moment;
using testing::SettingsFolder;

// The two locales disagree on the order of short dates: "3.4.50" is 3 April under the first and 4
// March under the second.
const QLocale kRussian(QLocale::Russian, QLocale::Russia);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The result of FromFields is dereferenced without a check, so the arguments must form a real date
// and time. Time fields left out are zero, which makes At(1950, 3, 4) midnight.
Moment At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return *Moment::FromFields(y, mo, d, h, mi, s, ms);
}

// Switches the program-wide default locale for one test, as a user's change of regional settings would.
class ScopedLocale {
 public:
  explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT or an
  // exception, so later tests do not inherit the locale.
  ~ScopedLocale() { QLocale::setDefault(old_); }

 private:
  // A default-constructed QLocale copies the current default. Members are initialised before the
  // constructor body runs, so this holds the earlier locale and not the one being set.
  QLocale old_;
};

// The time is left out when all its fields are zero. A single second or millisecond brings back
// the full time, and the fraction appears, with three digits, when it is not zero: one millisecond
// past midnight gives "00:00:00.001".
TEST(SettingsMoment, WrittenDayFirstWithFourDigitYears) {
  const struct {
    Moment moment;
    const char* text;
  } cases[] = {
      {At(1950, 3, 4, 22, 15), "04.03.1950 22:15:00"},
      {At(1950, 3, 4), "04.03.1950"},
      {At(1950, 3, 4, 0, 0, 30), "04.03.1950 00:00:30"},
      {At(1950, 3, 4, 0, 0, 0, 1), "04.03.1950 00:00:00.001"},
      {At(1, 1, 1), "01.01.0001"},
      {At(9999, 12, 31, 23, 59, 59, 999), "31.12.9999 23:59:59.999"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMoment(c.moment), QString::fromLatin1(c.text)) << c.text;
}

TEST(SettingsMoment, OwnFormReadsBackUnderEveryLocale) {
  // The list mixes dates that could be misread with the ends of the range. 3 April 2020 is written
  // "03.04.2020", which a month-first reader could take for 4 March; 11 December has the same
  // ambiguity, and 29 February needs the leap-year rule.
  const Moment moments[] = {At(1950, 3, 4, 22, 15),
                            At(2020, 4, 3),
                            At(2020, 12, 11, 0, 0, 0, 500),
                            At(1, 1, 1, 12, 0, 0, 0),
                            At(9999, 12, 31, 23, 59, 59, 999),
                            At(2024, 2, 29, 0, 1)};
  const QLocale locales[] = {kRussian,
                             kEnglish,
                             QLocale(QLocale::German, QLocale::Germany),
                             QLocale(QLocale::Japanese, QLocale::Japan),
                             QLocale(QLocale::Korean, QLocale::SouthKorea),
                             QLocale::c()};
  // The last argument of ParseMoment is the year against which two-digit years are placed. The
  // written form has four digits, so year 1, written "0001", must come back as year 1 and not move
  // to a nearer century.
  for (const QLocale& locale : locales)
    for (const Moment& m : moments)
      EXPECT_EQ(ParseMoment(FormatMoment(m), locale, 2024), m)
          << FormatMoment(m).toStdString() << " in " << locale.name().toStdString();
}

// Pins the order in which readings are tried. Two-digit day and month with a four-digit year are
// taken day first under any of these locales, so "03.04.2020" is 3 April even in English; if that
// is no date, the locale's order gets its turn, which turns "03.25.2020" into 25 March in English
// and into nothing in Russian. Unpadded dates such as "3.4.50" follow the locale at once.
TEST(SettingsMoment, ReadsIsoAndOlderRegionalForms) {
  const struct {
    const char* name;
    const char* text;
    QLocale locale;
    std::optional<Moment> expected;
  } cases[] = {
      {"Russian regional", "04.03.1950 22:15:00", kRussian, At(1950, 3, 4, 22, 15)},
      {"Russian regional, one-digit hour", "04.03.1950 9:05:00", kRussian, At(1950, 3, 4, 9, 5)},
      {"English regional, two-digit year stays in the past", "3.4.50 10:15:00 PM", kEnglish,
       At(1950, 3, 4, 22, 15)},
      {"English regional, slashes and lower case", "3/4/1950 10:15 pm", kEnglish, At(1950, 3, 4, 22, 15)},
      {"English regional, midnight", "12.31.1999 12:00:00 AM", kEnglish, At(1999, 12, 31)},
      {"English regional, noon", "12.31.1999 12:00:00 PM", kEnglish, At(1999, 12, 31, 12)},
      {"the same text in Russian order", "3.4.50", kRussian, At(1950, 4, 3)},
      {"padded day first wins over the locale", "03.04.2020", kEnglish, At(2020, 4, 3)},
      {"month first where day first is no date", "03.25.2020", kEnglish, At(2020, 3, 25)},
      {"two-digit year of this year", "01.01.24", kRussian, At(2024, 1, 1)},
      {"two-digit year of next year is a century back", "01.01.25", kRussian, At(1925, 1, 1)},
      {"ISO date", "1950-03-04", kEnglish, At(1950, 3, 4)},
      {"ISO with T", "1950-03-04T22:15", kRussian, At(1950, 3, 4, 22, 15)},
      {"ISO with fraction", "1950-03-04 22:15:30.5", kRussian, At(1950, 3, 4, 22, 15, 30, 500)},
      {"Japanese regional", "1950/03/04 22:15:00", QLocale(QLocale::Japanese, QLocale::Japan),
       At(1950, 3, 4, 22, 15)},
      {"Hungarian regional", "1950. 03. 04. 22:15:00", QLocale(QLocale::Hungarian, QLocale::Hungary),
       At(1950, 3, 4, 22, 15)},
      {"Korean regional, designator first", "50. 3. 4. 오후 10:15",
       QLocale(QLocale::Korean, QLocale::SouthKorea), At(1950, 3, 4, 22, 15)},
      {"blanks around", "  04.03.1950  ", kRussian, At(1950, 3, 4)},
      {"empty", "", kRussian, std::nullopt},
      {"words", "abc", kRussian, std::nullopt},
      {"no such day", "31.02.2020", kRussian, std::nullopt},
      {"day-first impossible, Russian order too", "03.25.2020", kRussian, std::nullopt},
      {"hour 24", "04.03.1950 24:00", kRussian, std::nullopt},
      {"13 PM", "04.03.1950 13:00 PM", kEnglish, std::nullopt},
      {"0 AM", "04.03.1950 0:00 AM", kEnglish, std::nullopt},
      {"trailing words", "04.03.1950 22:15:00 extra", kRussian, std::nullopt},
      {"glued text", "04.03.1950x", kRussian, std::nullopt},
      {"day 0", "00.01.2020", kRussian, std::nullopt},
      {"year 0", "04.03.0000", kRussian, std::nullopt},
      {"two fields", "1.2", kRussian, std::nullopt},
      {"hour alone", "04.03.1950 22", kRussian, std::nullopt},
      {"one-digit minutes", "04.03.1950 22:5", kRussian, std::nullopt},
      {"five-digit year", "04.03.19500", kRussian, std::nullopt},
      {"ISO T after a day-first date", "04.03.1950T22:15", kRussian, std::nullopt},
  };
  // With 2024 as the current year, "24" becomes 2024, while "25" would lie ahead and becomes 1925.
  // The texts are decoded as UTF-8 because the Korean case contains a non-ASCII half-day
  // designator.
  for (const auto& c : cases)
    EXPECT_EQ(ParseMoment(QString::fromUtf8(c.text), c.locale, 2024), c.expected) << c.name;
}

// Defaults with recognisable values, so a test can tell a default from a stored value. The
// callback captures this, so the object must stay where it was built: a copy would still count
// calls and take its answer in the original.
struct ReadFixture {
  SettingsDefaults defaults;
  // Lets tests prove that the system language is asked for once when "English" is missing and not
  // at all when the file already holds a usable choice.
  int detect_calls = 0;
  bool russian_system = false;

  ReadFixture() {
    defaults.left = 146;
    defaults.top = 77;
    // The odd time with milliseconds cannot be mistaken for a date from a test file, so finding it
    // in birth proves that the default was used.
    defaults.now = At(2024, 3, 10, 10, 59, 30, 250);
    defaults.detect_language = [this] {
      ++detect_calls;
      return russian_system;
    };
  }
};

// A file that does not exist and a file of zero bytes must behave alike, for both answers of the
// language detection. The name has no entry in the defaults and comes back empty.
TEST(SettingsRead, MissingOrEmptyFileGivesTheDefaults) {
  for (const bool russian : {false, true}) {
    for (const bool empty_file : {false, true}) {
      SettingsFolder folder;
      if (empty_file) folder.Write("");
      ReadFixture f;
      f.russian_system = russian;
      StoredSettings out;
      // These fields start with the opposite of what is expected below, so a field that the
      // reading merely leaves alone fails the test instead of passing by luck.
      out.show = out.descript = out.sound = false;
      out.your = true;
      out.name = "stale";
      ReadSettings(IniFile(folder.Path()), f.defaults, out);
      EXPECT_EQ(out.left, 146);
      EXPECT_EQ(out.top, 77);
      EXPECT_EQ(out.name, QString());
      EXPECT_FALSE(out.your);
      EXPECT_EQ(out.birth, f.defaults.now);
      EXPECT_TRUE(out.show);
      EXPECT_TRUE(out.descript);
      EXPECT_TRUE(out.sound);
      EXPECT_EQ(out.english, !russian);
      EXPECT_FALSE(out.remind);  // reminders only when asked for
      EXPECT_EQ(f.detect_calls, 1);
    }
  }
}

// Integers may be hexadecimal (0x10 is 16), negative or surrounded by blanks, and any nonzero
// integer counts as true. Text that is no integer leaves the default in place and is reported.
TEST(SettingsRead, ConvertsAsTheFileSays) {
  SettingsFolder folder;
  folder.Write(
      "[Zentrova]\r\nLeft=0x10\r\nTop=-20\r\nShow=abc\r\nName=Анна\r\nBirth=04.03.1950\r\n"
      "Descript=0\r\nSound= 0 \r\nEnglish=5\r\nRemind=yes\r\n");
  ReadFixture f;
  f.russian_system = true;
  StoredSettings out;
  const SettingsReading reading = ReadSettings(IniFile(folder.Path()), f.defaults, out);
  EXPECT_EQ(out.left, 16);
  EXPECT_EQ(out.top, -20);
  EXPECT_TRUE(out.show);  // "abc" is no integer: the default
  EXPECT_EQ(out.name, QStringLiteral("Анна"));
  EXPECT_TRUE(out.your);
  EXPECT_EQ(out.birth, At(1950, 3, 4));
  EXPECT_FALSE(out.descript);
  EXPECT_FALSE(out.sound);
  EXPECT_TRUE(out.english);  // 5 is true, and the stored choice wins over the system language
  EXPECT_FALSE(out.remind);  // "yes" is no integer: the default, off
  // A usable "English" value makes detection needless, so the callback must not run although it
  // would have answered Russian.
  EXPECT_EQ(f.detect_calls, 0);
  // The size is asserted, not just expected, because the next lines index the list. The problems
  // are expected with Show before Remind.
  ASSERT_EQ(reading.problems.size(), 2u);
  EXPECT_STREQ(reading.problems[0].key, kKeyShow);
  EXPECT_STREQ(reading.problems[1].key, kKeyRemind);
}

// A value made of blanks alone counts as no birth date: your stays false, and birth gets the
// current moment from the defaults as a filler.
TEST(SettingsRead, EmptyBirthMeansNoneKnown) {
  SettingsFolder folder;
  folder.Write("[Zentrova]\nBirth=   \n");
  ReadFixture f;
  StoredSettings out;
  ReadSettings(IniFile(folder.Path()), f.defaults, out);
  EXPECT_FALSE(out.your);
  EXPECT_EQ(out.birth, f.defaults.now);
}

// A bad value affects its own key alone: every other key is read, the key is named among the problems with
// its text, and the default stands in for it.
TEST(SettingsRead, BadValueAffectsItsKeyAlone) {
  // The stored values differ from the defaults wherever possible (10 against 146, 0 against on,
  // Remind=1 against off), so a fallback in one key and a wrongly lost neighbour both show.
  const QByteArray good =
      "[Zentrova]\nLeft=10\nTop=20\nShow=0\nName=Ann\nBirth=04.03.1950\nDescript=0\nSound=0\nEnglish=1\n"
      "Remind=1\n";
  struct Case {
    const char* key;
    QByteArray bad;
  };
  // The bad texts fail for different reasons: a day that does not exist, year 0, a five-digit
  // year, plain words, a number beyond 32 bits, and a hexadecimal prefix with no digits after it.
  const Case cases[] = {
      {kKeyBirth, "31.02.2000"}, {kKeyBirth, "01.01.0000"}, {kKeyBirth, "01.01.99999"},
      {kKeyBirth, "yesterday"},  {kKeyLeft, "far"},         {kKeyTop, "99999999999"},
      {kKeyShow, "no"},          {kKeyDescript, "off"},     {kKeySound, "0x"},
      {kKeyEnglish, "yes"},      {kKeyRemind, "true"},
  };
  for (const Case& c : cases) {
    SettingsFolder folder;
    QByteArray text = good;
    const QByteArray line = QByteArray(c.key) + "=";
    // Searching with the newline in front finds the key at the start of a line only; adding 1
    // skips that newline and line.size() skips "Left=". For Left the newline is at 10, so at is 10
    // + 1 + 5 = 16, the first digit of "10", and the replacement runs up to the next newline.
    const qsizetype at = text.indexOf("\n" + line) + 1 + line.size();
    text.replace(at, text.indexOf('\n', at) - at, c.bad);
    folder.Write(text);
    ReadFixture f;
    StoredSettings out;
    const SettingsReading reading = ReadSettings(IniFile(folder.Path()), f.defaults, out);
    ASSERT_EQ(reading.problems.size(), 1u) << c.key;
    EXPECT_STREQ(reading.problems[0].key, c.key);
    EXPECT_EQ(reading.problems[0].value, QString::fromUtf8(c.bad));
    // A string_view makes the comparisons below compare text; two plain char pointers would be
    // compared by address.
    const std::string_view key = c.key;
    EXPECT_EQ(out.left, key == kKeyLeft ? 146 : 10) << c.key;
    EXPECT_EQ(out.top, key == kKeyTop ? 77 : 20) << c.key;
    EXPECT_EQ(out.name, QStringLiteral("Ann")) << c.key;
    EXPECT_EQ(out.your, key != kKeyBirth) << c.key;
    EXPECT_EQ(out.birth, key == kKeyBirth ? f.defaults.now : At(1950, 3, 4)) << c.key;
    // The file stores 0 for this switch, so true can come only from the default. The same holds
    // for descript and sound, while remind below works the other way round: it is stored as 1 and
    // defaults to off.
    EXPECT_EQ(out.show, key == kKeyShow) << c.key;
    EXPECT_EQ(out.descript, key == kKeyDescript) << c.key;
    EXPECT_EQ(out.sound, key == kKeySound) << c.key;
    EXPECT_TRUE(out.english) << c.key;  // the system here is not Russian
    EXPECT_EQ(out.remind, key != kKeyRemind) << c.key;
    // The reading keeps its own copy of the values in use, which must agree with what was handed
    // out through out.
    EXPECT_EQ(reading.values.english, out.english);
  }
}

// A reported value is cut to its first 100 characters followed by an ellipsis, so 100000 digits in
// a damaged file do not end up whole in a message.
TEST(SettingsRead, HugeBadValueIsNamedShortly) {
  SettingsFolder folder;
  folder.Write("[Zentrova]\nBirth=" + QByteArray(100000, '9') + "\n");
  ReadFixture f;
  StoredSettings out;
  const SettingsReading reading = ReadSettings(IniFile(folder.Path()), f.defaults, out);
  ASSERT_EQ(reading.problems.size(), 1u);
  EXPECT_EQ(reading.problems[0].value, QString(100, u'9') + QChar(0x2026));
}

// The close after a reading writes back only what changed: a bad value and every untouched key stay
// byte for byte; a changed key, a key the file lacked and "Date" are written.
TEST(SettingsWrite, AfterAReadingOnlyChangesAreWritten) {
  SettingsFolder folder;
  // "Left= 0x10" would become "Left=16" if it were rewritten, and the keys are not in the writer's
  // own order, so a needless write would show in the bytes.
  const QByteArray original =
      "[Zentrova]\nBirth=31.02.2000\nEnglish=1\nSound=0\nDescript=0\nRemind=1\nShow=0\nName=ALICE\n"
      "Left= 0x10\nTop=20\n";
  folder.Write(original);
  ReadFixture f;
  StoredSettings out;
  const SettingsReading reading = ReadSettings(IniFile(folder.Path()), f.defaults, out);
  // Reading leaves date alone, so it is set here as it would be at a close. The file has no "Date"
  // key, and the new line therefore lands at the end of the section.
  out.date = At(2024, 3, 10, 11, 0, 1);
  IniFile file(folder.Path());
  // Passing the reading makes it the baseline: a key whose value still equals what was read is
  // skipped. Birth stays as the bad text because your is false.
  WriteSettings(file, out, &reading);
  EXPECT_EQ(folder.Read(), original + "Date=10.03.2024 11:00:01\n");

  // The person turns the sound on and enters a birth date: those two keys change, nothing else.
  out.sound = true;
  // Both fields are needed: birth is stored only while your is true.
  out.your = true;
  out.birth = At(1970, 5, 6);
  // The baseline is still the first reading, so sound differs from it (true against false) and is
  // written. The birth lies at midnight and appears as the date alone.
  WriteSettings(file, out, &reading);
  QByteArray expected = original + "Date=10.03.2024 11:00:01\n";
  expected.replace("Birth=31.02.2000", "Birth=06.05.1970");
  expected.replace("Sound=0", "Sound=1");
  EXPECT_EQ(folder.Read(), expected);
}

// Values chosen to pass through each form the writer knows: a negative number, both states of a
// switch, a non-ASCII name with a blank, and moments with and without milliseconds. Tests change
// single fields of their copy.
StoredSettings Sample() {
  StoredSettings s;
  s.left = 100;
  s.top = -5;
  s.show = false;
  s.name = QStringLiteral("Анна Петровна");
  s.date = At(2024, 3, 10, 11, 0, 1, 250);
  s.birth = At(1950, 3, 4, 22, 15);
  s.your = true;
  s.descript = true;
  s.sound = false;
  s.english = false;
  s.remind = true;
  return s;
}

// Without a reading as baseline, the keys are all written, and the section is created first.
// Switches are stored as 0 or 1, and a new file gets plain LF line ends.
TEST(SettingsWrite, NewFileListsTheKeysInOrder) {
  SettingsFolder folder;
  IniFile file(folder.Path());
  WriteSettings(file, Sample());
  EXPECT_EQ(folder.Read(), QByteArray("[Zentrova]\nLeft=100\nTop=-5\nShow=0\nName=Анна Петровна\n"
                                      "Date=10.03.2024 11:00:01.250\nBirth=04.03.1950 22:15:00\n"
                                      "Descript=1\nSound=0\nEnglish=0\nRemind=1\n"));
}

TEST(SettingsWrite, RoundTripKeepsEveryValue) {
  SettingsFolder folder;
  IniFile file(folder.Path());
  StoredSettings written = Sample();
  written.birth = At(1950, 3, 4);  // a birth at 00:00:00 is written as the date alone
  WriteSettings(file, written);
  // The newlines on both sides pin the whole line, so a time after the date would fail the check.
  EXPECT_TRUE(folder.Read().contains("\nBirth=04.03.1950\n"));
  ReadFixture f;
  StoredSettings read;
  ReadSettings(file, f.defaults, read);
  EXPECT_EQ(read.left, written.left);
  EXPECT_EQ(read.top, written.top);
  EXPECT_EQ(read.show, written.show);
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.birth, At(1950, 3, 4));
  EXPECT_TRUE(read.your);
  EXPECT_EQ(read.descript, written.descript);
  EXPECT_EQ(read.sound, written.sound);
  EXPECT_EQ(read.english, written.english);
  EXPECT_EQ(read.remind, written.remind);
  // "Date" is written but never read: the window's current date is not touched by reading.
  EXPECT_EQ(read.date, Moment());
}

// When your is false the writer leaves "Birth" alone, so a date already in the file survives and
// is found again by the next reading.
TEST(SettingsWrite, UnknownBirthKeepsTheOlderOne) {
  SettingsFolder folder;
  folder.Write("[Zentrova]\nBirth=01.02.1960 08:30:00\n");
  IniFile file(folder.Path());
  StoredSettings s = Sample();
  s.your = false;
  // This is the kind of filler a reading leaves in birth when none is known; it must not reach the
  // file as if the person had entered it.
  s.birth = At(2024, 3, 10, 10, 59, 30);
  WriteSettings(file, s);
  EXPECT_EQ(file.ReadString(kSettingsSection, kKeyBirth), QStringLiteral("01.02.1960 08:30:00"));
  ReadFixture f;
  StoredSettings read;
  ReadSettings(file, f.defaults, read);
  EXPECT_TRUE(read.your);
  EXPECT_EQ(read.birth, At(1960, 2, 1, 8, 30));
}

// Changing a value keeps the blanks around its equals sign and the file's CRLF line ends. Keys
// that were missing go after the last key of the section, before the blank line that separates the
// next one, and the "Name" in [Other] must not be taken for this section's key.
TEST(SettingsWrite, HandWrittenFileKeepsEverythingElse) {
  SettingsFolder folder;
  folder.Write(
      "; written by hand\r\n"
      "[Zentrova]\r\n"
      "Left = 1\r\n"
      "Extra=keep me\r\n"
      "English=1\r\n"
      "\r\n"
      "[Other]\r\n"
      "Name=not ours\r\n");
  IniFile file(folder.Path());
  WriteSettings(file, Sample());
  EXPECT_EQ(folder.Read(), QByteArray("; written by hand\r\n"
                                      "[Zentrova]\r\n"
                                      "Left = 100\r\n"
                                      "Extra=keep me\r\n"
                                      "English=0\r\n"
                                      "Top=-5\r\n"
                                      "Show=0\r\n"
                                      "Name=Анна Петровна\r\n"
                                      "Date=10.03.2024 11:00:01.250\r\n"
                                      "Birth=04.03.1950 22:15:00\r\n"
                                      "Descript=1\r\n"
                                      "Sound=0\r\n"
                                      "Remind=1\r\n"
                                      "\r\n"
                                      "[Other]\r\n"
                                      "Name=not ours\r\n"));
}

TEST(SettingsWrite, UnwritableFolderAtClose) {
  SettingsFolder folder;
  // A plain file takes the name of the folder, so nothing can be created beneath it, whatever
  // rights the user has.
  folder.Write("a file where the folder should be", "program");
  IniFile file(folder.Path("program/Zentrova.ini"));
  // Written as try and catch because the text of the error is checked too: it must name the full
  // path of the file.
  try {
    WriteSettings(file, Sample());
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + folder.Path("program/Zentrova.ini").string());
  }
  EXPECT_EQ(folder.Entries(), QStringList{"program"});
}

// The superuser is not bound by folder permissions and would succeed here, so the body runs as an
// ordinary user.
TEST(SettingsWrite, ReadOnlyProgramFolderAtClose) {
  SettingsFolder folder;
  testing::RunAsOrdinaryUser({folder.Root()}, [&] {
    ASSERT_TRUE(QDir().mkdir(folder.QtPath("program")));
    // Read and execute allow the folder to be listed and entered, but no file can be created in
    // it.
    QFile::setPermissions(folder.QtPath("program"), QFile::ReadOwner | QFile::ExeOwner);
    IniFile file(folder.Path("program/Zentrova.ini"));
    EXPECT_THROW(WriteSettings(file, Sample()), SettingsError);
    QFile::setPermissions(folder.QtPath("program"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Hidden entries are counted as well, so a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_TRUE(
        QDir(folder.QtPath("program")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  });
}

// Keys reach the disk one at a time and in order, so the ones before the failure stay written and
// "Date" and those after it are not attempted.
TEST(SettingsWrite, StopsAtTheFirstFailingKey) {
  SettingsFolder folder;
  IniFile file(folder.Path());
  StoredSettings s = Sample();
  // The name alone is as long as the whole file may be, so together with the lines already written
  // it is over the limit.
  s.name = QString(IniFile::kMaxBytes, u'x');  // the file would outgrow what a settings file may be
  EXPECT_THROW(WriteSettings(file, s), SettingsError);
  EXPECT_EQ(folder.Read(), QByteArray("[Zentrova]\nLeft=100\nTop=-5\nShow=0\n"));
}

// A line break inside a name could otherwise start a line of its own and be read back as another
// key.
TEST(SettingsWrite, NameIsOneLine) {
  SettingsFolder folder;
  IniFile file(folder.Path());
  StoredSettings s = Sample();
  s.name = QStringLiteral("Ann\r\nBirth=01.01.2000\nx");
  // With your false the writer adds no "Birth" itself, so a true result after reading could come
  // only from the text inside the name.
  s.your = false;
  WriteSettings(file, s);
  ReadFixture f;
  StoredSettings read;
  ReadSettings(file, f.defaults, read);
  EXPECT_EQ(read.name, QStringLiteral("Ann Birth=01.01.2000 x"));
  EXPECT_FALSE(read.your);
}

// Every line break in the name, of whatever form, is written as a blank, so the name stays one value.
TEST(SettingsWrite, EveryLineBreakInTheNameIsWrittenAsABlank) {
  const struct {
    const char* what;
    QString name;
    QByteArray written;
  } cases[] = {
      {"lone CR", QStringLiteral("Ann\rLee"), "\nName=Ann Lee\n"},
      {"CR LF", QStringLiteral("Ann\r\nLee"), "\nName=Ann Lee\n"},
      {"lone LF", QStringLiteral("Ann\nLee"), "\nName=Ann Lee\n"},
      {"LF CR", QStringLiteral("Ann\n\rLee"), "\nName=Ann  Lee\n"},
      {"two lone CRs", QStringLiteral("Анна\rМария\rЛи"), "\nName=Анна Мария Ли\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFolder folder;
    IniFile file(folder.Path());
    StoredSettings s = Sample();
    s.name = c.name;
    EXPECT_NO_THROW(WriteSettings(file, s));
    const QByteArray text = folder.Read();
    EXPECT_TRUE(text.contains(c.written)) << text.toStdString();
    // The file is new and uses LF line ends, so any CR found here would have come from the name.
    EXPECT_FALSE(text.contains('\r')) << text.toStdString();
  }
}

TEST(SettingsLocale, FileWrittenUnderOneLocaleReadsTheSameUnderTheOther) {
  const struct {
    const char* name;
    QLocale writer;
    QLocale reader;
  } cases[] = {{"Russian to English", kRussian, kEnglish}, {"English to Russian", kEnglish, kRussian}};
  for (const auto& c : cases) {
    SettingsFolder folder;
    IniFile file(folder.Path());
    StoredSettings written = Sample();
    written.birth =
        At(1950, 3, 4, 22, 15);  // 3.4 and 4.3 both exist: a misread would go unnoticed by parsing
    {
      // The inner block ends this locale before the reader's is set, so the two do not overlap and
      // each one restores the original default.
      const ScopedLocale locale(c.writer);
      WriteSettings(file, written);
    }
    const ScopedLocale locale(c.reader);
    ReadFixture f;
    StoredSettings read;
    ReadSettings(file, f.defaults, read);
    EXPECT_EQ(read.birth, written.birth) << c.name;
  }
}

// ReadSettings has no locale parameter and goes by the default one, which is why it is switched
// before the call. Under the Russian locale the English text "3.4.50" would be 3 April, so the
// expected 4 March shows that the right order was used.
TEST(SettingsLocale, OlderRegionalFilesReadUnderTheirOwnLocale) {
  const struct {
    const char* name;
    QLocale locale;
    const char* birth;
  } cases[] = {{"Russian", kRussian, "04.03.1950 22:15:00"}, {"English", kEnglish, "3.4.50 10:15:00 PM"}};
  for (const auto& c : cases) {
    SettingsFolder folder;
    folder.Write(QByteArray("[Zentrova]\nBirth=") + c.birth + "\n");
    const ScopedLocale locale(c.locale);
    ReadFixture f;
    StoredSettings read;
    ReadSettings(IniFile(folder.Path()), f.defaults, read);
    EXPECT_EQ(read.birth, At(1950, 3, 4, 22, 15)) << c.name;
  }
}

}  // namespace
}  // namespace zentrova::app
