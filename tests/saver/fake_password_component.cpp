// A stand-in password component for the saver's tests, built as "PASSWORD.CPL" and as "MPR.DLL".
// The saver loads and releases a component around every call, so no state can live in the library
// itself: the call counts and arguments are kept in the environment of the test process.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" {

// Refuses the first check and allows every later one.
__attribute__((visibility("default"))) int VerifyScreenSavePwd(std::uintptr_t window) {
  const char* calls = std::getenv("ZENTROVA_FAKE_VERIFY_CALLS");
  const int before = calls != nullptr ? std::atoi(calls) : 0;
  setenv("ZENTROVA_FAKE_VERIFY_CALLS", std::to_string(before + 1).c_str(), 1);
  setenv("ZENTROVA_FAKE_VERIFY_WINDOW", std::to_string(window).c_str(), 1);
  return before >= 1 ? 1 : 0;
}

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
