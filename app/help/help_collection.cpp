/*
 * Finds a program's help collection; platform::CompanionFile holds the naming rule, this only the
 * extension.
 */
#include "app/help/help_viewer.h"
#include "platform/companion_files.h"

namespace zentrova::app {

std::filesystem::path HelpCollectionPath(const std::filesystem::path& program_path) {
  return platform::CompanionFile(program_path, ".qhc");
}

}  // namespace zentrova::app
