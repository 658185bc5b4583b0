// A block as the game's message handler receives it: decoding must never read past its size,
// and the texts it yields go through the field and number readers the way the game reads
// them. Numbers that parse must format and parse back to the same text.

#include "net/extract_field.h"
#include "net/net_message.h"
#include "net/number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Doubles above this write a 15-digit text that rounds past the largest double, which then
// does not parse (it would be infinite); nothing else may fail to read back.
constexpr double kLargestReadBack = 1.79769313486231E308;

void CheckFloatText(const std::string& text) {
    const auto value = net::ParseFloat(text);
    if (!value) {
        return;
    }
    if (!std::isfinite(*value)) {
        __builtin_trap();
    }
    if (std::fabs(*value) > kLargestReadBack) {
        return;
    }
    const std::string written = net::FormatFloat(*value, '.');
    const auto back = net::ParseFloat(written);
    if (!back || net::FormatFloat(*back, '.') != written) {
        __builtin_trap();
    }
}

void CheckIntText(const std::string& text) {
    const auto value = net::ParseInt(text);
    if (value && net::ParseInt(std::to_string(*value)) != value) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto message = net::DecodeNetMessage(data, size);
    if (message) {
        const std::string& text = message->text;
        if (text.size() + 8 > size || text.find(',') != std::string::npos ||
            text.find('\0') != std::string::npos) {
            __builtin_trap();
        }
        // The host reads the whole text; the client reads fields.
        CheckFloatText(text);
        for (uint8_t index : {uint8_t{1}, uint8_t{2}, uint8_t{3}, net::kLastField}) {
            const std::string field = net::ExtractField(text, index, ";");
            if (field.size() > text.size()) {
                __builtin_trap();
            }
            CheckFloatText(field);
            CheckIntText(field);
        }
        // Other separators, taken from the text itself.
        const std::string separator = text.substr(0, data[0] % 4);
        for (uint8_t index : {uint8_t{0}, uint8_t{2}, uint8_t{254}, net::kLastField}) {
            if (net::ExtractField(text, index, separator).size() > text.size()) {
                __builtin_trap();
            }
        }
        // What the sender would build from the text decodes to the same text.
        const std::string block = net::EncodeNetMessage(message->type, text);
        const auto again = net::DecodeNetMessage(block.data(), block.size());
        if (!text.empty() && (!again || again->text != text || again->type != message->type)) {
            __builtin_trap();
        }
    }
    // Any eight bytes as a position: written with a comma as a sender in a comma locale
    // would, turned to points as the receiver does, it reads back to the same text.
    if (size >= 8) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        if (std::fabs(value) <= kLargestReadBack) {
            std::string written = net::FormatFloat(value, ',');
            for (char& c : written) {
                c = c == ',' ? '.' : c;
            }
            const auto back = net::ParseFloat(written);
            if (!back || net::FormatFloat(*back, '.') != written) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
