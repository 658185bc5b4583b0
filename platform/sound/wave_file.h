#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zabblo {

// The format and the sample bytes of a RIFF/WAVE file held in memory.
struct WaveFile {
    std::uint16_t FormatTag = 0; // 1 is plain PCM
    std::uint16_t Channels = 0;
    std::uint32_t Rate = 0;
    std::uint16_t Bits = 0;
    std::string_view Data; // inside the bytes that were read
};

// Reads a WAV file's "fmt " and "data" chunks. Nothing when the bytes are not a
// complete RIFF/WAVE file with both chunks, in which the data lies wholly.
std::optional<WaveFile> ReadWaveFile(std::string_view bytes);

} // namespace zabblo
