#include "app/export_flows/word_processor.h"

#include <utility>

#include "app/export/word_automation.h"
#include "app/modules/module_entries.h"
#include "app/modules/module_loader.h"

namespace zentrova::app {
namespace {

class ModuleWordProcessor final : public WordProcessor {
 public:
  explicit ModuleWordProcessor(std::filesystem::path module_folder)
      : module_folder_(std::move(module_folder)) {}

  std::unique_ptr<word::WordApplication> CreateWord(const QString& document_name) override {
    modules::ModuleProblem problem;
    const auto create = reinterpret_cast<modules::CreateWordEntry>(
        modules::ModuleEntry(module_folder_, modules::kWordModule, modules::kCreateWord, &problem));
    if (!create) throw modules::ModuleError(std::move(problem));
    return std::unique_ptr<word::WordApplication>(create(document_name));
  }

 private:
  std::filesystem::path module_folder_;
};

}  // namespace

std::unique_ptr<WordProcessor> MakeModuleWordProcessor(const std::filesystem::path& program_path) {
  return std::make_unique<ModuleWordProcessor>(program_path.parent_path());
}

}  // namespace zentrova::app
