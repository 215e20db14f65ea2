#pragma once
// The tool's edges with the operating system: stream buffers over file descriptors that report every
// failed read or write, a line reader that never holds more than a bounded line, the clock read once, and
// a file written whole or not at all.

#include <cstddef>
#include <ctime>
#include <istream>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "model/moment.h"

namespace zentrova::calc {

// A failed read or write; what() is the system's reason ("No space left on device").
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a file descriptor; a failed read throws ReadError. Returns whatever one read() gives, so a
// line that has arrived on a pipe is seen without waiting for more.
class FdInBuf : public std::streambuf {
 public:
  explicit FdInBuf(int fd) : fd_(fd) {}
  FdInBuf(const FdInBuf&) = delete;
  FdInBuf& operator=(const FdInBuf&) = delete;

 protected:
  int_type underflow() override;

 private:
  int fd_;
  char buffer_[64 * 1024];
};

// Writes a file descriptor through a buffer; a failed write throws WriteError. The owner must flush
// (pubsync) before destruction to see the last error; the destructor only tries.
class FdOutBuf : public std::streambuf {
 public:
  explicit FdOutBuf(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~FdOutBuf() override;
  FdOutBuf(const FdOutBuf&) = delete;
  FdOutBuf& operator=(const FdOutBuf&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  void Drain();
  int fd_;
  char buffer_[64 * 1024];
};

// Reads lines ended by "\n" (the last may lack it; a "\r" before the "\n" is dropped). A line longer
// than `cap` bytes is read to its end and dropped, so memory stays bounded whatever the input.
// Errors of the stream buffer (ReadError) pass through.
class BoundedLineReader {
 public:
  enum class Status { kLine, kTooLong, kEnd };
  BoundedLineReader(std::istream& in, std::size_t cap) : in_(in), cap_(cap) {}
  // The next line into `line` (empty for kTooLong and kEnd).
  Status Next(std::string& line);

 private:
  std::istream& in_;
  std::size_t cap_;
};

// The clock as read once at start. A time that the model cannot hold (a year outside 1..9999) or that the
// system cannot convert is absent, and only the queries that need it fail.
struct Clock {
  std::optional<model::Moment> local;  // the local wall time
  std::optional<model::Moment> utc;    // for time stamps written into files
};
Clock ReadClock(std::time_t seconds, long nanoseconds);
Clock ReadSystemClock();

// Makes sure descriptors 0, 1 and 2 are open, so that no file the tool opens lands on one of them. A
// closed one is opened on /dev/null the wrong way round (stdin for writing, stdout and stderr for
// reading), so that using it fails as it would have failed closed.
void ReserveStandardDescriptors();

// Writes `content` to `path` through a new file beside it ("<path>.part-<process>") that replaces `path`
// only when complete, and flushes the folder after the rename: a failure leaves any old file untouched.
// An existing file keeps its permissions; a read-only one is refused, for root too. A link is followed:
// the file it names is replaced and the link stays; a link to nothing is refused. A device or a pipe is
// written directly; a pipe that nobody reads is refused at once. Part files of killed earlier runs beside
// the target are removed. The reason of a failure, naming `path`, or nullopt on success.
std::optional<std::string> WriteFileWhole(const std::string& path, std::string_view content);

}  // namespace zentrova::calc
