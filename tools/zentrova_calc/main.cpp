#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/zentrova_calc/calc.h"
#include "tools/zentrova_calc/streams.h"

int main(int argc, char** argv) {
  namespace calc = zentrova::calc;
  calc::ReserveStandardDescriptors();
  // A reader that goes away (`| head`) makes the next write fail with EPIPE, which ends in exit 3 with a
  // message, instead of a silent death by the signal.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  int code = 0;
  {
    // Our own buffers over the descriptors: every failed read or write reaches Run as an error.
    calc::FdInBuf in_buf(STDIN_FILENO);
    calc::FdOutBuf out_buf(STDOUT_FILENO);
    std::istream in(&in_buf);
    std::ostream out(&out_buf);
    code = calc::Run(args, in, out, std::cerr, calc::ReadSystemClock());
  }
  // Some file systems report a failed write only when the file is closed.
  if (::close(STDOUT_FILENO) != 0 && code != calc::kExitIoFailed) {
    std::cerr << "zentrova-calc: write error: " << std::strerror(errno) << "\n";
    code = calc::kExitIoFailed;
  }
  return code;
}
