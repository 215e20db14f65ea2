#pragma once
// What the build's table generators share: each writes computed tables as a C++ source of constant data,
// every entry as a hexadecimal floating literal that the compiler reads back exactly. Every literal is read
// back here too, and the output file is written whole or not at all.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>

namespace zentrova::generator {

// The bytes of an extended value: 64 bits of significand, then sign and exponent; the rest is padding.
inline constexpr std::size_t kExtendedBytes = 10;

template <class T>
bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, std::is_same_v<T, long double> ? kExtendedBytes : sizeof(T)) == 0;
}

// `value` as an exact literal, or an empty string when it would not read back as the same bits.
inline std::string Literal(long double value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%La", value);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return {};
  char* end = nullptr;
  const long double back = std::strtold(text, &end);
  if (end != text + length || !SameBits(back, value)) return {};
  return std::string(text) + "L";
}

inline std::string Literal(float value) {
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

// The whole of a generator's main: `tool OUTPUT.cpp` writes what `write` gives into OUTPUT.cpp, which
// appears whole or not at all, so that a failed run never leaves a table the build would take. `write`
// returns false when an entry has no exact literal; an empty `problem` from `check` lets it run.
inline int WriteTableSource(int argc, char** argv, const char* tool,
                            const std::function<std::string()>& check,
                            const std::function<bool(std::ostream&)>& write) {
  if (argc != 2) {
    std::cerr << "usage: " << tool << " OUTPUT.cpp\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];
  std::filesystem::path partial = output;
  partial += ".partial";
  const auto fail = [&partial, tool](const std::string& why) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    std::cerr << tool << ": " << why << "\n";
    return 1;
  };
  if (const std::string problem = check(); !problem.empty()) return fail(problem);
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  if (!out) return fail("cannot write " + partial.string());
  if (!write(out))
    return fail("an entry has no exact literal, or " + partial.string() + " could not be written");
  out.close();
  if (!out) return fail("cannot write " + partial.string());
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) return fail("cannot write " + output.string() + ": " + error.message());
  return 0;
}

}  // namespace zentrova::generator
