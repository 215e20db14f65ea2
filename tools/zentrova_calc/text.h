#pragma once
// Text that the tool writes: JSON strings that are always valid UTF-8, and echoes of outside values that
// are short, valid and printable.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentrova::calc {

// The longest echo of an outside value, in bytes, before "…" is appended.
inline constexpr std::size_t kEchoBytes = 64;

// A JSON string literal of `s`, quotes included; invalid UTF-8 becomes U+FFFD.
std::string JsonString(std::string_view s);

// `value` as it may be shown back in a message: invalid UTF-8 and control characters become U+FFFD, and
// a value longer than kEchoBytes is cut on a character boundary and ends in "…".
std::string Echo(std::string_view value);

}  // namespace zentrova::calc
