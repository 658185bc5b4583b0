#pragma once

// The record the two copies of the game exchange: a message type and a short 8-bit text.
// Layout, little-endian and without gaps: MsgType (u32), TextLen (i32), the text, a zero
// terminator and three padding bytes, TextLen + 12 bytes in all.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

enum NetMessageType : uint32_t {
    nmPosition = 0,
    nmScore = 1,
    nmAbort = 2,
};

// Bytes in a message besides its text: the two header fields, the terminator and the padding.
inline constexpr std::size_t kNetMessageOverhead = 12;

// Builds the block for one message. The text is copied with a bounded copy that stops at a
// zero byte; TextLen still counts the whole text, as the receiver stops at the zero anyway.
// The padding bytes are zero.
std::string EncodeNetMessage(uint32_t type, std::string_view text);

// Copies at most maxBytes of source into target, stopping early at a zero byte, and always
// writes a zero byte behind what it copied. Returns the number of text bytes copied.
// target must hold maxBytes + 1 bytes.
std::size_t BoundedTextCopy(char* target, std::string_view source, std::size_t maxBytes);

struct DecodedNetMessage {
    uint32_t type = 0;
    std::string text; // every "," already replaced by "."
};

// Reads a received block without ever looking past size. A block shorter than the two header
// fields, or one whose TextLen is 0 or less, gives nothing. A TextLen beyond the block is cut
// to the bytes received; the text also ends at the first zero byte.
std::optional<DecodedNetMessage> DecodeNetMessage(const void* data, std::size_t size);

} // namespace net
