// Writes the dial's trigonometry tables (app/view/dial_tables.h) as a C++ source of constant data, so that no
// program computes them at start. Built from the dial's own computation (ComputeDialTables) and run by
// the build:
//   zentrova_make_dial_tables OUTPUT.cpp
// Each entry is written as a hexadecimal floating literal, which the compiler reads back exactly; every
// literal is read back here too, and the file is not written unless each one gives its entry bit for bit.

#include <iostream>
#include <memory>
#include <span>
#include <string>

#include "app/view/dial_tables.h"
#include "model/generator/table_source.h"

namespace {

using zentrova::generator::WriteRow;
using zentrova::view::DialTrig;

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
  const std::unique_ptr<DialTrig> trig = zentrova::view::ComputeDialTables();
  return zentrova::generator::WriteTableSource(
      argc, argv, "zentrova_make_dial_tables",
      [&trig] {
        return trig ? std::string()
                    : std::string("the curve has not the number of steps app/view/dial_tables.h names");
      },
      [&trig](std::ostream& out) { return WriteTables(out, *trig); });
}
