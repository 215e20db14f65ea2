#pragma once
// Runs a part of a test as an ordinary user. Permissions do not bind root, and the suite usually runs as
// root, so a case about a read-only file or an unreadable database run as root would test nothing: such a
// case hands its fixture to a throw-away user and runs in a child process that has dropped root for it.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace zentrova::testing {

struct OrdinaryUser {
  uid_t uid;
  gid_t gid;
};

// A uid and gid that no account of this machine uses (found once per process).
OrdinaryUser ThrowAwayUser();

// Runs `body` in a forked child. When the test runs as root, the child first drops root for
// ThrowAwayUser() (groups, gid and uid, and checks that it cannot get root back) and the paths in
// `hand_over` (folders with everything in them) are given to that user; otherwise the child keeps the
// caller's user. EXPECT_* and ASSERT_* failures inside `body`, an exception it throws or a crash of the
// child fail the calling test with their messages.
// REQUIRES: `body` needs nothing of the parent's other threads (only the calling thread lives on in the
// child) and reaches only files the ordinary user may reach.
void RunAsOrdinaryUser(const std::vector<std::filesystem::path>& hand_over, const std::function<void()>& body);

}  // namespace zentrova::testing
