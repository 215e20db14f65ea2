#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "tools/zentrova_calc/calc.h"

namespace {

// The current local wall time, read once.
zentrova::model::Moment Now() {
  std::timespec ts{};
  std::timespec_get(&ts, TIME_UTC);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  return *zentrova::model::Moment::FromFields(
      local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
      local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ts.tv_nsec / 1'000'000));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return zentrova::calc::Run(args, std::cin, std::cout, std::cerr, Now());
}
