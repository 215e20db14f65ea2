// zentrova-calc as a process: what a shell sees when stdout is full or closed and when stdin cannot be read.
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Where the child's stdin and stdout come from.
enum class Stream { kFile, kDevFull, kClosed, kDirectory, kPipeWithoutReader };

struct Finished {
  int code = -1;  // exit status; -1 when the child did not exit normally
  std::string out, err;
  long peak_kib = 0;  // the child's peak resident memory
  int signal = 0;      // the signal that ended the child, if one did
  bool hung = false;   // killed by the test after 20 s
};

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("ZENTROVA_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "ZENTROVA_BIN_DIR is not set";
    program_ = fs::path(bin) / "zentrova-calc";
    ASSERT_TRUE(fs::exists(program_)) << program_;
    dir_ = fs::temp_directory_path() / ("zentrova_calc_process_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // Runs the program with `args`; stdin is `input` (kFile) or as `in` says, stdout as `out` says.
  Finished Run(const std::vector<std::string>& args, Stream out = Stream::kFile,
               const std::string& input = "", Stream in = Stream::kFile) {
    const fs::path in_path = dir_ / "in.txt", out_path = dir_ / "out.txt", err_path = dir_ / "err.txt";
    if (!input_written_) std::ofstream(in_path, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (in) {
      case Stream::kDirectory:
        posix_spawn_file_actions_addopen(&actions, 0, dir_.c_str(), O_RDONLY, 0);
        break;
      case Stream::kClosed:
        posix_spawn_file_actions_addclose(&actions, 0);
        break;
      default:
        posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
    }
    switch (out) {
      case Stream::kDevFull:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
      case Stream::kClosed:
        posix_spawn_file_actions_addclose(&actions, 1);
        break;
      case Stream::kPipeWithoutReader:
        // The reader end is closed before the child writes: as `| head -c 10` once it has read enough.
        if (::pipe(pipe_fds) != 0) pipe_fds[0] = pipe_fds[1] = -1;
        ::close(pipe_fds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
        break;
      default:
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all = {program_.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (out == Stream::kPipeWithoutReader) ::close(pipe_fds[1]);
    Finished f;
    if (spawned != 0) {
      ADD_FAILURE() << "posix_spawn failed: " << spawned;
      return f;
    }
    int status = 0;
    rusage usage{};
    // A child that hangs is killed after a while and counts as not having exited (code -1).
    for (int waited = 0; wait4(pid, &status, WNOHANG, &usage) == 0; waited += 20) {
      if (waited >= 20'000) {
        ::kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
        f.hung = true;
        break;
      }
      ::usleep(20'000);
    }
    if (WIFEXITED(status)) f.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) f.signal = WTERMSIG(status);
    f.peak_kib = usage.ru_maxrss;
    if (out == Stream::kFile) f.out = Slurp(out_path);
    f.err = Slurp(err_path);
    return f;
  }

  fs::path program_, dir_;
  bool input_written_ = false;  // the test wrote in.txt itself
  int pipe_fds[2] = {-1, -1};
};

// Every way of losing the output must end in a failure with a message, never in a silent success.
TEST_F(ProcessTest, LostOutputIsAFailureWithAMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Stream out;
    std::string input;
  };
  const std::vector<Case> cases = {
      {"table to /dev/full", {"--at", "2020-04-09T03:25", "--type", "0"}, Stream::kDevFull, ""},
      {"json to /dev/full", {"--at", "2020-04-09T03:25", "--json"}, Stream::kDevFull, ""},
      {"help to /dev/full", {"--help"}, Stream::kDevFull, ""},
      {"batch to /dev/full", {"--batch"}, Stream::kDevFull, "--at 2020-04-09T03:25\n--type 3\n"},
      {"table to a closed stdout", {"--at", "2020-04-09T03:25"}, Stream::kClosed, ""},
      {"batch to a closed stdout", {"--batch"}, Stream::kClosed, "--at 2020-04-09T03:25\n"},
      {"forecast to /dev/full",
       {"--forecast", "30", "--type", "2", "--at", "2020-04-09T00:00"},
       Stream::kDevFull,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished f = Run(c.args, c.out, c.input);
    EXPECT_NE(f.code, 0);
    EXPECT_NE(f.code, -1) << "the program did not exit by itself";
    EXPECT_THAT(f.err, StartsWith("zentrova-calc: "));
    EXPECT_THAT(f.err, HasSubstr("write"));
  }
}

// A reader that goes away early (`| head -c 10`): exit 3 with a message, never a death by SIGPIPE.
TEST_F(ProcessTest, AClosedPipeIsExitThreeWithAMessage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--forecast", "3660", "--type", "1", "--at", "2020-04-09T00:00"},
        std::vector<std::string>{"--forecast", "3", "--type", "1", "--ics", "-", "--at", "2020-04-09T00:00"}}) {
    const Finished f = Run(args, Stream::kPipeWithoutReader);
    EXPECT_EQ(f.signal, 0) << "ended by signal " << f.signal;
    EXPECT_EQ(f.code, 3);
    EXPECT_THAT(f.err, StartsWith("zentrova-calc: "));
  }
}

// The calendar file's edge cases: each ends promptly with a message naming the target (never a temporary
// file), and leaves what was there as it was.
TEST_F(ProcessTest, CalendarTargetsThatCannotBeWritten) {
  const std::vector<std::string> query = {"--forecast", "2", "--type", "1", "--at", "2020-04-09T00:00", "--ics"};
  const auto run = [&](const fs::path& target) {
    std::vector<std::string> args = query;
    args.push_back(target.string());
    return Run(args);
  };
  // A pipe that nobody reads.
  const fs::path fifo = dir_ / "fifo.ics";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Finished f = run(fifo);
  EXPECT_FALSE(f.hung) << "blocked on a pipe without a reader";
  EXPECT_EQ(f.code, 3);
  EXPECT_THAT(f.err, HasSubstr(fifo.string()));

  // A missing folder: the message names the target, not the temporary file.
  f = run(dir_ / "missing" / "x.ics");
  EXPECT_EQ(f.code, 3);
  EXPECT_THAT(f.err, HasSubstr("cannot write " + (dir_ / "missing" / "x.ics").string() + ":"));
  EXPECT_THAT(f.err, ::testing::Not(HasSubstr(".part-")));

  // A read-only file stays as it is, whoever runs the tool (root included).
  const fs::path read_only = dir_ / "ro.ics";
  std::ofstream(read_only) << "kept";
  fs::permissions(read_only, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  f = run(read_only);
  EXPECT_EQ(f.code, 3);
  EXPECT_THAT(f.err, HasSubstr(read_only.string()));
  EXPECT_EQ(Slurp(read_only), "kept");

  // A link to nothing is refused and stays a link; nothing appears where it points.
  const fs::path dangling = dir_ / "dangling.ics";
  fs::create_symlink(dir_ / "nowhere.ics", dangling);
  f = run(dangling);
  EXPECT_EQ(f.code, 3);
  EXPECT_THAT(f.err, HasSubstr(dangling.string()));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_FALSE(fs::exists(dir_ / "nowhere.ics"));

  // A link to a file: the file is replaced, the link stays.
  const fs::path real = dir_ / "real.ics";
  const fs::path live = dir_ / "live.ics";
  std::ofstream(real) << "old";
  fs::create_symlink(real, live);
  f = run(live);
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_TRUE(fs::is_symlink(live));
  EXPECT_THAT(Slurp(real), StartsWith("BEGIN:VCALENDAR"));

  // No part file is left anywhere.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
}

// A part file that a killed run left beside the target is removed by the next run.
TEST_F(ProcessTest, PartFilesOfKilledRunsAreRemoved) {
  const fs::path target = dir_ / "cal.ics";
  const fs::path stale = dir_ / "cal.ics.part-999999999";
  std::ofstream(stale) << "half";
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const Finished f = Run({"--forecast", "2", "--type", "1", "--at", "2020-04-09T00:00", "--ics", target.string()});
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_FALSE(fs::exists(stale));
}

TEST_F(ProcessTest, UnreadableBatchInputIsAFailureWithAMessage) {
  for (Stream in : {Stream::kDirectory, Stream::kClosed}) {
    SCOPED_TRACE(in == Stream::kDirectory ? "a directory" : "a closed stdin");
    const Finished f = Run({"--batch"}, Stream::kFile, "", in);
    EXPECT_NE(f.code, 0);
    EXPECT_NE(f.code, -1);
    EXPECT_THAT(f.err, StartsWith("zentrova-calc: "));
    EXPECT_THAT(f.err, HasSubstr("read"));
  }
}

// The ordinary paths through the real streams still work and say so in the exit status.
TEST_F(ProcessTest, AnsweredQueriesExitZero) {
  const Finished single = Run({"--at", "2020-04-09T03:25", "--type", "0", "--json"});
  EXPECT_EQ(single.code, 0) << single.err;
  EXPECT_THAT(single.out, HasSubstr("\"caption\":\"20:24 ~ 00:19, 06:32 ~ 10:27\""));
  EXPECT_EQ(single.err, "");

  const Finished batch =
      Run({"--batch"}, Stream::kFile, "--at 2020-04-09T03:25\n\n--type 3 --at 2021-01-01T00:00");
  EXPECT_EQ(batch.code, 0) << batch.err;
  EXPECT_EQ(std::count(batch.out.begin(), batch.out.end(), '\n'), 3) << batch.out;
  EXPECT_EQ(batch.err, "");
}

// A line far longer than any query is answered by one error line, without holding the line in memory.
TEST_F(ProcessTest, HugeBatchLineGivesOneShortErrorLine) {
  {
    // Written in pieces: the peak memory that the child reports starts from this process's own peak.
    std::ofstream input(dir_ / "in.txt", std::ios::binary);
    input << "--at 2020-04-09T03:25\n--at ";
    const std::string piece(1 << 20, 'x');
    for (int i = 0; i < 20; ++i) input << piece;
    input << "\n--type 1 --at 2020-04-09T03:25\n";
  }
  input_written_ = true;
  const Finished f = Run({"--batch"});
  EXPECT_EQ(f.code, 1) << f.err;
  std::istringstream lines(f.out);
  std::vector<std::string> got;
  for (std::string l; std::getline(lines, l);) got.push_back(l);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_THAT(got[0], StartsWith("{\"moment\":\"2020-04-09T03:25:00\""));
  EXPECT_THAT(got[1], StartsWith("{\"error\":"));
  EXPECT_LT(got[1].size(), 200u);
  EXPECT_THAT(got[2], HasSubstr("\"luck\":{\"type\":1"));
  // The line alone is 20 MB; the program's own footprint is a few MB (more under AddressSanitizer's
  // shadow memory, still far below the line).
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(f.peak_kib, 40 * 1024);
#else
  EXPECT_LT(f.peak_kib, 12 * 1024);
#endif
}

}  // namespace
