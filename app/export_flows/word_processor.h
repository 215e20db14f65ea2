#pragma once
// The word processor the Word exports write with, chosen once in main; tests hand the program a fake.

#include <QString>
#include <filesystem>
#include <memory>

namespace zentrova::platform {
class Clock;
}

namespace zentrova::word {
class WordApplication;
}

namespace zentrova::app {

class WordProcessor {
 public:
  virtual ~WordProcessor() = default;
  // The word processor holding one new document named `document_name`. Throws word::WordError, or
  // modules::ModuleError when the Word module cannot be used.
  virtual std::unique_ptr<word::WordApplication> CreateWord(const QString& document_name) = 0;
};

// The document engine of the Word module beside the program at `program_path`
// (app/modules/module_loader.h), loaded for each export; its documents are named and stamped with
// `clock`'s local time. REQUIRES: `clock` outlives the word processor.
std::unique_ptr<WordProcessor> MakeModuleWordProcessor(const std::filesystem::path& program_path,
                                                       const platform::Clock& clock);

}  // namespace zentrova::app
