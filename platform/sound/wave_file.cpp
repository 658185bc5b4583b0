/*
 * Walks a WAV file's chunks up to the first "data" chunk, keeping the fields of any "fmt " chunk
 * met on the way and a view of the data bytes. Chunks after the data are never read.
 */
#include "platform/sound/wave_file.h"

namespace zabblo {

namespace {

// Reads size bytes at `at` as little-endian; for example, 44 AC 00 00 gives 0xAC44, which is
// 44100.
std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    }
    return value;
}

} // namespace

std::optional<WaveFile> ReadWaveFile(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WaveFile wave;
    bool format = false;
    bool data = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && !data) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        at += 8;
        // Compared against the bytes that remain, so at + size cannot overflow.
        if (size > bytes.size() - at) {
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            wave.FormatTag = std::uint16_t(Little(bytes, at, 2));
            wave.Channels = std::uint16_t(Little(bytes, at + 2, 2));
            wave.Rate = Little(bytes, at + 4, 4);
            // Offset 14 skips the byte rate and the block alignment.
            wave.Bits = std::uint16_t(Little(bytes, at + 14, 2));
            format = true;
        } else if (id == "data") {
            wave.Data = bytes.substr(at, size);
            data = true;
        }
        // Chunks start on even offsets: an odd-sized chunk is followed by a pad byte.
        at += size + (size & 1);
    }
    if (!format || !data) {
        return std::nullopt;
    }
    return wave;
}

} // namespace zabblo
