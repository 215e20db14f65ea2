#include "app/export_flows/word_processor.h"

#include <utility>

#include "app/export/word_automation.h"
#include "app/export_flows/export_flows.h"
#include "app/modules/module_parts.h"
#include "platform/clock.h"
#include "platform/desktop_files.h"

namespace zentrova::app {
namespace {

class ModuleWordProcessor final : public WordProcessor {
 public:
  ModuleWordProcessor(std::filesystem::path module_folder, const platform::Clock& clock)
      : module_folder_(std::move(module_folder)), clock_(clock) {}

  // The document engine is a module beside the program, loaded for each export and unloaded with its
  // engine; the saved document is opened by the program itself, never by code of the module.
  std::unique_ptr<word::WordApplication> CreateWord(const QString& document_name) override {
    return modules::MakeModuleWord(module_folder_, document_name, &platform::OpenWithDesktop,
                                   [this] { return LocalDateTime(clock_.Now()); });
  }

 private:
  std::filesystem::path module_folder_;
  const platform::Clock& clock_;
};

}  // namespace

std::unique_ptr<WordProcessor> MakeModuleWordProcessor(const std::filesystem::path& program_path,
                                                       const platform::Clock& clock) {
  return std::make_unique<ModuleWordProcessor>(program_path.parent_path(), clock);
}

}  // namespace zentrova::app
