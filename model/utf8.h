#pragma once
// The one strict UTF-8 decoder of the programs, for texts read from outside (content sources, database
// columns, names echoed back), and its encoder. Overlong forms, surrogates and code points above U+10FFFF count as invalid,
// as they do for every strict decoder.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zentrova::model {

// The length (1 to 4) of the valid UTF-8 sequence that starts at text[i], or 0 when none starts there.
// REQUIRES: i < text.size().
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The byte offset of the first invalid sequence, or nullopt when `text` is valid UTF-8.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

// Appends `code` to `out` in UTF-8. REQUIRES: `code` is a Unicode scalar value (no surrogate, at most
// U+10FFFF).
void AppendUtf8(std::string& out, char32_t code);

}  // namespace zentrova::model
