/*
 * Packs and unpacks the little-endian message record declared in net_message.h. The header words
 * are written and read byte by byte, so the result does not depend on the host's byte order.
 * Encoding copies the text into a zero-filled block, and those zeros form the terminator and the
 * padding. Decoding clips every length to the bytes actually received.
 */
#include "net/net_message.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace net {
namespace {

void PutU32(char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

uint32_t GetU32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

} // namespace

std::size_t BoundedTextCopy(char* target, std::string_view source, std::size_t maxBytes) {
    const std::size_t limit = std::min(maxBytes, source.size());
    std::size_t copied = 0;
    // With maxBytes 3 and source "ab\0cd", the loop stops at index 2 and the zero goes to
    // target[2]. Target therefore needs limit + 1 bytes.
    while (copied < limit && source[copied] != '\0') {
        target[copied] = source[copied];
        ++copied;
    }
    target[copied] = '\0';
    return copied;
}

std::string EncodeNetMessage(uint32_t type, std::string_view text) {
    // This keeps text size plus overhead within int32, so TextLen stays positive when the receiver
    // reads it back as a signed 32-bit value.
    if (text.size() >
        static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) - kNetMessageOverhead) {
        throw std::length_error("network message text too long");
    }
    std::string block(text.size() + kNetMessageOverhead, '\0');
    PutU32(block.data(), type);
    PutU32(block.data() + 4, static_cast<uint32_t>(text.size()));
    BoundedTextCopy(block.data() + 8, text, text.size());
    return block;
}

std::optional<DecodedNetMessage> DecodeNetMessage(const void* data, std::size_t size) {
    if (data == nullptr || size < 8) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    const auto textLen = static_cast<int32_t>(GetU32(bytes + 4));
    if (textLen <= 0) {
        return std::nullopt;
    }
    // size - 8 cannot wrap because size >= 8 was checked above. For example, TextLen 100 in a
    // 20-byte block leaves 12 text bytes.
    const std::size_t available = std::min(static_cast<std::size_t>(textLen), size - 8);
    const char* text = reinterpret_cast<const char*>(bytes + 8);
    const auto* zero = static_cast<const char*>(std::memchr(text, '\0', available));
    DecodedNetMessage message;
    message.type = GetU32(bytes);
    message.text.assign(text, zero != nullptr ? static_cast<std::size_t>(zero - text) : available);
    std::replace(message.text.begin(), message.text.end(), ',', '.');
    return message;
}

} // namespace net
