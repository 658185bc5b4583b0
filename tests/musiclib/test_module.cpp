/*
 * Builds a ProTracker module byte by byte: a 20-byte title, 31 sample headers of 30 bytes, the
 * song length and restart bytes, a 128-entry order table, "M.K.", one 64-row pattern and 64 bytes
 * of sample data. Each offset follows from the one before it. PutWord writes big-endian words and
 * PutNote writes 4-byte cells into the zero-filled buffer.
 */
#include "test_module.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr std::size_t kTitleBytes = 20;
constexpr std::size_t kSampleHeaderBytes = 30;
constexpr std::size_t kSampleHeaders = 31;
constexpr std::size_t kOrderTableBytes = 128;
constexpr std::size_t kChannels = 4;
constexpr std::size_t kCellBytes = 4;
// 64 rows × 4 channels × 4 bytes gives a 1024-byte pattern.
constexpr std::size_t kPatternBytes = kTestModuleRows * kChannels * kCellBytes;
// Two cycles of 32 samples; the loop covers both.
constexpr std::size_t kSampleBytes = 64;
constexpr std::size_t kSamplePeriod = 32;
constexpr double kSampleAmplitude = 100.0;

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, std::size_t value) {
    out[at] = static_cast<std::uint8_t>(value >> 8);
    out[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

void PutNote(std::vector<std::uint8_t>& out, std::size_t pattern, int row, int channel,
             int period) {
    constexpr int kSample = 1;
    const std::size_t at =
        pattern + (static_cast<std::size_t>(row) * kChannels + channel) * kCellBytes;
    // For period 428 (0x1AC) the cell becomes 0x01, 0xAC, 0x10, 0: sample 1's high nibble with the
    // period's top bits, then the period's low byte, then sample 1's low nibble, with no effect.
    out[at] = static_cast<std::uint8_t>((kSample & 0xF0) | (period >> 8));
    out[at + 1] = static_cast<std::uint8_t>(period & 0xFF);
    out[at + 2] = static_cast<std::uint8_t>((kSample & 0x0F) << 4);
    out[at + 3] = 0;
}

} // namespace

std::vector<std::uint8_t> MakeTestModule(int orders) {
    const std::size_t sampleHeaders = kTitleBytes;
    const std::size_t songLength = sampleHeaders + kSampleHeaders * kSampleHeaderBytes;
    const std::size_t orderTable = songLength + 2;
    const std::size_t signature = orderTable + kOrderTableBytes;
    const std::size_t pattern = signature + 4;
    const std::size_t sampleData = pattern + kPatternBytes;
    std::vector<std::uint8_t> out(sampleData + kSampleBytes, 0);

    std::memcpy(out.data(), "zabblo test", 11);
    std::memcpy(out.data() + sampleHeaders, "sine", 4);
    PutWord(out, sampleHeaders + 22, kSampleBytes / 2); // length in words
    out[sampleHeaders + 25] = 64;                       // volume
    PutWord(out, sampleHeaders + 26, 0);                // loop start in words
    PutWord(out, sampleHeaders + 28, kSampleBytes / 2); // loop length in words

    // The order table stays zero, so every order plays pattern 0, and only that one pattern is
    // stored whatever the number of orders.
    out[songLength] = static_cast<std::uint8_t>(orders);
    out[songLength + 1] = 127; // no restart position
    std::memcpy(out.data() + signature, "M.K.", 4);

    const int periods[] = {kPeriodC2, kPeriodE2, kPeriodG2, kPeriodC3};
    for (int note = 0; note < 4; ++note) {
        for (int channel = 0; channel < 2; ++channel) {
            PutNote(out, pattern, note * 16, channel, periods[note]);
        }
    }
    for (std::size_t index = 0; index < kSampleBytes; ++index) {
        const double phase = 2.0 * std::numbers::pi * static_cast<double>(index % kSamplePeriod) /
                             static_cast<double>(kSamplePeriod);
        // Index 8 is a quarter cycle and stores 100. Index 24 stores −100, which becomes byte 156.
        out[sampleData + index] = static_cast<std::uint8_t>(
            static_cast<std::int8_t>(std::lround(kSampleAmplitude * std::sin(phase))));
    }
    return out;
}
