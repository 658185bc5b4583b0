#pragma once

#include <cstdint>
#include <vector>

// The fields of a RIFF/WAVE file that the game's sound output relies on, and its samples.
struct WavFile {
    std::uint32_t riffSize = 0;
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    // Samples of the first channel scaled to [-1, 1): 8-bit data is unsigned around 128,
    // 16-bit data is signed little-endian.
    std::vector<double> samples;
};

// Parses a whole file; throws std::runtime_error when it is not a well-formed WAVE file.
WavFile parseWav(const std::vector<unsigned char>& bytes);
