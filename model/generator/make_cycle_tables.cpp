// Writes the model's cycle tables as a C++ source of constant data, so that no program computes them at
// start. Built from the model's own formulas (ComputeMinuteCycles, ComputeDayCycles) and run by the build:
//   zentrova_make_cycle_tables OUTPUT.cpp
// Each entry is written as a hexadecimal floating literal, which the compiler reads back exactly; every
// literal is read back here too, and the file is not written unless each one gives its entry bit for bit.

#include <iostream>
#include <span>

#include "model/cycle_tables.h"
#include "model/generator/table_source.h"

namespace {

using zentrova::generator::WriteRow;
using zentrova::model::DayCycleTable;
using zentrova::model::MinuteCycleTable;

bool WriteTables(std::ostream& out, const MinuteCycleTable& minutes, const DayCycleTable& days) {
  out << "// Generated at build time by zentrova_make_cycle_tables (model/generator/make_cycle_tables.cpp)\n"
         "// from the model's MinuteCycle and DayCycle. Do not edit.\n"
         "#include \"model/cycle_tables.h\"\n\n"
         "namespace zentrova::model {\n"
         "namespace {\n\n"
         "constexpr MinuteCycleTable kMinuteCycles = {{\n";
  for (std::size_t k = 0; k < minutes.size(); ++k) {
    if (!WriteRow(out, std::span<const long double>(minutes[k]), "  ")) return false;
    out << (k + 1 < minutes.size() ? ",\n" : "\n");
  }
  out << "}};\n\n"
         "constexpr DayCycleTable kDayCycles = {{\n";
  for (std::size_t leap = 0; leap < days.size(); ++leap) {
    out << "  {{\n";
    for (std::size_t day = 0; day < days[leap].size(); ++day) {
      if (!WriteRow(out, std::span<const long double>(days[leap][day]), "    ")) return false;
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
  return zentrova::generator::WriteTableSource(
      argc, argv, "zentrova_make_cycle_tables", [] { return std::string(); },
      [](std::ostream& out) {
        return WriteTables(out, *zentrova::model::ComputeMinuteCycles(),
                           *zentrova::model::ComputeDayCycles());
      });
}
