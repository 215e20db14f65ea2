// Windows: one running copy per user, over a named pipe of the user's logon session. The pipe refuses
// remote callers; the first instance creates it (and only the first may), so a later start of another
// user cannot pose as it.

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/instance_channel.h"

namespace zentrova::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kShow = "show\n";
constexpr std::string_view kShown = "shown\n";

// Waits for an overlapped read or write on `pipe` until `deadline`; false when it failed or lasted.
bool Finish(HANDLE pipe, OVERLAPPED& io, BOOL started, DWORD& done, Clock::time_point deadline,
            const AnswerTime& time) {
  if (!started && GetLastError() != ERROR_IO_PENDING) return false;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - time.now()).count();
  const DWORD wait = left <= 0 ? 0 : static_cast<DWORD>(std::min<decltype(left)>(left, INFINITE - 1));
  if (WaitForSingleObject(io.hEvent, wait) != WAIT_OBJECT_0) {
    CancelIo(pipe);
    return false;
  }
  return GetOverlappedResult(pipe, &io, &done, FALSE) != 0;
}

// Sends `send`, then reads `expect`, both before `deadline`.
bool Exchange(HANDLE pipe, std::string_view send, std::string_view expect, Clock::time_point deadline,
              const AnswerTime& time) {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!event) return false;
  bool ok = true;
  if (!send.empty()) {
    OVERLAPPED io{};
    io.hEvent = event;
    DWORD done = 0;
    ok = Finish(pipe, io, WriteFile(pipe, send.data(), static_cast<DWORD>(send.size()), nullptr, &io), done,
                deadline, time) &&
         done == send.size();
  }
  if (ok && !expect.empty()) {
    std::string got(expect.size(), '\0');
    OVERLAPPED io{};
    io.hEvent = event;
    ResetEvent(event);
    DWORD done = 0;
    ok = Finish(pipe, io, ReadFile(pipe, got.data(), static_cast<DWORD>(got.size()), nullptr, &io), done,
                deadline, time) &&
         done == expect.size() && got == expect;
  }
  CloseHandle(event);
  return ok;
}

class PipeChannel : public InstanceChannel {
 public:
  PipeChannel(std::filesystem::path name, AnswerTime time) : name_(std::move(name)), time_(std::move(time)) {}
  PipeChannel(const PipeChannel&) = delete;
  PipeChannel& operator=(const PipeChannel&) = delete;

  ~PipeChannel() override {
    if (pipe_ != INVALID_HANDLE_VALUE) {
      CancelIo(pipe_);
      CloseHandle(pipe_);
    }
    if (connected_) CloseHandle(connected_);
  }

  Claim ClaimInstance() override {
    if (name_.empty()) return Claim::kAlone;
    const std::wstring name = name_.wstring();
    HANDLE other = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OVERLAPPED, nullptr);
    if (other != INVALID_HANDLE_VALUE) {
      const bool shown = Exchange(other, kShow, kShown, time_.now() + time_.limit, time_);
      CloseHandle(other);
      return shown ? Claim::kOtherShown : Claim::kAlone;
    }
    if (GetLastError() == ERROR_PIPE_BUSY) return Claim::kAlone;
    pipe_ = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 64, 64, 0, nullptr);
    if (pipe_ == INVALID_HANDLE_VALUE) return Claim::kAlone;
    connected_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!connected_ || !Listen()) return Claim::kAlone;
    return Claim::kFirst;
  }

  std::intptr_t WaitHandle() const override {
    return connected_ ? reinterpret_cast<std::intptr_t>(connected_) : -1;
  }

  bool AnswerCallers() override {
    if (pipe_ == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    const bool caller = caller_waiting_ || GetOverlappedResult(pipe_, &listen_io_, &done, FALSE) != 0;
    // One deadline for the caller's whole exchange.
    const Clock::time_point deadline = time_.now() + time_.limit;
    const bool asked =
        caller && Exchange(pipe_, {}, kShow, deadline, time_) && Exchange(pipe_, kShown, {}, deadline, time_);
    FlushFileBuffers(pipe_);
    DisconnectNamedPipe(pipe_);
    Listen();
    return asked;
  }

 private:
  // Waits for the next caller without blocking; the event tells the window thread.
  bool Listen() {
    listen_io_ = OVERLAPPED{};
    ResetEvent(connected_);
    listen_io_.hEvent = connected_;
    caller_waiting_ = false;
    if (ConnectNamedPipe(pipe_, &listen_io_)) return true;
    switch (GetLastError()) {
      case ERROR_IO_PENDING:
        return true;
      case ERROR_PIPE_CONNECTED:  // a caller came between the two calls
        caller_waiting_ = true;
        SetEvent(connected_);
        return true;
      default:
        return false;
    }
  }

  std::filesystem::path name_;
  AnswerTime time_;
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  HANDLE connected_ = nullptr;
  OVERLAPPED listen_io_{};
  bool caller_waiting_ = false;
};

}  // namespace

std::filesystem::path UserInstancePlace() {
  // One pipe per user and logon session: the session id and the user name name it.
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  wchar_t user[257] = {};
  DWORD size = 257;
  if (!GetUserNameW(user, &size)) return {};
  return std::filesystem::path(L"\\\\.\\pipe\\zentrova-instance-" + std::to_wstring(session) + L"-" + user);
}

std::unique_ptr<InstanceChannel> MakeInstanceChannel(const std::filesystem::path& place,
                                                     AnswerTime answer_time) {
  return std::make_unique<PipeChannel>(place, std::move(answer_time));
}

}  // namespace zentrova::platform
