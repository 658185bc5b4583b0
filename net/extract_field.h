#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace net {

// The field index that asks for the last field.
inline constexpr uint8_t kLastField = 255;

// Returns field `index` (1 = the first) of text, split at separator and trimmed of every
// leading and trailing character with a code of 32 or less; empty when there is no such field.
// kLastField returns the text behind the last separator. Multi-character separators follow
// the same steps; for the last field the result then starts one character behind the
// separator's first character.
std::string ExtractField(std::string_view text, uint8_t index, std::string_view separator);

// Removes leading and trailing characters with codes 0..32 (bytes above 127 stay).
std::string_view TrimControlAndSpace(std::string_view text);

} // namespace net
