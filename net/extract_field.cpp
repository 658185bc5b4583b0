#include "net/extract_field.h"

namespace net {
namespace {

bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::string_view TrimControlAndSpace(std::string_view text) {
    while (!text.empty() && IsTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string ExtractField(std::string_view text, uint8_t index, std::string_view separator) {
    if (index == kLastField) {
        // Positions count from 1; the piece at p is compared with the separator, from the
        // rightmost place where a whole separator fits down to the first character.
        const auto length = static_cast<long>(text.size());
        const auto sepLength = static_cast<long>(separator.size());
        for (long p = length - sepLength + 1; p >= 1; --p) {
            if (text.substr(static_cast<std::size_t>(p - 1), separator.size()) == separator) {
                if (p >= length) {
                    return {};
                }
                return std::string(TrimControlAndSpace(text.substr(static_cast<std::size_t>(p))));
            }
        }
        return std::string(TrimControlAndSpace(text));
    }

    // An empty separator never occurs, as in a search for an empty piece of text.
    const auto find = [&](std::string_view in) {
        return separator.empty() ? std::string_view::npos : in.find(separator);
    };
    for (int i = 1; i < index; ++i) {
        const auto at = find(text);
        text =
            at == std::string_view::npos ? std::string_view{} : text.substr(at + separator.size());
    }
    const auto at = find(text);
    if (at != std::string_view::npos) {
        text = text.substr(0, at);
    }
    return std::string(TrimControlAndSpace(text));
}

} // namespace net
