#pragma once
// Child processes for the tests that run the built programs: start with an exact environment, wait with
// a timeout, stop politely and then firmly.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zentrova::testing {

// Starts `argv` with exactly the variables `env`; standard output and error go to `output` when it is
// given. Every other descriptor is closed in the child except `keep_fd`.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& output = {}, int keep_fd = -1);

// The exit code once the process has ended within `timeout` (128 + signal when killed); nullopt while it
// still runs.
std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout);

// SIGTERM, then SIGKILL when it has not ended within `grace`.
void Stop(pid_t pid, std::chrono::milliseconds grace = std::chrono::seconds(5));

}  // namespace zentrova::testing
