#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "tests/support/test_files.h"

// Every fsync of this test program passes through here (the library under test is linked in statically),
// so a test can tell whether a folder was flushed.
namespace {
std::vector<std::pair<dev_t, ino_t>> g_synced_folders;
}

extern "C" int fsync(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) g_synced_folders.emplace_back(info.st_dev, info.st_ino);
  using Real = int (*)(int);
  static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
  return real != nullptr ? real(fd) : 0;
}

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<zentrova::testing::TempFolder>();
    root_ = folder_->path();
  }
  void TearDown() override { folder_.reset(); }

  void Write(const fs::path& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(root_), {}));
  }

  std::unique_ptr<zentrova::testing::TempFolder> folder_;
  fs::path root_;
};

TEST_F(FileReplace, ReadsOnlySmallRegularFiles) {
  Write(root_ / "four", "abcd");
  Write(root_ / "five", "abcde");
  fs::create_directory(root_ / "folder");
  ASSERT_EQ(mkfifo((root_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink(root_ / "gone", root_ / "dangling");
  fs::create_symlink(root_ / "four", root_ / "link");
  const struct {
    const char* name;
    SmallFile::State state;
    const char* bytes;
  } cases[] = {
      {"missing", SmallFile::State::kMissing, ""}, {"four", SmallFile::State::kRead, "abcd"},
      {"five", SmallFile::State::kUnusable, ""},   {"folder", SmallFile::State::kUnusable, ""},
      {"pipe", SmallFile::State::kUnusable, ""},   {"dangling", SmallFile::State::kUnusable, ""},
      {"link", SmallFile::State::kRead, "abcd"},
  };
  for (const auto& c : cases) {
    const SmallFile file = ReadSmallFile(root_ / c.name, 4);
    EXPECT_EQ(file.state, c.state) << c.name;
    EXPECT_EQ(file.bytes, c.bytes) << c.name;
  }
}

TEST_F(FileReplace, NewFileFollowsTheUmask) {
  const mode_t old = umask(027);
  const bool ok = ReplaceFile(root_ / "new.ini", "x=1\n");
  umask(old);
  ASSERT_TRUE(ok);
  struct stat info {};
  ASSERT_EQ(stat((root_ / "new.ini").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(Read(root_ / "new.ini"), "x=1\n");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplace, RefusesWhatIsNoRegularFile) {
  fs::create_directory(root_ / "folder");
  fs::create_symlink(root_ / "gone", root_ / "dangling");
  EXPECT_FALSE(ReplaceFile(root_ / "folder", "x"));
  EXPECT_FALSE(ReplaceFile(root_ / "dangling", "x"));
  EXPECT_FALSE(fs::exists(root_ / "gone"));
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(FileReplace, MakesOwnerOnlyFolders) {
  ASSERT_TRUE(MakeFolders(root_ / "a" / "b"));
  for (const fs::path& p : {root_ / "a", root_ / "a" / "b"}) {
    struct stat info {};
    ASSERT_EQ(stat(p.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << p;
  }
  EXPECT_TRUE(MakeFolders(root_ / "a"));
  Write(root_ / "file", "x");
  EXPECT_FALSE(MakeFolders(root_ / "file" / "below"));
  EXPECT_FALSE(MakeFolders(root_ / "file"));
}

// A file without any write permission stays as it is, whoever writes: root as well as an ordinary user.
TEST_F(FileReplace, ReadOnlyFilesAreRefusedEvenForRoot) {
  Write(root_ / "ro.ini", "kept");
  fs::permissions(root_ / "ro.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int error = 0;
  EXPECT_FALSE(ReplaceFile(root_ / "ro.ini", "changed", &error));
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(Read(root_ / "ro.ini"), "kept");
  EXPECT_FALSE(WritableFile(root_ / "ro.ini"));
  EXPECT_EQ(Entries(), 1u);  // no temporary file left
  // Through a link the target counts.
  fs::create_symlink(root_ / "ro.ini", root_ / "link.ini");
  EXPECT_FALSE(ReplaceFile(root_ / "link.ini", "changed"));
  EXPECT_EQ(Read(root_ / "ro.ini"), "kept");
  // Writable again, it is replaced.
  fs::permissions(root_ / "ro.ini", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(ReplaceFile(root_ / "ro.ini", "changed"));
  EXPECT_EQ(Read(root_ / "ro.ini"), "changed");
}

// After the rename the folder is flushed too, so that a power loss cannot lose a finished write; so is
// the folder of a file saved under a new name.
TEST_F(FileReplace, TheFolderIsFlushedAfterTheRename) {
  struct stat folder {};
  ASSERT_EQ(::stat(root_.c_str(), &folder), 0);
  const auto synced = [&] {
    for (const auto& [dev, ino] : g_synced_folders)
      if (dev == folder.st_dev && ino == folder.st_ino) return true;
    return false;
  };
  g_synced_folders.clear();
  ASSERT_TRUE(ReplaceFile(root_ / "a.ini", "x=1\n"));
  EXPECT_TRUE(synced()) << "ReplaceFile";
  g_synced_folders.clear();
  SaveUnderNewName(root_, [](int attempt) { return "new" + std::to_string(attempt) + ".ics"; }, "data");
  EXPECT_TRUE(synced()) << "SaveUnderNewName";
}

// Temporary files that killed writes left behind are removed by the next write of the same file; a
// recent one, one of a running process, and files of other names stay.
TEST_F(FileReplace, StaleTemporaryFilesAreRemoved) {
  const auto old_file = [&](const std::string& name) {
    Write(root_ / name, "half");
    fs::last_write_time(root_ / name, fs::file_time_type::clock::now() - std::chrono::hours(2));
  };
  old_file(".Zentrova.ini.999999999.3.123456");          // of a process that is gone
  old_file(".Zentrova.ini." + std::to_string(getppid()) + ".0.1");  // its process still runs
  old_file(".Zentrova.ini.bak");                            // not our pattern
  old_file(".Other.ini.999999999.0.1");                     // another file's
  Write(root_ / ".Zentrova.ini.999999998.0.1", "now");      // changed after this process started
  old_file(".new.999999999.0.5");                           // of an export
  RemoveStaleTemporaries(root_ / "Zentrova.ini");
  EXPECT_FALSE(fs::exists(root_ / ".Zentrova.ini.999999999.3.123456"));
  EXPECT_TRUE(fs::exists(root_ / (".Zentrova.ini." + std::to_string(getppid()) + ".0.1")));
  EXPECT_TRUE(fs::exists(root_ / ".Zentrova.ini.bak"));
  EXPECT_TRUE(fs::exists(root_ / ".Other.ini.999999999.0.1"));
  EXPECT_TRUE(fs::exists(root_ / ".Zentrova.ini.999999998.0.1"));
  ASSERT_TRUE(ReplaceFile(root_ / "Other.ini", "x"));
  EXPECT_FALSE(fs::exists(root_ / ".Other.ini.999999999.0.1"));
  SaveUnderNewName(root_, [](int) { return std::string("cal.ics"); }, "data");
  EXPECT_FALSE(fs::exists(root_ / ".new.999999999.0.5"));
}

}  // namespace
}  // namespace zentrova::platform
