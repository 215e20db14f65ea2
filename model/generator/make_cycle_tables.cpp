// Writes the model's cycle tables as a C++ source of constant data, so that no program computes them at
// start. Built from the model's own formulas (ComputeMinuteCycles, ComputeDayCycles) and run by the build:
//   zentrova_make_cycle_tables OUTPUT.cpp
// Each entry is written as a hexadecimal floating literal, which the compiler reads back exactly; every
// literal is read back here too, and the file is not written unless each one gives its entry bit for bit.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <system_error>

#include "model/cycle_tables.h"

namespace {

using zentrova::model::DayCycleTable;
using zentrova::model::MinuteCycleTable;

// The bytes of an extended value: 64 bits of significand, then sign and exponent; the rest is padding.
constexpr std::size_t kValueBytes = 10;

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, kValueBytes) == 0; }

// `value` as an exact literal, or an empty string when it would not read back as the same bits.
std::string Literal(long double value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%La", value);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return {};
  char* end = nullptr;
  const long double back = std::strtold(text, &end);
  if (end != text + length || !SameBits(back, value)) return {};
  return std::string(text) + "L";
}

// Writes `values` as one braced row, four to a line. False when a value has no exact literal.
bool WriteRow(std::ostream& out, std::span<const long double> values, const char* indent) {
  out << indent << "{{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string literal = Literal(values[i]);
    if (literal.empty()) return false;
    if (i % 4 == 0) {
      out << "\n" << indent << "  ";
    } else {
      out << " ";
    }
    out << literal << (i + 1 < values.size() ? "," : "");
  }
  out << "}}";
  return true;
}

bool WriteTables(std::ostream& out, const MinuteCycleTable& minutes, const DayCycleTable& days) {
  out << "// Generated at build time by zentrova_make_cycle_tables (model/generator/make_cycle_tables.cpp)\n"
         "// from the model's MinuteCycle and DayCycle. Do not edit.\n"
         "#include \"model/cycle_tables.h\"\n\n"
         "namespace zentrova::model {\n"
         "namespace {\n\n"
         "constexpr MinuteCycleTable kMinuteCycles = {{\n";
  for (std::size_t k = 0; k < minutes.size(); ++k) {
    if (!WriteRow(out, minutes[k], "  ")) return false;
    out << (k + 1 < minutes.size() ? ",\n" : "\n");
  }
  out << "}};\n\n"
         "constexpr DayCycleTable kDayCycles = {{\n";
  for (std::size_t leap = 0; leap < days.size(); ++leap) {
    out << "  {{\n";
    for (std::size_t day = 0; day < days[leap].size(); ++day) {
      if (!WriteRow(out, days[leap][day], "    ")) return false;
      out << (day + 1 < days[leap].size() ? ",\n" : "\n");
    }
    out << "  }}" << (leap + 1 < days.size() ? ",\n" : "\n");
  }
  out << "}};\n\n"
         "}  // namespace\n\n"
         "const MinuteCycleTable& MinuteCycles() { return kMinuteCycles; }\n"
         "const DayCycleTable& DayCycles() { return kDayCycles; }\n\n"
         "}  // namespace zentrova::model\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zentrova_make_cycle_tables OUTPUT.cpp\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];
  std::filesystem::path partial = output;
  partial += ".partial";
  // The output appears whole or not at all, so that a failed run never leaves a table the build would take.
  const auto fail = [&partial](const std::string& why) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    std::cerr << "zentrova_make_cycle_tables: " << why << "\n";
    return 1;
  };
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  if (!out) return fail("cannot write " + partial.string());
  if (!WriteTables(out, *zentrova::model::ComputeMinuteCycles(), *zentrova::model::ComputeDayCycles()))
    return fail("an entry has no exact literal, or " + partial.string() + " could not be written");
  out.close();
  if (!out) return fail("cannot write " + partial.string());
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) return fail("cannot write " + output.string() + ": " + error.message());
  return 0;
}
