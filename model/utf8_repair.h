#pragma once
// Making outside text safe to echo: invalid UTF-8 replaced, and cuts that never split a character.
// RepairUtf8 reads the text with the one decoder, model/utf8.h.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/utf8.h"

namespace zentrova::model {

// `text` with every byte that does not start or belong to a valid sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

// The longest prefix of `text` that holds at most `max_bytes` bytes and ends on a character boundary, for
// valid UTF-8; other text is cut at most three bytes before `max_bytes`.
std::string_view Utf8Prefix(std::string_view text, std::size_t max_bytes);

}  // namespace zentrova::model
