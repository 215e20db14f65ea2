/*
 * Tests how the screen saver's password setting is read from its key store file, how component
 * libraries are found and loaded, and how the cursor's show count works. The key store tests steer
 * the code through environment variables: they point these at a temporary folder, put bytes or odd
 * file types at the path the code itself reports, and compare the state and value read back. The
 * main rule under test is that doubt asks for the password, so an unreadable or unparsable store
 * must not pass for an absent one. The environment, the current directory and the cursor count
 * belong to the whole process, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCursor>
#include <QGuiApplication>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/saver/saver_services.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/test_files.h"

namespace zentrova::platform {
namespace {

// Must be an absolute path: the tests below expect it back unchanged from ComponentFolders, which
// gives nothing for a relative folder.
const std::filesystem::path kFakeFolder = ZENTROVA_FAKE_COMPONENT_DIR;

// Points XDG_CONFIG_HOME and HOME at a fresh folder for one test.
class KeyStoreTest : public ::testing::Test {
 protected:
  // The two variables get different folders, so a path shows which of them was used. Neither
  // folder is created here; tests that need one make it. Setting both again before each test also
  // replaces what an earlier test unset or changed.
  void SetUp() override {
    root_ = dir_.path();
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
  }
  // Truncation keeps bytes of a longer earlier case out of the next one, and binary mode leaves
  // line ends and NUL bytes as given. The stream is a temporary, so the file is flushed and closed
  // before the call returns.
  void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  zentrova::testing::TempFolder dir_;
  std::filesystem::path root_;
};

using State = PasswordSetting::State;

// For failure messages: the state as its enum number, a slash, then the value, so state number 2
// with value -3 prints as 2/-3.
std::string Describe(const PasswordSetting& s) {
  return std::to_string(static_cast<int>(s.state)) + "/" + std::to_string(s.value);
}

TEST_F(KeyStoreTest, AbsentByDefault) {
  EXPECT_EQ(ScreenSaverKeyStorePath(), root_ / "config" / "zentrova" / "desktop.keys");
  // Not even the config folder exists at this point, and that still counts as absent, not as
  // unreadable.
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kAbsent);
}

TEST_F(KeyStoreTest, ReadsTheValueAsAnyWriterSpellsIt) {
  struct Case {
    const char* name;
    std::string text;
    State state;
    std::int32_t value;
  };
  // Numbers must fit a signed 32-bit value, in decimal or hex. 2147483647 is the largest;
  // 2147483648 and 0x80000000 must be refused and not wrapped to a negative number, because a
  // value of zero or less means that no password is asked for. A line commented out as a whole
  // leaves the setting absent, while a name followed by nothing but a comment is a setting that
  // cannot be parsed.
  const Case cases[] = {
      {"Plain", "ScreenSaveUsePassword=1\n", State::kValue, 1},
      {"OtherKeysAndSpaces", "Other=5\n  ScreenSaveUsePassword = -3 \n", State::kValue, -3},
      {"NoFinalNewline", "ScreenSaveUsePassword=0", State::kValue, 0},
      {"Largest", "ScreenSaveUsePassword=2147483647", State::kValue, 2147483647},
      {"BomAndCrlf", "\xEF\xBB\xBFScreenSaveUsePassword=1\r\n", State::kValue, 1},
      {"Hex", "ScreenSaveUsePassword=0x1\n", State::kValue, 1},
      {"HexUpper", "ScreenSaveUsePassword=0X7FFFFFFF\n", State::kValue, 2147483647},
      {"SemicolonComment", "ScreenSaveUsePassword = 1 ; on\n", State::kValue, 1},
      {"HashComment", "ScreenSaveUsePassword=1# on\n", State::kValue, 1},
      {"CommentLinesAndSection", "; keys\n# more\n[Desktop]\nScreenSaveUsePassword=2\n", State::kValue, 2},
      {"CommentedOutLine", ";ScreenSaveUsePassword=1\n", State::kAbsent, 0},
      {"LetterCase", "screensaveusepassword=1\r\n", State::kValue, 1},
      {"Tabs", "\tScreenSaveUsePassword\t=\t1\t\n", State::kValue, 1},
      {"FirstLineCounts", "ScreenSaveUsePassword=1\nScreenSaveUsePassword=0\n", State::kValue, 1},
      {"BeyondFourBytes", "ScreenSaveUsePassword=2147483648", State::kUnparsable, 0},
      {"HexBeyondFourBytes", "ScreenSaveUsePassword=0x80000000", State::kUnparsable, 0},
      {"Word", "ScreenSaveUsePassword=yes", State::kUnparsable, 0},
      {"Empty", "ScreenSaveUsePassword=", State::kUnparsable, 0},
      {"OnlyComment", "ScreenSaveUsePassword= ; on", State::kUnparsable, 0},
      {"TwoNumbers", "ScreenSaveUsePassword=1 0", State::kUnparsable, 0},
      {"BareHexPrefix", "ScreenSaveUsePassword=0x", State::kUnparsable, 0},
      {"OtherName", "ScreenSaveUsePasswordX=1", State::kAbsent, 0},
      {"EmptyFile", "", State::kAbsent, 0},
  };
  for (const Case& c : cases) {
    Write(ScreenSaverKeyStorePath(), c.text);
    const PasswordSetting read = ReadScreenSaveUsePassword();
    EXPECT_EQ(read.state, c.state) << c.name << " " << Describe(read);
    // For the other states the 0 in the table is a filler and is not compared.
    if (c.state == State::kValue) {
      EXPECT_EQ(read.value, c.value) << c.name;
    }
  }
}

using namespace std::string_literals;

// `lines` joined by `end`, each line ended.
std::string Lines(const std::vector<std::string>& lines, std::string_view end) {
  std::string text;
  // The view is turned into a string first because there is no operator+ for a string and a
  // string_view before C++26.
  for (const std::string& line : lines) text += line + std::string(end);
  return text;
}

// `text` (ASCII) as UTF-16 of either byte order, after its byte order mark.
std::string Utf16(std::string_view text, bool little_endian) {
  // The mark's two bytes tell the order: FF FE for little endian, FE FF for big endian. Cases that
  // need text without a mark drop them with substr(2).
  std::string out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : text) {
    // The braces make a string of exactly these two characters; parentheses would choose the
    // constructor that takes a count and a character. The digit 1 (0x31) becomes 31 00 in little
    // endian and 00 31 in big endian.
    out += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

// Only a file the reader wholly understands may say "no password": each of these bytes either is read
// as written, or asks for the password as not understood. The value's line alone never decides it.
TEST_F(KeyStoreTest, AFileNotWhollyUnderstoodAsksForThePassword) {
  struct Case {
    std::string name;
    std::string bytes;
    State state;
    std::int32_t value;
  };
  // Most refused rows contain a line that says 0 or hide one that says 1, so a reader that skips
  // what it does not understand would wrongly drop the password. The UTF-32 mark starts with the
  // same FF FE as UTF-16 and must not be taken for it. Literals with a NUL inside need the s
  // suffix, since a plain literal would end at the first NUL when made into a string. The list is
  // a vector because the loop below adds to it.
  std::vector<Case> cases = {
      // Encodings: told once from the start of the file.
      {"Utf16LittleEndian", Utf16("ScreenSaveUsePassword=1\r\n", true), State::kValue, 1},
      {"Utf16LittleEndianOff", Utf16("[Desktop]\r\nScreenSaveUsePassword=0\r\n", true), State::kValue, 0},
      {"Utf16BigEndian", Utf16("ScreenSaveUsePassword=1\n", false), State::kValue, 1},
      {"Utf16WithoutMark", Utf16("ScreenSaveUsePassword=0\r\n", true).substr(2), State::kUnparsable, 0},
      {"Utf16OddLength", Utf16("ScreenSaveUsePassword=0\n", true) + "x", State::kUnparsable, 0},
      {"Utf16LoneSurrogate", "\xFF\xFE\x00\xD8"s + Utf16("ScreenSaveUsePassword=0", true).substr(2),
       State::kUnparsable, 0},
      {"Utf32Mark", "\xFF\xFE\0\0"s + "S\0\0\0"s, State::kUnparsable, 0},
      {"NotUtf8", "Wallpaper=\xC3\x28\nScreenSaveUsePassword=0\n", State::kUnparsable, 0},
      {"Latin1", "Wallpaper=caf\xE9\nScreenSaveUsePassword=0\n", State::kUnparsable, 0},
      {"Utf8Text", "Wallpaper=/home/\xD0\xAE\xD1\x80\xD0\xB8\xD0\xB9.png\nScreenSaveUsePassword=0\n",
       State::kValue, 0},
      {"MarkOnly", "\xEF\xBB\xBF", State::kAbsent, 0},
      {"TwoMarks", "\xEF\xBB\xBF\xEF\xBB\xBFScreenSaveUsePassword=0\n", State::kUnparsable, 0},
      // Control characters, and characters that some editors show as line ends.
      {"Nuls", std::string(24, '\0'), State::kUnparsable, 0},
      {"NulAfterValue", "ScreenSaveUsePassword=0\0"s, State::kUnparsable, 0},
      {"NulInComment", "; \0\nScreenSaveUsePassword=0\n"s, State::kUnparsable, 0},
      {"FormFeed", "x=0\fScreenSaveUsePassword=1\n", State::kUnparsable, 0},
      {"NextLine", "x=0\xC2\x85ScreenSaveUsePassword=1\n", State::kUnparsable, 0},
      {"LineSeparator", "x=0\xE2\x80\xA8ScreenSaveUsePassword=1\n", State::kUnparsable, 0},
      // Lines that are no blank line, comment, section or name=value.
      {"NameCutShort", "ScreenSaveUsePass", State::kUnparsable, 0},
      {"NoEquals", "ScreenSaveUsePassword", State::kUnparsable, 0},
      {"NoEqualsAfterTheValue", "ScreenSaveUsePassword=0\nScreenSaveUsePassword\n", State::kUnparsable, 0},
      {"NoName", "=0\n", State::kUnparsable, 0},
      {"UnclosedSection", "[Desktop\nScreenSaveUsePassword=0\n", State::kUnparsable, 0},
      {"TextAfterSection", "[Desktop] ScreenSaveUsePassword=1\n", State::kUnparsable, 0},
      {"SectionAndComment", "[Desktop] ; keys\nScreenSaveUsePassword=0\n", State::kValue, 0},
      {"RegistryExport",
       Utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
             "\"ScreenSaveUsePassword\"=dword:00000001\r\n",
             true),
       State::kUnparsable, 0},
      // Names that are not the value's name but look like it.
      {"NoBreakSpaceBeforeName", "\xC2\xA0ScreenSaveUsePassword=1\n", State::kUnparsable, 0},
      {"CyrillicLetters", "Scr\xD0\xB5\xD0\xB5nSaveUsePassword=1\n", State::kUnparsable, 0},
      {"QuotedName", "\"ScreenSaveUsePassword\"=1\n", State::kUnparsable, 0},
      {"SpacedName", "Screen Save Use Password=1\n", State::kUnparsable, 0},
      {"UnderscoredName", "screen_save_use_password=1\n", State::kUnparsable, 0},
      {"AnotherName", "ScreenSaveActive=1\nScreenSaveUsePass=1\n", State::kAbsent, 0},
  };
  // Every line end form, alone and mixed, reads the same.
  const std::vector<std::string> lines = {"; keys", "[Desktop]", "", "Other = 5",
                                          "ScreenSaveUsePassword = 3"};
  // The first element is spelled as a std::pair so that the type of the list can be deduced; the
  // braces after it then convert to that type.
  for (const auto& [end_name, end] : {std::pair{"Lf", "\n"}, {"CrLf", "\r\n"}, {"Cr", "\r"}}) {
    cases.push_back({std::string("LineEnds") + end_name, Lines(lines, end), State::kValue, 3});
    cases.push_back(
        {std::string("LineEndsAfterMark") + end_name, "\xEF\xBB\xBF" + Lines(lines, end), State::kValue, 3});
    cases.push_back(
        {std::string("Off") + end_name, Lines({"x=0", "ScreenSaveUsePassword=0"}, end), State::kValue, 0});
    cases.push_back({std::string("OnAfterOthers") + end_name, Lines({"x=0", "ScreenSaveUsePassword=1"}, end),
                     State::kValue, 1});
    // The last line has a line end but no equals sign, so it is refused as damaged. The
    // AnotherName case has the same short name with =1 after it, which is a valid line for some
    // other key and leaves the setting absent.
    cases.push_back({std::string("CutShort") + end_name, Lines({"x=0", "ScreenSaveUsePass"}, end),
                     State::kUnparsable, 0});
    cases.push_back({std::string("Utf16") + end_name, Utf16(Lines(lines, end), true), State::kValue, 3});
  }
  // One file with CR, CRLF and LF, and a CR at the very end. CRLF has to count as one line end,
  // and a lone CR must split a=1 from b=2.
  cases.push_back({"MixedLineEnds", "a=1\rb=2\r\nScreenSaveUsePassword=4\nc=3\r", State::kValue, 4});
  for (const Case& c : cases) {
    Write(ScreenSaverKeyStorePath(), c.bytes);
    const PasswordSetting read = ReadScreenSaveUsePassword();
    EXPECT_EQ(read.state, c.state) << c.name << " " << Describe(read);
    if (c.state == State::kValue) {
      EXPECT_EQ(read.value, c.value) << c.name;
    }
    // No password is asked for in two cases: the setting is absent, or it was read and is zero or
    // less. So a value of 3 asks, 0 does not, and an unparsable file asks although its row also
    // carries a 0.
    EXPECT_EQ(read.AsksForPassword(),
              c.state != State::kAbsent && !(c.state == State::kValue && c.value <= 0))
        << c.name;
  }
}

// "No key store" needs nothing at the path with the way to it open: a folder this user cannot search, or
// a link to nothing in place of a folder, may hide a key store, so it is unreadable. Run by an ordinary
// user, since permissions do not bind root.
TEST_F(KeyStoreTest, AKeyStoreIsAbsentOnlyWhenTheWayToItIsOpen) {
  struct Case {
    const char* name;
    // Builds one layout below the folder given as XDG_CONFIG_HOME. It runs as the ordinary user,
    // who therefore owns what it creates and is bound by the modes it sets.
    std::function<void(const std::filesystem::path& config)> make;
    State state;
  };
  const Case cases[] = {
      {"NoConfigFolder", [](const std::filesystem::path&) {}, State::kAbsent},
      {"EmptyFolder",
       [](const std::filesystem::path& config) { std::filesystem::create_directories(config / "zentrova"); },
       State::kAbsent},
      {"SearchOnlyFolder",
       [](const std::filesystem::path& config) {
         std::filesystem::create_directories(config / "zentrova");
         // Mode 0100 lets the owner look up a name but not list the folder. A lookup is enough to
         // learn that the file is missing, so the answer is absent.
         chmod((config / "zentrova").c_str(), 0100);
       },
       State::kAbsent},
      {"ClosedFolder",
       [](const std::filesystem::path& config) {
         std::filesystem::create_directories(config / "zentrova");
         // The file has to be written before the folder is closed. It holds a 1, so reporting it
         // as absent would drop a password that is switched on.
         std::ofstream(config / "zentrova" / "desktop.keys") << "ScreenSaveUsePassword=1\n";
         chmod((config / "zentrova").c_str(), 0);
       },
       State::kUnreadable},
      {"ClosedFolderAbove",
       [](const std::filesystem::path& config) {
         std::filesystem::create_directories(config);
         // Nothing exists below this folder, but with search permission gone the reader cannot
         // know that.
         chmod(config.c_str(), 0);
       },
       State::kUnreadable},
      {"LinkToNothingForTheFolder",
       [](const std::filesystem::path& config) {
         std::filesystem::create_directories(config);
         // The target is not created, so a lookup through the link fails with the same error as a
         // missing folder. The reader must look at the link itself to tell the two apart.
         std::filesystem::create_directory_symlink(config / "unmounted", config / "zentrova");
       },
       State::kUnreadable},
      {"LinkToNothingForTheConfigFolder",
       [](const std::filesystem::path& config) {
         // Here the config folder itself is the dangling link, one level higher than in the case
         // before.
         std::filesystem::create_directory_symlink(config.parent_path() / "unmounted", config);
       },
       State::kUnreadable},
      {"FileInPlaceOfTheFolder",
       [](const std::filesystem::path& config) {
         std::filesystem::create_directories(config);
         // A lookup below a regular file fails with "not a directory", which must not be taken for
         // a missing key store.
         std::ofstream(config / "zentrova") << "x";
       },
       State::kUnreadable},
  };
  for (const Case& c : cases) {
    // The layouts exclude each other, with the same path being a folder, a link or a file in turn,
    // so every case starts in a new folder.
    zentrova::testing::TempFolder folder;
    const std::filesystem::path config = folder / "config";
    zentrova::testing::RunAsOrdinaryUser({folder.path()}, [&] {
      setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      c.make(config);
      const PasswordSetting read = ReadScreenSaveUsePassword();
      EXPECT_EQ(read.state, c.state) << c.name << " " << Describe(read);
      // Open everything again so that the folder can be removed.
      chmod(config.c_str(), 0700);
      // The config folder had to be opened first, as this lookup passes through it. For a dangling
      // link or a plain file is_directory gives false, and the mode is left alone.
      if (std::filesystem::is_directory(config / "zentrova")) chmod((config / "zentrova").c_str(), 0700);
    });
  }
}

// Without HOME and XDG_CONFIG_HOME (a saver started from a stripped environment) the key store lies in the
// home folder that the password database names; with no home folder known at all it cannot be found,
// and the password is asked for.
TEST_F(KeyStoreTest, WithoutHomeThePasswordDatabaseNamesTheHomeFolder) {
  // SetUp has set both variables, so they are removed here to reach the fallback to the password
  // database.
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  const passwd* me = getpwuid(geteuid());
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(ScreenSaverKeyStorePath(),
            std::filesystem::path(me->pw_dir) / ".config" / "zentrova" / "desktop.keys");

  // An unset HOME leads to the password database, but a HOME that is set and relative does not:
  // the path comes back empty.
  setenv("HOME", "relative/home", 1);
  EXPECT_EQ(ScreenSaverKeyStorePath(), std::filesystem::path()) << "a home folder that is not absolute";
  // An empty path must read as unreadable and not as absent, or a broken environment would switch
  // the password off.
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable);

  // Run as root, the ordinary user is one that has no account, so no home folder either.
  const bool no_account = geteuid() == 0;
  // Whether the test runs as root is determined before this call and captured, because the user id
  // inside the block may be a different one.
  zentrova::testing::RunAsOrdinaryUser({}, [no_account] {
    unsetenv("XDG_CONFIG_HOME");
    // HOME still holds the relative path from above, which would give an empty path for another
    // reason than the missing account.
    unsetenv("HOME");
    const passwd* entry = getpwuid(geteuid());
    if (no_account) {
      // A fatal failure in here returns from the lambda alone, not from the test.
      ASSERT_EQ(entry, nullptr) << "the throw-away user has an account";
      EXPECT_EQ(ScreenSaverKeyStorePath(), std::filesystem::path());
      EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable);
      EXPECT_TRUE(ReadScreenSaveUsePassword().AsksForPassword());
    } else {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(ScreenSaverKeyStorePath(),
                std::filesystem::path(entry->pw_dir) / ".config" / "zentrova" / "desktop.keys");
    }
  });
}

// A key store that is no small regular file is unreadable, at once: never a hang, never "no password".
TEST_F(KeyStoreTest, UnusableKeyStoresAreUnreadable) {
  // Each kind of obstacle takes its turn at this one path, so the previous one has to be removed
  // before the next is made.
  const std::filesystem::path file = ScreenSaverKeyStorePath();
  std::filesystem::create_directories(file.parent_path());
  // The pipe has no writer: a reader that opened it in blocking mode would hang here and not
  // return a state.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable) << "pipe";
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable) << "folder";
  std::filesystem::remove(file);
  // The first line is 24 bytes long, so the file exceeds the limit by 24. That line says 0:
  // reading just the allowed part would give "no password" for a file that was not read to its
  // end.
  Write(file, "ScreenSaveUsePassword=0\n" + std::string(kMaxKeyStoreBytes, ' '));
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable) << "too large";
  std::filesystem::remove(file);
  // With the folder open, a dangling link at the file's own place is still unreadable, since an
  // entry exists there, unlike a name that is simply missing.
  std::filesystem::create_symlink(root_ / "nowhere", file);
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable) << "dangling link";
}

TEST_F(KeyStoreTest, RelativeConfigHomeFallsBackToTheHomeFolder) {
  // A relative XDG_CONFIG_HOME is ignored as if unset, and the path is built from .config in HOME.
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(ScreenSaverKeyStorePath(), root_ / "home" / ".config" / "zentrova" / "desktop.keys");
  Write(root_ / "home" / ".config" / "zentrova" / "desktop.keys", "ScreenSaveUsePassword=7\n");
  // Reading the 7 back shows that the reader goes to the same fallback path and not just that the
  // path is reported.
  EXPECT_EQ(ReadScreenSaveUsePassword().value, 7);
}

TEST(ComponentLibraryTest, LoadsFromTheProgramFolderAndFindsEntries) {
  const auto library = ComponentLibrary::Load("PASSWORD.CPL", kFakeFolder);
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library->Find("VerifyScreenSavePwd"), nullptr);
  // An unknown entry gives null and leaves it to the caller to check before calling.
  EXPECT_EQ(library->Find("NoSuchEntry"), nullptr);
}

TEST(ComponentLibraryTest, NeverSearchesTheCurrentDirectoryOrRelativeFolders) {
  const std::filesystem::path before = std::filesystem::current_path();
  // The current directory now holds the component, so any relative lookup would find it and make
  // the expectations below fail.
  std::filesystem::current_path(kFakeFolder);
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", "/nonexistent/folder"), nullptr);
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", "."), nullptr);
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", ""), nullptr);
  // The current directory is shared by the whole process, so it is put back for the tests that
  // follow. The checks above are EXPECT and not ASSERT, so a failed one does not skip this line.
  std::filesystem::current_path(before);
}

// Components come from the program's own folder alone: a build or a copied program folder never
// reaches an installed copy's component, whatever the machine has installed.
TEST(ComponentLibraryTest, OnlyTheProgramsOwnFolderIsSearched) {
  // One absolute folder gives a list of exactly that folder; a relative or empty one gives an
  // empty list, so there is nowhere to load from.
  EXPECT_EQ(ComponentFolders(kFakeFolder), std::vector<std::filesystem::path>{kFakeFolder});
  EXPECT_TRUE(ComponentFolders("relative/folder").empty());
  EXPECT_TRUE(ComponentFolders("").empty());
  const zentrova::testing::TempFolder empty;
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", empty.path()), nullptr);
}

TEST(ComponentLibraryTest, RefusesNamesThatLeaveTheFolder) {
  const std::filesystem::path sub = kFakeFolder / "sub";
  // The folder must exist, or "../PASSWORD.CPL" would fail just because the path does not resolve.
  // With it in place the name does lead to the component, and the refusal comes from the name
  // check.
  std::filesystem::create_directories(sub);
  EXPECT_EQ(ComponentLibrary::Load("../PASSWORD.CPL", sub), nullptr);
  // Joining a folder with an absolute name yields the name alone, so without a check this would
  // load the component although the folder does not exist.
  EXPECT_EQ(ComponentLibrary::Load((kFakeFolder / "PASSWORD.CPL").string(), "/nonexistent"), nullptr);
  EXPECT_EQ(ComponentLibrary::Load("", kFakeFolder), nullptr);
}

TEST(ExecutableFolderTest, IsTheFolderOfThisTestProgram) {
  const std::filesystem::path folder = ExecutableFolder();
  EXPECT_TRUE(folder.is_absolute());
  // The name must match the test program's name in the build; it is how the folder is recognised
  // as the right one.
  EXPECT_TRUE(std::filesystem::exists(folder / "platform_saver_services_test"));
}

TEST(ShowCursorTest, BlanksTheCursorOnlyWhileTheCountIsNegative) {
  // QGuiApplication takes argc by reference and uses argv for as long as it lives, so both are
  // declared before it and outlive it.
  int argc = 1;
  char name[] = "platform_saver_services_test";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  // The checks below read the override cursor as the sign of blanking, so none may be set
  // beforehand.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // The count starts at 0 and each call returns the new count. The sequence here is -1, -2, -1, 0,
  // 1, 0, with the cursor blank for the first three.
  EXPECT_EQ(ShowCursor(false), -1);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  EXPECT_EQ(ShowCursor(false), -2);
  EXPECT_EQ(ShowCursor(true), -1);
  // Two hides need two shows: at -1 the cursor is still blanked.
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ShowCursor(true), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ShowCursor(true), 1);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The extra show raised the count to 1, so this hide just brings it back to 0 and the cursor
  // stays visible.
  EXPECT_EQ(ShowCursor(false), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zentrova::platform
