/*
 * Checks reading and writing of an INI file on two levels: functions that work on bytes in memory,
 * and IniFile, which applies the same rules to a file on disk. The in-memory tests run tables of
 * content and expected result, and fix which line counts as a key and which bytes a change may
 * touch. The disk tests work in a SettingsFolder, write through IniFile and then compare the raw
 * bytes and often the folder's entries, so a damaged line or a leftover file shows up. Failures
 * fall into two kinds: a location or size that cannot be written gives SettingsError, while a name
 * or value the format cannot hold gives std::invalid_argument. In both cases what was on disk has
 * to stay as it was.
 */
#include "app/settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <future>
#include <limits>

#include "tests/app/settings/settings_fixture.h"
#include "tests/support/ordinary_user.h"

namespace zentrova::app {
namespace {

using testing::SettingsFolder;

// Gives comparisons a QByteArray on both sides. It stops at the first zero byte, so content
// holding one is built with an explicit length instead.
QByteArray Bytes(const char* text) { return QByteArray(text); }

TEST(IniFileFind, ReadsTheProfileFunctionsWay) {
  // The length 9 counts the three leading bytes, the blank, "junk" and the line feed. Without it
  // the array would end at the first byte, which is zero, and the row would test no binary
  // content.
  const QByteArray binary = QByteArray("\x00\xff\xfe junk\n", 9) + "[Zentrova]\nLeft=5\n";
  const struct {
    const char* name;
    QByteArray content;
    const char* section;
    const char* key;
    // nullopt means the key was not found, while an empty array means it is there without a value.
    // "Name=" must give the second, so callers can tell the two apart.
    std::optional<QByteArray> expected;
  } cases[] = {
      {"empty file", "", "Zentrova", "Left", std::nullopt},
      {"no section header", "Left=5\n", "Zentrova", "Left", std::nullopt},
      {"plain", "[Zentrova]\nLeft=5\n", "Zentrova", "Left", "5"},
      {"case and blanks ignored", "[ zentrova ]\r\n  LEFT \t=  5 \t\r\n", "Zentrova", "Left", "5"},
      {"first duplicate key", "[Zentrova]\nLeft=1\nLeft=2\n", "Zentrova", "Left", "1"},
      {"first duplicate section only", "[Zentrova]\nTop=1\n[Zentrova]\nLeft=2\n", "Zentrova", "Left",
       std::nullopt},
      {"other section", "[Other]\nLeft=5\n[Zentrova]\nTop=1\n", "Zentrova", "Left", std::nullopt},
      {"comment", "[Zentrova]\n; Left=5\n;Left=6\n", "Zentrova", "Left", std::nullopt},
      {"byte-order mark", "\xEF\xBB\xBF[Zentrova]\nLeft=5", "Zentrova", "Left", "5"},
      {"equals sign in the value", "[Zentrova]\nName=a=b\n", "Zentrova", "Name", "a=b"},
      {"empty value is present", "[Zentrova]\nName=\n", "Zentrova", "Name", ""},
      {"binary bytes elsewhere", binary, "Zentrova", "Left", "5"},
      {"header without bracket", "[Zentrova\nLeft=5\n", "Zentrova", "Left", std::nullopt},
      {"Cyrillic names without case", "[ЗЕНТРОВА]\nИмя=Анна\n", "зентрова", "имя", "Анна"},
      {"lone carriage returns are no line ends", "[Zentrova]\rLeft=5\r", "Zentrova", "Left", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindIniValue(c.content, c.section, c.key), c.expected) << c.name;
}

TEST(IniFileSet, ChangesOnlyTheKey) {
  // 13 bytes: eight for the header line, two for "X=", then the zero byte, 0xff and the line feed.
  // The explicit length keeps the part after the zero.
  const QByteArray binary = QByteArray("[Other]\nX=\x00\xff\n", 13);
  // An existing key has only its value exchanged: "Left = 1  " becomes "Left = 5", keeping the
  // blanks around "=" and losing those at the end. A new key goes after the section's last key,
  // ahead of blank lines and comments that follow. A new section goes at the end of the file, set
  // off by one blank line unless there is one already, and uses the more frequent line ending: two
  // CRLF against one LF gives CRLF.
  const struct {
    const char* name;
    QByteArray content;
    const char* key;
    const char* value;
    QByteArray expected;
  } cases[] = {
      {"new file", "", "Left", "1", "[Zentrova]\nLeft=1\n"},
      {"replaced in place, spacing and endings kept", "[Zentrova]\r\nLeft = 1  \r\nTop=2\r\n", "Left", "5",
       "[Zentrova]\r\nLeft = 5\r\nTop=2\r\n"},
      {"appended after the section's last key", "[Zentrova]\nLeft=1\n\n; other\n[Other]\nX=1\n", "Top", "2",
       "[Zentrova]\nLeft=1\nTop=2\n\n; other\n[Other]\nX=1\n"},
      {"section without keys", "[Zentrova]\n[Other]\n", "Top", "2", "[Zentrova]\nTop=2\n[Other]\n"},
      {"header on the last line without ending", "[Zentrova]", "Top", "2", "[Zentrova]\nTop=2\n"},
      {"key on the last line without ending", "[Zentrova]\nLeft=1", "Top", "2",
       "[Zentrova]\nLeft=1\nTop=2\n"},
      {"new section after text without ending", "[Other]\nX=1", "Top", "2",
       "[Other]\nX=1\n\n[Zentrova]\nTop=2\n"},
      {"new section after a blank line", "[Other]\nX=1\n\n", "Top", "2",
       "[Other]\nX=1\n\n[Zentrova]\nTop=2\n"},
      {"dominant ending CRLF", "[Other]\r\nX=1\r\nY=2\n", "Top", "2",
       "[Other]\r\nX=1\r\nY=2\n\r\n[Zentrova]\r\nTop=2\r\n"},
      {"dominant ending LF", "[Other]\nX=1\nY=2\r\n", "Top", "2",
       "[Other]\nX=1\nY=2\r\n\n[Zentrova]\nTop=2\n"},
      {"first duplicate replaced", "[Zentrova]\nTop=1\nTop=2\n", "Top", "9", "[Zentrova]\nTop=9\nTop=2\n"},
      {"first duplicate section used", "[Zentrova]\nLeft=1\n[Zentrova]\nTop=1\n", "Top", "9",
       "[Zentrova]\nLeft=1\nTop=9\n[Zentrova]\nTop=1\n"},
      {"keys before any section untouched", "Top=1\n", "Top", "9", "Top=1\n\n[Zentrova]\nTop=9\n"},
      {"other case kept", "[ZENTROVA]\ntop=1\n", "Top", "9", "[ZENTROVA]\ntop=9\n"},
      {"empty value replaced", "[Zentrova]\nName=\n", "Name", "Bob", "[Zentrova]\nName=Bob\n"},
      {"binary bytes kept", binary, "Top", "2", binary + "\n[Zentrova]\nTop=2\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF[Zentrova]\nTop=1\n", "Top", "2",
       "\xEF\xBB\xBF[Zentrova]\nTop=2\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SetIniValue(c.content, "Zentrova", c.key, c.value), c.expected) << c.name;
}

// Text that is not wholly a number gives nullopt, not the digits read so far: "12abc" is not 12.
// The limits are those of int, and hexadecimal does not wrap: 0x80000000 is 2147483648, one above
// the maximum, and is refused instead of turning negative.
TEST(IniFileInteger, DecimalOrHexadecimalWithinRange) {
  const struct {
    const char* text;
    std::optional<int> expected;
  } cases[] = {
      {"5", 5},
      {"-3", -3},
      {"+7", 7},
      {" 42 ", 42},
      {"0x10", 16},
      {"0X1f", 31},
      {"-0x10", -16},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"0x7FFFFFFF", std::numeric_limits<int>::max()},
      {"2147483648", std::nullopt},
      {"0x80000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"0x", std::nullopt},
      {"1.5", std::nullopt},
      {"12abc", std::nullopt},
      {"0x1g", std::nullopt},
      {"-", std::nullopt},
      {"\u0663", std::nullopt},  // an Arabic-Indic three is no decimal text here
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIniInteger(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(IniFileDisk, ReadsTypedValuesFromTheFile) {
  SettingsFolder folder;
  // Each line tries a different conversion. "0x10" reads as 16, any number but 0 is true, so 5 is,
  // and "abc" is no number and therefore nullopt instead of false. The blanks around the name are
  // dropped on reading.
  folder.Write("[Zentrova]\nLeft=0x10\nShow=abc\nEnglish=5\nSound=0\nName=  Анна  \n");
  const IniFile file(folder.Path());
  EXPECT_EQ(file.ReadInteger("Zentrova", "Left"), 16);
  EXPECT_EQ(file.ReadBool("Zentrova", "Show"), std::nullopt);
  EXPECT_EQ(file.ReadBool("Zentrova", "English"), true);
  EXPECT_EQ(file.ReadBool("Zentrova", "Sound"), false);
  EXPECT_EQ(file.ReadString("Zentrova", "Name"), QStringLiteral("Анна"));
  EXPECT_EQ(file.ReadString("Zentrova", "Top"), std::nullopt);
}

TEST(IniFileDisk, MissingFileAndFoldersAreCreatedOnWrite) {
  SettingsFolder folder;
  IniFile file(folder.Path("config/zentrova/Zentrova.ini"));
  // Reading a file that does not exist is no error, and gives the same answer as a missing key.
  EXPECT_EQ(file.ReadString("Zentrova", "Left"), std::nullopt);
  file.WriteInteger("Zentrova", "Left", -12);
  file.WriteBool("Zentrova", "Show", false);
  file.WriteString("Zentrova", "Name", u"Анна");
  // The first write creates the folders, the file and the section; the next two add their keys
  // below in the order of the calls. Booleans are stored as 0 or 1.
  EXPECT_EQ(folder.Read("config/zentrova/Zentrova.ini"), Bytes("[Zentrova]\nLeft=-12\nShow=0\nName=Анна\n"));
  // The mask keeps Qt's owner, group and other bits and drops the user bits (0x0700), which
  // describe the current user's access. What remains must be mode 0700: a created folder is closed
  // to everybody else.
  EXPECT_EQ(QFileInfo(folder.QtPath("config")).permissions() & 0x7077,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(IniFileDisk, HandWrittenFileKeptByteForByte) {
  SettingsFolder folder;
  // "Left" also stands in [Window], ahead of the section meant, so a search that ignored sections
  // would change 999. The indented "left = 10" must keep its indent, its lower case and its
  // blanks.
  const QByteArray before =
      "; Zentrova settings, edited by hand\r\n"
      "[Window]\r\n"
      "Left=999\r\n"
      "\r\n"
      "[Zentrova]\r\n"
      "  left = 10\r\n"
      "# not a comment to the profile functions, just a line\r\n"
      "Name=Old\r\n"
      "\r\n"
      "[Other]\r\n"
      "Key=Value ; trailing\r\n";
  folder.Write(before);
  IniFile file(folder.Path());
  file.WriteInteger("Zentrova", "Left", 20);
  file.WriteString("Zentrova", "Name", u"New");
  file.WriteBool("Zentrova", "Sound", true);
  // Sound is new and lands directly under Name, ahead of the blank line that separates [Other].
  EXPECT_EQ(folder.Read(), Bytes("; Zentrova settings, edited by hand\r\n"
                                 "[Window]\r\n"
                                 "Left=999\r\n"
                                 "\r\n"
                                 "[Zentrova]\r\n"
                                 "  left = 20\r\n"
                                 "# not a comment to the profile functions, just a line\r\n"
                                 "Name=New\r\n"
                                 "Sound=1\r\n"
                                 "\r\n"
                                 "[Other]\r\n"
                                 "Key=Value ; trailing\r\n"));
  // Nothing else may remain beside the settings file, such as a temporary file used while writing.
  EXPECT_EQ(folder.Entries(), QStringList{"Zentrova.ini"});
}

TEST(IniFileDisk, MegabyteLineIsReadAndKept) {
  SettingsFolder folder;
  // Far longer than a usual line buffer. A reader that cut the line into pieces could lose the
  // section after it, and a write could shorten the line.
  const QByteArray line = "Blob=" + QByteArray(1024 * 1024, 'x') + "\n";
  folder.Write("[Other]\n" + line + "[Zentrova]\nLeft=3\n");
  IniFile file(folder.Path());
  EXPECT_EQ(file.ReadInteger("Zentrova", "Left"), 3);
  file.WriteInteger("Zentrova", "Left", 4);
  EXPECT_EQ(folder.Read(), "[Other]\n" + line + "[Zentrova]\nLeft=4\n");
}

TEST(IniFileDisk, TooLargeFileReadsAsEmptyAndIsNeverRewritten) {
  SettingsFolder folder;
  // These two lines are 18 bytes, so the file ends up 18 bytes above the limit. The key stands at
  // the very start, which shows that an oversized file is not read even in part.
  QByteArray big = "[Zentrova]\nLeft=3\n";
  big.append(QByteArray(IniFile::kMaxBytes, ';'));
  folder.Write(big);
  IniFile file(folder.Path());
  EXPECT_EQ(file.ReadInteger("Zentrova", "Left"), std::nullopt);
  // Since the file reads as empty, writing on that basis would replace all its content with a
  // single key. The write has to fail instead.
  EXPECT_THROW(file.WriteInteger("Zentrova", "Left", 4), SettingsError);
  EXPECT_EQ(folder.Read(), big);
}

TEST(IniFileDisk, WriteThatWouldOutgrowTheLimitFails) {
  SettingsFolder folder;
  IniFile file(folder.Path());
  file.WriteInteger("Zentrova", "Left", 1);
  // The value alone is as long as the limit, so with its key and header the result must exceed it.
  // The size is checked on the new content, and the file written before stays valid.
  EXPECT_THROW(file.WriteString("Zentrova", "Name", QString(IniFile::kMaxBytes, u'x')), SettingsError);
  EXPECT_EQ(folder.Read(), Bytes("[Zentrova]\nLeft=1\n"));
}

TEST(IniFileDisk, FolderInPlaceOfTheFile) {
  SettingsFolder folder;
  ASSERT_TRUE(QDir().mkdir(folder.QtPath()));
  IniFile file(folder.Path());
  EXPECT_EQ(file.ReadString("Zentrova", "Left"), std::nullopt);
  try {
    file.WriteInteger("Zentrova", "Left", 1);
    // Reached only when no exception came. The try block is used because the message is compared
    // too, which EXPECT_THROW cannot do.
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + folder.Path().string());
  }
  EXPECT_TRUE(QFileInfo(folder.QtPath()).isDir());
  EXPECT_EQ(folder.Entries(), QStringList{"Zentrova.ini"});
}

TEST(IniFileDisk, PipeInPlaceOfTheFileDoesNotBlock) {
  SettingsFolder folder;
  // Opening a named pipe for reading normally waits until somebody opens it for writing, and here
  // nobody does.
  ASSERT_EQ(mkfifo(folder.Path().c_str(), 0600), 0);
  // Reads on a thread of its own so that the wait below can run out. Without the async policy the
  // call might be deferred until get(), and wait_for would never report it ready.
  auto reading =
      std::async(std::launch::async, [&] { return IniFile(folder.Path()).ReadString("Zentrova", "Left"); });
  ASSERT_EQ(reading.wait_for(std::chrono::seconds(5)), std::future_status::ready)
      << "the reader blocks on a pipe";
  EXPECT_EQ(reading.get(), std::nullopt);
  IniFile file(folder.Path());
  EXPECT_THROW(file.WriteInteger("Zentrova", "Left", 1), SettingsError);
}

TEST(IniFileDisk, UnwritableLocationsFailWithTheFullPath) {
  SettingsFolder folder;
  // A plain file stands where the settings folder would have to be, so the folder can neither be
  // entered nor created.
  folder.Write("not a folder", "plain");
  IniFile file(folder.Path("plain/Zentrova.ini"));
  try {
    file.WriteInteger("Zentrova", "Left", 1);
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + folder.Path("plain/Zentrova.ini").string());
  }
  EXPECT_EQ(folder.Read("plain"), Bytes("not a folder"));
}

// Permissions bind an ordinary user only: both cases run as one, also when the suite runs as root.
TEST(IniFileDisk, ReadOnlyFolderIsLeftAsItWas) {
  SettingsFolder folder;
  testing::RunAsOrdinaryUser({folder.Root()}, [&] {
    ASSERT_TRUE(QDir().mkdir(folder.QtPath("ro")));
    const QByteArray before = "[Zentrova]\nLeft=1\n";
    folder.Write(before, "ro/Zentrova.ini");
    // Without write permission on the folder no file can be created in it or renamed into place,
    // although the settings file itself is still writable.
    QFile::setPermissions(folder.QtPath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    IniFile file(folder.Path("ro/Zentrova.ini"));
    EXPECT_THROW(file.WriteInteger("Zentrova", "Left", 2), SettingsError);
    // Write permission is given back because removing the folder's entries later needs it.
    QFile::setPermissions(folder.QtPath("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(folder.Read("ro/Zentrova.ini"), before);
    // Hidden entries are listed as well, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(folder.QtPath("ro")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Zentrova.ini"});
  });
}

TEST(IniFileDisk, ReadOnlyFileIsNotReplaced) {
  SettingsFolder folder;
  const QByteArray before = "[Zentrova]\nLeft=1\n";
  folder.Write(before);
  // Only the file is read-only here. Renaming a new file over it needs permission on the folder
  // and not on the file, so a write by replacement could succeed unless the file's own permission
  // is respected.
  QFile::setPermissions(folder.QtPath(), QFile::ReadOwner | QFile::ReadGroup);
  testing::RunAsOrdinaryUser({folder.Root()}, [&] {
    IniFile file(folder.Path());
    EXPECT_THROW(file.WriteInteger("Zentrova", "Left", 2), SettingsError);
    EXPECT_EQ(folder.Read(), before);
    EXPECT_EQ(folder.Entries(), QStringList{"Zentrova.ini"});
  });
}

TEST(IniFileDisk, PermissionsAndLinksSurviveAWrite) {
  SettingsFolder folder;
  folder.Write("[Zentrova]\nLeft=1\n", "real.ini");
  QFile::setPermissions(folder.QtPath("real.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  // The settings path is a link to real.ini. A write that replaced the path itself would turn the
  // link into a plain file and leave the old value in real.ini.
  ASSERT_TRUE(QFile::link(folder.QtPath("real.ini"), folder.QtPath()));
  IniFile file(folder.Path());
  file.WriteInteger("Zentrova", "Left", 2);
  EXPECT_TRUE(QFileInfo(folder.QtPath()).isSymLink());
  EXPECT_EQ(folder.Read("real.ini"), Bytes("[Zentrova]\nLeft=2\n"));
  // Still mode 0640, as set above: a file newly created during the write must not bring its own
  // default permissions along.
  EXPECT_EQ(QFileInfo(folder.QtPath("real.ini")).permissions() & 0x7077,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST(IniFileDisk, RelativePathIsMadeAbsolute) {
  const IniFile file("Zentrova.ini");
  EXPECT_TRUE(file.Path().is_absolute());
  EXPECT_EQ(file.Path().filename(), "Zentrova.ini");
}

TEST(IniFileDisk, LineBreaksCannotSmuggleKeysIn) {
  SettingsFolder folder;
  IniFile file(folder.Path());
  // Written as it is, this value would make two lines, and the second would be read back as a key
  // named Birth. A key with "=" in it would likewise be split at the wrong place, since the value
  // starts after the first one.
  EXPECT_THROW(file.WriteString("Zentrova", "Name", u"Ann\nBirth=01.01.2000"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("Zentrova", "Na=me", u"x"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("Zen]trova", "Name", u"x"), std::invalid_argument);
  // No file was created, so the names and the value are checked before anything on disk is
  // touched.
  EXPECT_EQ(folder.Entries(), QStringList{});
}

// The keys of one section in one pass: the first section of its name alone, every key line in order,
// duplicates, empty values and bytes that are no text included; comments and lines without "=" are none.
TEST(IniFileSectionKeys, ListsTheFirstSectionsKeyLines) {
  const QByteArray content = QByteArray(
      "Name=before any section\n[People]\r\n; Name1=comment\n Id1 = a \r\nName1=\xff\xfe\nName1=second\n"
      "no equals sign\nBirth1=\n[Zentrova]\nName=x\n[people]\nId2=later section\n");
  // The name matches [People] in spite of its case. The later [people] has the same name by that
  // rule and is left out, as is the Name line ahead of all sections.
  const std::vector<IniKey> keys = IniSectionKeys(content, "PEOPLE");
  // Id1, Name1 twice and Birth1. The count is asserted because the lines below index up to 3.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].name, "Id1");
  EXPECT_EQ(keys[0].value, "a");
  EXPECT_EQ(keys[1].value, "\xff\xfe");
  EXPECT_EQ(keys[2].value, "second");
  EXPECT_EQ(keys[3].name, "Birth1");
  EXPECT_EQ(keys[3].value, "");
  EXPECT_TRUE(IniSectionKeys(content, "Other").empty());
  EXPECT_EQ(IniValues(content).SectionKeys("Zentrova").size(), 1u);
}

// Several keys in one replacement: the same bytes as one write after another, all or none.
TEST(IniFileDisk, SeveralKeysAtOnceAsOneAfterAnother) {
  const QByteArray original = "; mine\r\n[People]\r\nName1=A\r\n\r\n[Zentrova]\r\nLeft=1\r\n";
  // Name1 comes twice, so the later "C" must win as it would with single writes. The value of
  // Name2 starts with "=" and holds ";", "[" and quotes, which must reach the file without quoting
  // or escaping.
  const std::vector<std::pair<QString, QString>> keys = {
      {"Name1", "Б"}, {"Id1", "x"}, {"Name2", "=;[\"q\""}, {"Name1", "C"}};
  SettingsFolder one_by_one;
  one_by_one.Write(original);
  IniFile single(one_by_one.Path());
  for (const auto& [key, value] : keys) single.WriteString("People", key, value);
  SettingsFolder at_once;
  at_once.Write(original);
  IniFile batch(at_once.Path());
  batch.WriteStrings("People", keys);
  EXPECT_EQ(at_once.Read(), one_by_one.Read());
  EXPECT_EQ(at_once.Read(),
            "; mine\r\n[People]\r\nName1=C\r\nId1=x\r\nName2==;[\"q\"\r\n\r\n[Zentrova]\r\nLeft=1\r\n");

  // A key that the file cannot keep, even the last one: nothing at all is written.
  EXPECT_THROW(batch.WriteStrings("People", {{"Name3", "ok"}, {"Name4", "two\nlines"}}),
               std::invalid_argument);
  // The valid Name3 comes first in the list, so its absence afterwards shows that the whole list
  // is checked before the file is changed.
  EXPECT_THROW(batch.WriteStrings("People", {{"Name3", "ok"}, {"Na=me", "x"}}), std::invalid_argument);
  EXPECT_EQ(at_once.Read(), one_by_one.Read());
}

}  // namespace
}  // namespace zentrova::app
