// The Word module: the document engine and the zip and XML libraries it stands on.

#include <type_traits>
#include <utility>

#include "app/export/ooxml_document.h"
#include "app/modules/module_entries.h"

ZENTROVA_MODULE_ENTRY zentrova::word::WordApplication* zentrova_create_word(
    const QString& document_name, std::function<bool(const std::filesystem::path&)> open,
    std::function<QDateTime()> now) {
  return zentrova::word::CreateDesktopWord(document_name, std::move(open), std::move(now)).release();
}
static_assert(std::is_same_v<decltype(&zentrova_create_word), zentrova::modules::CreateWordEntry>);
