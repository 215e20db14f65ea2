// Writes the dial's trigonometry tables (app/view/dial_tables.h) as a C++ source of constant data, so that no
// program computes them at start. Built from the dial's own computation (ComputeDialTables) and run by
// the build:
//   zentrova_make_dial_tables OUTPUT.cpp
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

#include "app/view/dial_tables.h"

namespace {

using zentrova::view::DialTrig;

// The bytes of an extended value: 64 bits of significand, then sign and exponent; the rest is padding.
constexpr std::size_t kExtendedBytes = 10;

template <class T>
bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, std::is_same_v<T, long double> ? kExtendedBytes : sizeof(T)) == 0;
}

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

std::string Literal(float value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return {};
  char* end = nullptr;
  const float back = std::strtof(text, &end);
  if (end != text + length || !SameBits(back, value)) return {};
  return std::string(text) + "f";
}

// Writes `values` as one braced row, four to a line. False when a value has no exact literal.
template <class T>
bool WriteRow(std::ostream& out, std::span<const T> values, const char* indent) {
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

template <class Rows>
bool WriteRows(std::ostream& out, const Rows& rows) {
  out << "  {{\n";
  for (std::size_t p = 0; p < rows.size(); ++p) {
    if (!WriteRow(out, std::span<const float>(rows[p]), "    ")) return false;
    out << (p + 1 < rows.size() ? ",\n" : "\n");
  }
  out << "  }}";
  return true;
}

bool WriteTables(std::ostream& out, const DialTrig& trig) {
  out << "// Generated at build time by zentrova_make_dial_tables "
         "(app/view/generator/make_dial_tables.cpp)\n"
         "// from the dial's ComputeDialTables. Do not edit.\n"
         "#include \"app/view/dial_tables.h\"\n\n"
         "namespace zentrova::view {\n"
         "namespace {\n\n"
         "constexpr DialTrig kDialTables = {\n";
  if (!WriteRow(out, std::span<const long double>(trig.sin_u), "  ")) return false;
  out << ",\n";
  if (!WriteRows(out, trig.sin_cu)) return false;
  out << ",\n";
  if (!WriteRows(out, trig.cos_cu)) return false;
  out << ",\n";
  if (!WriteRow(out, std::span<const long double>(trig.slot_sin), "  ")) return false;
  out << ",\n";
  if (!WriteRow(out, std::span<const long double>(trig.slot_cos), "  ")) return false;
  out << "\n};\n\n"
         "}  // namespace\n\n"
         "const DialTrig& DialTables() { return kDialTables; }\n\n"
         "}  // namespace zentrova::view\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zentrova_make_dial_tables OUTPUT.cpp\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];
  std::filesystem::path partial = output;
  partial += ".partial";
  // The output appears whole or not at all, so that a failed run never leaves a table the build would take.
  const auto fail = [&partial](const std::string& why) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    std::cerr << "zentrova_make_dial_tables: " << why << "\n";
    return 1;
  };
  const std::unique_ptr<DialTrig> trig = zentrova::view::ComputeDialTables();
  if (!trig) return fail("the curve has not the number of steps app/view/dial_tables.h names");
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  if (!out) return fail("cannot write " + partial.string());
  if (!WriteTables(out, *trig))
    return fail("an entry has no exact literal, or " + partial.string() + " could not be written");
  out.close();
  if (!out) return fail("cannot write " + partial.string());
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) return fail("cannot write " + output.string() + ": " + error.message());
  return 0;
}
