// The four sound clips must be plain PCM in exactly the formats and lengths the game's wave
// list declares, levelled like each other, and must end cleanly.

#include "resource_path.h"
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// The seconds field is turned into an expected frame count by multiplying by rate and rounding.
struct ClipSpec {
    const char* name;
    std::uint32_t rate;
    std::uint16_t bits;
    double seconds;
};

// For example, lose expects lround(0.827 * 11025) = lround(9117.675) = 9118 samples, and bang
// expects lround(58741.2) = 58741.
const ClipSpec kClips[] = {
    {"bang", 44100, 16, 1.332},
    {"welcome", 44100, 16, 0.826},
    {"lose", 11025, 8, 0.827},
    {"won", 44100, 16, 6.153},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ClipSpec& spec, std::ostream* out) {
    *out << spec.name;
}

WavFile loadClip(const std::string& name) {
    return parseWav(readBytes(resourcePath("sounds/" + name + ".wav")));
}

// The clamp keeps log10 away from zero, so silence reads -180 dB instead of minus infinity.
double toDb(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9));
}

// Scans the half-open range from..to. A peak of 0.5 gives about -6.02 dB.
double peakDb(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double peak = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::fabs(s[i]));
    }
    return toDb(peak);
}

// The RMS of the loudest 150 ms stretch: how loud a short clip sounds.
double loudestShortTermDb(const WavFile& wav) {
    // The window is 6615 samples at 44100 Hz and 1653 at 11025 Hz. The sum of squares slides
    // across the clip, but it is always divided by the full window, so the first samples count as
    // quieter.
    const std::size_t window = wav.sampleRate * 150 / 1000;
    double sum = 0.0;
    double best = 0.0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        sum += wav.samples[i] * wav.samples[i];
        if (i >= window) {
            sum -= wav.samples[i - window] * wav.samples[i - window];
        }
        best = std::max(best, sum);
    }
    return toDb(std::sqrt(best / static_cast<double>(window)));
}

class SoundClip : public ::testing::TestWithParam<ClipSpec> {};

TEST_P(SoundClip, IsUncompressedMonoPcmInItsDeclaredFormat) {
    const ClipSpec& spec = GetParam();
    const auto bytes = readBytes(resourcePath(std::string("sounds/") + spec.name + ".wav"));
    ASSERT_FALSE(bytes.empty()) << spec.name << " is missing";
    const WavFile wav = parseWav(bytes);
    // The RIFF size field counts every byte after the 8-byte RIFF header.
    EXPECT_EQ(wav.riffSize, bytes.size() - 8);
    EXPECT_EQ(wav.formatTag, 1) << "not PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, spec.rate);
    EXPECT_EQ(wav.bitsPerSample, spec.bits);
    // For mono audio a frame is one sample: 16 bits gives block align 2 and byte rate 88200, while
    // 8 bits at 11025 Hz gives 1 and 11025.
    EXPECT_EQ(wav.blockAlign, spec.bits / 8);
    EXPECT_EQ(wav.byteRate, spec.rate * spec.bits / 8);
}

TEST_P(SoundClip, HasExactlyItsDeclaredLength) {
    const ClipSpec& spec = GetParam();
    const WavFile wav = loadClip(spec.name);
    const auto frames = static_cast<std::size_t>(std::lround(spec.seconds * spec.rate));
    // The data chunk must hold whole frames only.
    EXPECT_EQ(wav.dataBytes % wav.blockAlign, 0u);
    EXPECT_EQ(wav.samples.size(), frames);
}

TEST_P(SoundClip, PeaksJustBelowFullScale) {
    const WavFile wav = loadClip(GetParam().name);
    const double peak = peakDb(wav.samples, 0, wav.samples.size());
    EXPECT_LT(peak, -0.5) << "too close to clipping";
    EXPECT_GT(peak, -6.0) << "not normalised";
}

TEST_P(SoundClip, EndsInSilence) {
    const WavFile wav = loadClip(GetParam().name);
    // The tail is 10 ms: 441 samples at 44100 Hz or 110 at 11025 Hz.
    const std::size_t tail = wav.sampleRate / 100;
    ASSERT_GT(wav.samples.size(), tail);
    EXPECT_LT(peakDb(wav.samples, wav.samples.size() - tail, wav.samples.size()), -40.0)
        << "the last 10 ms would click when the clip stops";
}

// Each case is named after its clip, e.g. Sounds/SoundClip.EndsInSilence/bang.
INSTANTIATE_TEST_SUITE_P(Sounds, SoundClip, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BangClip, CarriesNearlyAllItsEnergyInTheFirst150Milliseconds) {
    const WavFile wav = loadClip("bang");
    // At 44100 Hz the split is 6615 samples, and more than 90% of the summed squares must fall
    // before it.
    const std::size_t split = wav.sampleRate * 150 / 1000;
    double early = 0.0;
    double total = 0.0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        const double e = wav.samples[i] * wav.samples[i];
        total += e;
        early += i < split ? e : 0.0;
    }
    ASSERT_GT(total, 0.0);
    EXPECT_GT(early / total, 0.9);
}

TEST(ClipLoudness, EffectsSoundAboutEquallyLoud) {
    // Bang is the reference: every other clip's loudest 150 ms must be within 4 dB of it.
    const double bang = loudestShortTermDb(loadClip("bang"));
    for (const char* other : {"lose", "won", "welcome"}) {
        EXPECT_NEAR(loudestShortTermDb(loadClip(other)), bang, 4.0) << other;
    }
}

} // namespace
