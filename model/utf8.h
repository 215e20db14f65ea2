#pragma once
// A strict UTF-8 check for texts read from outside (content sources, database columns).

#include <cstddef>
#include <optional>
#include <string_view>

namespace zentrova::model {

// The byte offset of the first invalid sequence, or nullopt when `text` is valid UTF-8. Overlong forms,
// surrogates and code points above U+10FFFF count as invalid, as they do for every strict decoder.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

}  // namespace zentrova::model
