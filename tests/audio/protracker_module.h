#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The layout of a 31-sample, 4-channel ProTracker module as stored in the file.
struct ModSampleHeader {
    std::string name;
    std::uint32_t lengthBytes = 0;
    std::uint8_t finetune = 0;
    std::uint8_t volume = 0;
    std::uint32_t loopStartBytes = 0;
    std::uint32_t loopLengthBytes = 0; // 2 (one word) means "no loop".
};

struct ModCell {
    std::uint16_t period = 0;
    std::uint8_t sample = 0;
    std::uint8_t effect = 0;
    std::uint8_t param = 0;
};

struct ProTrackerModule {
    static constexpr std::size_t kSampleSlots = 31;
    static constexpr std::size_t kHeaderBytes = 1084;
    static constexpr std::size_t kSignatureOffset = 1080;
    static constexpr std::size_t kChannels = 4;
    static constexpr std::size_t kRows = 64;
    static constexpr std::size_t kPatternBytes = kRows * kChannels * 4;

    std::string title;
    std::array<ModSampleHeader, kSampleSlots> samples;
    std::uint8_t songLength = 0;
    std::uint8_t restart = 0;
    std::array<std::uint8_t, 128> order{};
    std::string signature;
    // patterns[p][row * kChannels + channel]
    std::vector<std::vector<ModCell>> patterns;

    std::size_t patternCount() const;
    // The size the header says the file has: header, patterns and all sample data.
    std::size_t expectedFileSize() const;
};

// Throws std::runtime_error when the file is too short for what its header announces.
ProTrackerModule parseProTracker(const std::vector<unsigned char>& bytes);
