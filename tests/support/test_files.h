#pragma once
// Small fixtures every test folder uses: a temporary folder that removes itself, plain files and SQLite
// databases written into it, and moments written as fields.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "model/moment.h"

namespace zentrova::testing {

// A new folder under the temporary folder, mode 0700, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Makes `path` (and the folders above it) and gives it exactly `mode`; returns `path`.
std::filesystem::path Folder(const std::filesystem::path& path, mode_t mode);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// Creates (or extends) the SQLite database at `path` by running `sql`.
void WriteDatabase(const std::filesystem::path& path, const std::string& sql);

// A moment from its fields. REQUIRES: a valid date and time.
model::Moment At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace zentrova::testing
