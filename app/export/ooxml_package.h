#pragma once
// An Office Open XML package as the document engine keeps it: its parts, in the order they had in the
// zip file, read whole into memory. Templates are small, so reading everything once keeps the engine
// simple and leaves the file closed while the document is edited. No Qt here: the build's template
// packer links this too.

#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::word {

struct PackagePart {
  std::string name;  // the zip entry name: the part name without its leading "/"
  std::string bytes;
};

// A file that is not a readable zip package, or one too large to be a template.
class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads every file entry (folder entries are left out). Raises PackageError with the zip library's
// reason when the file cannot be opened or is damaged, or when it holds more than 64 MiB.
std::vector<PackagePart> ReadPackage(const std::filesystem::path& path);

// The zip file of `parts`, in their order, deflated, each dated `modified` (local time). Raises
// PackageError when the zip library fails.
std::string WritePackage(const std::vector<PackagePart>& parts, std::time_t modified);

// The part called `name`, or nullptr. Part names compare without regard to ASCII case, as the package
// format asks.
const PackagePart* FindPart(const std::vector<PackagePart>& parts, std::string_view name);
PackagePart* FindPart(std::vector<PackagePart>& parts, std::string_view name);

}  // namespace zentrova::word
