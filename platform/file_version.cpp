/*
 * Joins the numbers from the platform's version reader into display text; a failed read yields a
 * message instead.
 */
#include "platform/file_version.h"

namespace zentrova::platform {

std::string FileVersion(const std::filesystem::path& FileName) {
  const std::optional<FileVersionParts> parts = ReadFileVersion(FileName);
  if (!parts) return std::string(kVersionErrorText);
  std::string text;
  for (std::size_t i = 0; i < parts->size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string((*parts)[i]);
  }
  return text;
}

}  // namespace zentrova::platform
