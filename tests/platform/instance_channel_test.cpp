// One running copy per user, at the channel: where the socket lies and which folders are trusted; a later
// start asking the first and the first answering; and the ways a start must not be fooled or hang: a file
// that is no socket, a listener that never answers, a caller that says something else.
#include "platform/instance_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <future>

#include "platform/posix_descriptor.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/test_files.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

fs::path Folder(const fs::path& path, mode_t mode) {
  fs::create_directories(path);
  ::chmod(path.c_str(), mode);
  return path;
}

// Waits for a caller on the first instance's handle, as the event loop does.
bool CallerArrives(const InstanceChannel& first) {
  pollfd ready{static_cast<int>(first.WaitHandle()), POLLIN, 0};
  return ::poll(&ready, 1, 5000) == 1;
}

// A raw client of the socket, as a foreign or broken program would be.
int Connect(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  return fd;
}

TEST(InstanceSocketPath, ThePrivateRuntimeFolderElseAFolderOfTheUsersOwnElseNone) {
  testing::TempFolder work;
  const uid_t me = ::getuid();
  const fs::path runtime = Folder(work / "run", 0700);
  const fs::path open_runtime = Folder(work / "open-run", 0755);
  const fs::path temp = Folder(work / "tmp", 01777);
  const fs::path mine = temp / ("zentrova-" + std::to_string(me));
  EXPECT_EQ(InstanceSocketPath(runtime, temp, me), runtime / "zentrova.instance");
  EXPECT_EQ(InstanceSocketPath(open_runtime, temp, me), mine / "instance")
      << "a runtime folder others may enter is not trusted";
  EXPECT_EQ(InstanceSocketPath("", temp, me), mine / "instance");
  EXPECT_EQ(InstanceSocketPath("relative", "relative", me), fs::path());
  struct stat made {};
  ASSERT_EQ(::lstat(mine.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u) << "made for the user alone";

  // Somebody else's folder under the shared temporary folder, or one open to others, is never used.
  const testing::OrdinaryUser other = testing::ThrowAwayUser();
  Folder(temp / ("zentrova-" + std::to_string(other.uid)), 0700);  // made by this user for the other's name
  EXPECT_EQ(InstanceSocketPath("", temp, other.uid), fs::path()) << "not the user's own folder";
  const fs::path wide = Folder(temp / ("zentrova-" + std::to_string(me + 1)), 0777);
  ASSERT_EQ(::chmod(wide.c_str(), 0777), 0);
  EXPECT_EQ(InstanceSocketPath("", temp, me + 1), fs::path());
}

TEST(InstanceChannel, ALaterStartAsksTheFirstWhichAnswersAndStaysTheOne) {
  testing::TempFolder work;
  const fs::path place = work / "instance";
  const auto first = MakeInstanceChannel(place);
  ASSERT_EQ(first->ClaimInstance(), InstanceChannel::Claim::kFirst);
  struct stat info {};
  ASSERT_EQ(::lstat(place.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 077, 0u) << "closed to others";
  EXPECT_FALSE(first->AnswerCallers()) << "nobody asked yet";

  for (int start = 0; start < 2; ++start) {
    auto later =
        std::async(std::launch::async, [&place] { return MakeInstanceChannel(place)->ClaimInstance(); });
    ASSERT_TRUE(CallerArrives(*first));
    EXPECT_TRUE(first->AnswerCallers()) << "start " << start;
    EXPECT_EQ(later.get(), InstanceChannel::Claim::kOtherShown) << "start " << start;
  }
}

TEST(InstanceChannel, TheSocketGoesWithTheFirstAndAStaleOneIsReplaced) {
  testing::TempFolder work;
  const fs::path place = work / "instance";
  MakeInstanceChannel(place)->ClaimInstance();
  EXPECT_FALSE(fs::exists(place)) << "removed when the instance ends";

  // A socket left by a killed instance: bound, nobody listening.
  {
    Descriptor stale(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, place.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ASSERT_TRUE(fs::exists(place));
  EXPECT_EQ(MakeInstanceChannel(place)->ClaimInstance(), InstanceChannel::Claim::kFirst);
}

TEST(InstanceChannel, WhatIsNotOursOrDoesNotAnswerLeavesTheStartRunningAlone) {
  testing::TempFolder work;
  // A plain file where the socket belongs: left alone, and the start runs without the check.
  const fs::path file = work / "file";
  std::ofstream(file) << "not a socket";
  EXPECT_EQ(MakeInstanceChannel(file)->ClaimInstance(), InstanceChannel::Claim::kAlone);
  EXPECT_TRUE(fs::is_regular_file(file)) << "nothing of somebody else's is removed";
  EXPECT_EQ(MakeInstanceChannel(fs::path())->ClaimInstance(), InstanceChannel::Claim::kAlone);
  EXPECT_EQ(MakeInstanceChannel(work / std::string(200, 'x'))->ClaimInstance(),
            InstanceChannel::Claim::kAlone)
      << "a path too long for a socket address";

  // A listener that takes the call and never answers: the start gives up and runs.
  const fs::path silent = work / "silent";
  Descriptor listener(::socket(AF_UNIX, SOCK_STREAM, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, silent.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener.Get(), 1), 0);
  EXPECT_EQ(MakeInstanceChannel(silent)->ClaimInstance(), InstanceChannel::Claim::kAlone);
}

TEST(InstanceChannel, ACallerSayingSomethingElseIsHungUpOnAndTheWindowStaysAsItIs) {
  testing::TempFolder work;
  const fs::path place = work / "instance";
  const auto first = MakeInstanceChannel(place);
  ASSERT_EQ(first->ClaimInstance(), InstanceChannel::Claim::kFirst);
  Descriptor caller(Connect(place));
  ASSERT_TRUE(WriteAll(caller.Get(), "quit\n"));
  ASSERT_TRUE(CallerArrives(*first));
  EXPECT_FALSE(first->AnswerCallers());
  char answer[8];
  EXPECT_EQ(::read(caller.Get(), answer, sizeof answer), 0) << "no answer, the line closed";

  // One that connects and says nothing holds the first instance for the answer time only.
  Descriptor mute(Connect(place));
  ASSERT_TRUE(CallerArrives(*first));
  EXPECT_FALSE(first->AnswerCallers());
  auto later =
      std::async(std::launch::async, [&place] { return MakeInstanceChannel(place)->ClaimInstance(); });
  ASSERT_TRUE(CallerArrives(*first));
  EXPECT_TRUE(first->AnswerCallers()) << "the next caller is still answered";
  EXPECT_EQ(later.get(), InstanceChannel::Claim::kOtherShown);
}

}  // namespace
}  // namespace zentrova::platform
