#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "tests/support/test_files.h"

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

}  // namespace
}  // namespace zentrova::platform
