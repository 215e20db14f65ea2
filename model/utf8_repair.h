#pragma once
// Making outside text safe to echo: invalid UTF-8 replaced, and cuts that never split a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentrova::model {

// The length (1 to 4) of the valid UTF-8 sequence that starts at text[i], or 0 when none starts there.
// REQUIRES: i < text.size(). Strict as FindInvalidUtf8: no overlong forms, surrogates or values past
// U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// `text` with every byte that does not start or belong to a valid sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

// The longest prefix of `text` that holds at most `max_bytes` bytes and ends on a character boundary, for
// valid UTF-8; other text is cut at most three bytes before `max_bytes`.
std::string_view Utf8Prefix(std::string_view text, std::size_t max_bytes);

}  // namespace zentrova::model
