// The password checker: loads the screen saver's password component and asks it once, in a process of its
// own, so that nothing the component does (a file cut short that kills the loader, a crash, a call that
// never returns) can end the saver and unlock the screen. The saver starts it and reads its answer.
//   zentrova-password-check <component file> <saver window>
// It writes one line on its standard output and ends with exit status 0:
//   verified | refused | missing | no-entry
//   damaged file <kind> <errno> <size> <needed>   (LibraryFileCheck's kind as a number, and its facts)
//   damaged loader <the loader's own words>
// Anything else (no line, another status, a signal) is no answer, and the screen stays locked.

#include <dlfcn.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/library_file.h"
#include "platform/saver/saver_services.h"

namespace {

[[noreturn]] void Answer(const std::string& line) {
  std::string text = line;
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  text += '\n';
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) ::_exit(3);
    done += static_cast<std::size_t>(wrote);
  }
  // Straight out: nothing of the component's or Qt's teardown may run after the answer.
  ::_exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 64;
  const std::filesystem::path component(argv[1]);
  if (!component.is_absolute()) return 64;
  char* end = nullptr;
  errno = 0;
  const unsigned long long window = std::strtoull(argv[2], &end, 10);
  if (errno != 0 || end == argv[2] || *end != '\0') return 64;

  // Checked before anything maps it: the loader would touch pages past the end of a file cut short.
  using zentrova::platform::LibraryFileCheck;
  const LibraryFileCheck check = zentrova::platform::CheckLibraryFile(component);
  if (check.kind == LibraryFileCheck::Kind::kMissing) Answer("missing");
  if (!check.ok()) {
    Answer("damaged file " + std::to_string(static_cast<int>(check.kind)) + " " +
           std::to_string(check.error) + " " + std::to_string(check.size) + " " +
           std::to_string(check.needed));
  }
  void* library = ::dlopen(component.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    Answer(std::string("damaged loader ") + (why != nullptr ? why : "-"));
  }
  void* verify = ::dlsym(library, "VerifyScreenSavePwd");
  if (verify == nullptr) Answer("no-entry");

  // The component asks in a window of its own, so it needs the window system; the command line is ours.
  static int qt_argc = 1;
  QGuiApplication application(qt_argc, argv);
  const bool verified = zentrova::platform::CallVerifyScreenSavePwd(
      verify, static_cast<zentrova::platform::NativeWindow>(window));
  Answer(verified ? "verified" : "refused");
}
