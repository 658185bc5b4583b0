/*
 * ByteWriter appends integers low byte first, and short texts, to a growing string; ByteReader
 * consumes the same layout from a view, and each read gives nullopt when too few bytes remain.
 * Reads must mirror writes field by field, since no field types are recorded in the bytes.
 */
#pragma once

// Little-endian writing and bounds-checked reading of the component's wire formats.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zabblo::network {

class ByteWriter {
public:
    void U8(uint8_t value) { bytes_ += static_cast<char>(value); }
    void U16(uint16_t value) {
        // Low byte first: U16(0x1234) writes 0x34, then 0x12.
        U8(static_cast<uint8_t>(value & 0xFF));
        U8(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        U16(static_cast<uint16_t>(value & 0xFFFF));
        U16(static_cast<uint16_t>(value >> 16));
    }
    void Raw(std::string_view bytes) { bytes_ += bytes; }
    // A text behind its one-byte length; the caller keeps texts within 255 bytes.
    void ShortText(std::string_view text) {
        // Longer texts are cut, so a 300-byte text writes the length 255 followed by its first 255
        // bytes.
        const auto size = text.size() > 255 ? std::size_t{255} : text.size();
        U8(static_cast<uint8_t>(size));
        Raw(text.substr(0, size));
    }
    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Every read fails, without looking past the end, once fewer bytes are left than it needs.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<uint8_t> U8() {
        if (bytes_.empty()) {
            return std::nullopt;
        }
        const auto value = static_cast<uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return value;
    }
    std::optional<uint16_t> U16() {
        const auto low = U8();
        // The high byte is read only after the low one succeeded; with one byte left, that byte is
        // still consumed before the failure.
        const auto high = low ? U8() : std::nullopt;
        if (!high) {
            return std::nullopt;
        }
        return static_cast<uint16_t>(*low | (*high << 8));
    }
    std::optional<uint32_t> U32() {
        const auto low = U16();
        const auto high = low ? U16() : std::nullopt;
        if (!high) {
            return std::nullopt;
        }
        return static_cast<uint32_t>(*low) | (static_cast<uint32_t>(*high) << 16);
    }
    std::optional<std::string_view> Raw(std::size_t size) {
        if (bytes_.size() < size) {
            return std::nullopt;
        }
        // The piece points into the buffer given to the constructor, which must outlive it.
        const auto piece = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return piece;
    }
    // A text behind its one-byte length, refused when longer than maxBytes.
    std::optional<std::string> ShortText(std::size_t maxBytes) {
        const auto size = U8();
        // The length byte is consumed even when the text is then refused or too short.
        if (!size || *size > maxBytes) {
            return std::nullopt;
        }
        const auto text = Raw(*size);
        if (!text) {
            return std::nullopt;
        }
        return std::string(*text);
    }
    std::string_view Rest() {
        // Hands over everything left and leaves the reader at its end.
        const auto rest = bytes_;
        bytes_ = {};
        return rest;
    }
    bool AtEnd() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

} // namespace zabblo::network
