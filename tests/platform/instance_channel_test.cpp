// One running copy per user, at the channel: where the socket lies and which folders are trusted (also
// when somebody else has taken the shared name, or a folder is too long for a socket address); a later
// start asking the first and the first answering; and the ways a start must not be fooled or hang: a file
// that is no socket, a listener that never answers, a caller that says something else or spaces its bytes.
#include "platform/instance_channel.h"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <string_view>
#include <thread>

#include "platform/posix_descriptor.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/test_files.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using zentrova::testing::Folder;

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
  EXPECT_EQ(InstanceSocketPath(runtime, temp, "", me), runtime / "zentrova.instance");
  EXPECT_EQ(InstanceSocketPath(open_runtime, temp, "", me), mine / "instance")
      << "a runtime folder others may enter is not trusted";
  EXPECT_EQ(InstanceSocketPath("", temp, "", me), mine / "instance");
  EXPECT_EQ(InstanceSocketPath("relative", "relative", "relative", me), fs::path());
  struct stat made {};
  ASSERT_EQ(::lstat(mine.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u) << "made for the user alone";

  // Somebody else's folder under the shared temporary folder, or one open to others, is never used.
  const testing::OrdinaryUser other = testing::ThrowAwayUser();
  Folder(temp / ("zentrova-" + std::to_string(other.uid)), 0700);  // made by this user for the other's name
  EXPECT_EQ(InstanceSocketPath("", temp, "", other.uid), fs::path()) << "not the user's own folder";
  EXPECT_EQ(InstanceSocketPath("", temp, (work / "cache").string(), other.uid), fs::path())
      << "nor is a cache folder of somebody else's";
  const fs::path wide = Folder(temp / ("zentrova-" + std::to_string(me + 1)), 0777);
  ASSERT_EQ(::chmod(wide.c_str(), 0777), 0);
  EXPECT_EQ(InstanceSocketPath("", temp, "", me + 1), fs::path());
}

// The user who runs the channel's starts in RunAsOrdinaryUser.
uid_t OrdinaryUid() { return ::geteuid() == 0 ? testing::ThrowAwayUser().uid : ::getuid(); }

// Plants the folder "zentrova-<uid>" in the shared folder `temp` before that user makes it: owned by
// somebody else (root, when the suite runs as root), or, run as the user, open to others; either way not
// the user's alone.
fs::path PlantTakenFolder(const fs::path& temp, uid_t uid) {
  const fs::path taken = Folder(temp / ("zentrova-" + std::to_string(uid)), 0755);
  EXPECT_EQ(::chmod(taken.c_str(), 0755), 0);
  return taken;
}

