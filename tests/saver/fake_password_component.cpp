// A stand-in password component for the saver's tests, built as "PASSWORD.CPL" and as "MPR.DLL" (and once
// without its check, as a component that lacks its entry point).
// The saver asks PASSWORD.CPL through its checker, a process of its own, and loads MPR.DLL for one call
// and releases it, so no state can live in the library itself: the checks are written as lines to the
// file named by ZENTROVA_FAKE_COMPONENT_LOG ("verify <window>"), and the change call is kept in the
// environment of the test process.
// ZENTROVA_FAKE_VERIFY: "crash" dies by SIGSEGV, "hang" never returns; otherwise the first check of the
// log is refused and every later one allowed.

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

extern "C" {

#ifndef ZENTROVA_FAKE_WITHOUT_VERIFY
__attribute__((visibility("default"))) int VerifyScreenSavePwd(std::uintptr_t window) {
  const char* log = std::getenv("ZENTROVA_FAKE_COMPONENT_LOG");
  int before = 0;
  if (log != nullptr) {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) ++before;
    std::ofstream(log, std::ios::app) << "verify " << window << "\n";
  }
  const char* mode = std::getenv("ZENTROVA_FAKE_VERIFY");
  if (mode != nullptr && std::strcmp(mode, "crash") == 0) ::raise(SIGSEGV);
  if (mode != nullptr && std::strcmp(mode, "hang") == 0) {
    while (true) ::pause();
  }
  return before >= 1 ? 1 : 0;
}
#endif

__attribute__((visibility("default"))) unsigned PwdChangePasswordA(const char* provider,
                                                                   std::uintptr_t parent, unsigned reserved1,
                                                                   void* reserved2) {
  const std::string record = std::string(provider != nullptr ? provider : "(null)") + " " +
                             std::to_string(parent) + " " + std::to_string(reserved1) + " " +
                             (reserved2 == nullptr ? "null" : "set");
  setenv("ZENTROVA_FAKE_CHANGE_CALL", record.c_str(), 1);
  return 0;
}
}
