// The help module: the help window and the help engine it stands on.

#include <type_traits>
#include <utility>

#include "app/help/help_window.h"
#include "app/modules/module_entries.h"

ZENTROVA_MODULE_ENTRY zentrova::app::HelpViewer* zentrova_make_help_viewer(
    const QString& collection, const zentrova::app::HelpWindowLanguages& texts, bool english,
    std::function<void()> closed) {
  // No parent, so that the window takes input while a dialog is open.
  auto* window = new zentrova::app::HelpWindow(collection, texts, english);
  window->SetClosedHandler(std::move(closed));
  return window;
}
static_assert(std::is_same_v<decltype(&zentrova_make_help_viewer), zentrova::modules::MakeHelpViewerEntry>);