TEST(InstanceSocketPath, ATakenOrTooLongPlaceGivesWayToTheNextNeverToACutPath) {
  testing::TempFolder work;
  const uid_t me = ::getuid();
  const fs::path temp = Folder(work / "tmp", 01777);
  const fs::path taken_temp = Folder(work / "taken-tmp", 01777);
  const fs::path taken = PlantTakenFolder(taken_temp, me);
  // Folders whose socket would not fit a socket address (108 bytes with the terminating zero).
  const fs::path deep = work / std::string(100, 'd');
  const fs::path long_runtime = Folder(deep / "run", 0700);
  const fs::path long_temp = Folder(deep / "tmp", 01777);
  const fs::path long_cache = deep / "cache";
  const fs::path cache = work / "home" / ".cache";  // missing until it is needed
  fs::create_directories(work / "home");
  const fs::path in_temp = temp / ("zentrova-" + std::to_string(me)) / "instance";
  const fs::path in_cache = cache / "zentrova" / "instance";
  const struct {
    const char* what;
    fs::path runtime, temp, cache, want;
  } cases[] = {
      {"runtime folder too long: the shared temporary folder", long_runtime, temp, cache, in_temp},
      {"temporary folder too long as well: the cache", long_runtime, long_temp, cache, in_cache},
      {"the shared name taken by somebody else: the cache", "", taken_temp, cache, in_cache},
      {"every place too long: none", long_runtime, long_temp, long_cache, {}},
      {"the shared name taken and no cache folder known: none", "", taken_temp, "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InstanceSocketPath(c.runtime, c.temp, c.cache, me), c.want) << c.what;
  }
  struct stat made {};
  ASSERT_EQ(::lstat(in_cache.parent_path().c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u) << "made for the user alone";
  EXPECT_EQ(made.st_uid, me);
  EXPECT_FALSE(fs::exists(long_cache)) << "nothing made for a place that cannot be used";
  ASSERT_EQ(::lstat(taken.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0755u) << "the taken folder is left as it is";
  EXPECT_TRUE(fs::is_empty(taken));

  // The cache's folder replaced by a link to a private folder of the user's: not followed.
  fs::remove(in_cache.parent_path());
  fs::create_directory_symlink(Folder(work / "elsewhere", 0700), in_cache.parent_path());
  EXPECT_EQ(InstanceSocketPath("", taken_temp, cache, me), fs::path());
}

// The socket's path at the bound of a socket address: 107 bytes and its terminating zero fit, 108 do not.
TEST(InstanceSocketPath, APathFitsWithItsTerminatingZeroOrNotAtAll) {
  testing::TempFolder work;
  const uid_t me = ::getuid();
  const fs::path temp = Folder(work / "tmp", 01777);
  const fs::path in_temp = temp / ("zentrova-" + std::to_string(me)) / "instance";
  const std::string socket_name = "/zentrova.instance";
  const std::size_t room = sizeof(sockaddr_un::sun_path);  // 108 on Linux
  for (const std::size_t length : {room - 2, room - 1, room, room + 1}) {
    SCOPED_TRACE(length);
    const std::size_t base = work.path().native().size() + 1;
    ASSERT_LT(base + socket_name.size(), length);
    const fs::path runtime = Folder(
        work / (std::to_string(length) + std::string(length - socket_name.size() - base - 3, 'r')), 0700);
    const fs::path socket = runtime / socket_name.substr(1);
    ASSERT_EQ(socket.native().size(), length);
    EXPECT_EQ(InstanceSocketPath(runtime, temp, "", me), length < room ? socket : in_temp);
  }
}

// Another user has made the shared folder's name of this user first: two starts of the user still find
// each other, in the user's cache folder.
TEST(InstanceChannel, TwoStartsFindEachOtherWhenSomebodyElseHasTakenTheSharedName) {
  testing::TempFolder work;
  const fs::path temp = Folder(work / "tmp", 01777);
  PlantTakenFolder(temp, OrdinaryUid());
  const fs::path home = Folder(work / "home", 0700);
  testing::RunAsOrdinaryUser({home}, [&] {
    const fs::path place = InstanceSocketPath("", temp, home / ".cache", ::getuid());
    ASSERT_EQ(place, home / ".cache" / "zentrova" / "instance");
    const auto first = MakeInstanceChannel(place);
    ASSERT_EQ(first->ClaimInstance(), InstanceChannel::Claim::kFirst);
    auto later = std::async(std::launch::async, [&] {
      return MakeInstanceChannel(InstanceSocketPath("", temp, home / ".cache", ::getuid()))->ClaimInstance();
    });
    ASSERT_TRUE(CallerArrives(*first));
    EXPECT_TRUE(first->AnswerCallers());
    EXPECT_EQ(later.get(), InstanceChannel::Claim::kOtherShown) << "one instance";
  });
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

// What the caller's end has sent that the other end has not read yet.
int Unread(int fd) {
  int bytes = 0;
  return ::ioctl(fd, SIOCOUTQ, &bytes) == 0 ? bytes : 0;
}

// A caller that sends one byte at a time, each well within the answer time after the one before, gets no
// more than one answer time for its whole message: the window thread is back, the caller hung up on.
TEST(InstanceChannel, ACallerSpacingItsBytesHasOneAnswerTimeForTheWholeMessage) {
  testing::TempFolder work;
  const fs::path place = work / "instance";
  // Each look at the channel's clock finds it 700 ms on, as if each byte came 700 ms after the one before:
  // the 2 s of the answer time are gone before the third.
  int looks = 0;
  const AnswerTime time{2000ms,
                        [&looks] { return std::chrono::steady_clock::time_point() + 700ms * looks++; }};
  const auto first = MakeInstanceChannel(place, time);
  ASSERT_EQ(first->ClaimInstance(), InstanceChannel::Claim::kFirst);
  Descriptor caller(Connect(place));
  // The next byte only once the one before has been read, so that the reader never finds two at once.
  auto dribble = std::async(std::launch::async, [fd = caller.Get()] {
    for (const char byte : std::string_view("show\n")) {
      if (::send(fd, &byte, 1, MSG_NOSIGNAL) != 1) return;  // hung up on
      for (int wait = 0; wait < 10000 && Unread(fd) > 0; ++wait) std::this_thread::sleep_for(1ms);
    }
  });
  ASSERT_TRUE(CallerArrives(*first));
  EXPECT_FALSE(first->AnswerCallers()) << "a message spread over more than the answer time is not taken";
  char answer[8];
  EXPECT_LE(::read(caller.Get(), answer, sizeof answer), 0) << "no answer, the line closed";
  dribble.get();
}

}  // namespace
}  // namespace zentrova::platform
