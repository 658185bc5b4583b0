// The sound output: the mixing of overlapping clips, and the real output through
// SDL's disk driver.
#include "platform/sound/sdl_sound.h"
#include "platform/sound/voice_mixer.h"
#include "platform/sound/wave_file.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace zabblo {
namespace {

using Samples = std::vector<std::int16_t>;

Samples Mixed(VoiceMixer& mixer, std::size_t count) {
    Samples out(count, 12345);
    mixer.Mix(out);
    return out;
}

TEST(VoiceMixer, SumsOverlappingClipsAndDropsFinishedOnes) {
    const Samples longClip{100, 200, 300, 400, 500};
    const Samples shortClip{10, 20};
    VoiceMixer mixer;
    mixer.Start(longClip);
    mixer.Start(shortClip);
    mixer.Start(shortClip); // a second copy of the same clip
    EXPECT_EQ(Mixed(mixer, 3), (Samples{120, 240, 300}));
    EXPECT_EQ(mixer.Playing(), 1);
    mixer.Start(shortClip); // starts where the output is now
    EXPECT_EQ(Mixed(mixer, 4), (Samples{410, 520, 0, 0}));
    EXPECT_EQ(mixer.Playing(), 0);
    EXPECT_EQ(Mixed(mixer, 2), (Samples{0, 0}));
}

TEST(VoiceMixer, ClipsTheSumInsteadOfWrapping) {
    const Samples loud{30000, -30000, 32767, -32768};
    VoiceMixer mixer;
    mixer.Start(loud);
    mixer.Start(loud);
    EXPECT_EQ(Mixed(mixer, 4), (Samples{32767, -32768, 32767, -32768}));
}

TEST(VoiceMixer, AClipLongerThanOneBlockPlaysOnWithoutAGap) {
    Samples ramp(1500);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<std::int16_t>(i);
    }
    VoiceMixer mixer;
    mixer.Start(ramp);
    mixer.Start({}); // an empty clip is no voice at all
    EXPECT_EQ(mixer.Playing(), 1);
    Samples first = Mixed(mixer, 1000);
    const Samples rest = Mixed(mixer, 600);
    first.insert(first.end(), rest.begin(), rest.begin() + 500);
    EXPECT_EQ(first, ramp);
    EXPECT_TRUE(std::all_of(rest.begin() + 500, rest.end(), [](auto s) { return s == 0; }));
}

std::string U32(std::uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string U16(std::uint16_t v) {
    return {char(v), char(v >> 8)};
}

// A WAV file of one constant level, with `extra` chunks between its format and
// its data.
std::string ConstantWave(int rate, int bits, int frames, int level, std::string extra = {}) {
    const int bytesPerSample = bits / 8;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        data += bits == 8 ? std::string(1, char(level)) : U16(std::uint16_t(level));
    }
    const std::string body = "WAVEfmt " + U32(16) + U16(1) + U16(1) + U32(rate) +
                             U32(rate * bytesPerSample) + U16(bytesPerSample) + U16(bits) + extra +
                             "data" + U32(std::uint32_t(data.size())) + data;
    return "RIFF" + U32(std::uint32_t(body.size())) + body;
}

TEST(WaveFile, ReadsTheFormatAndFindsTheData) {
    // An odd-sized chunk before the data is followed by a pad byte.
    const std::string bytes = ConstantWave(22050, 16, 3, 0x0102, "LIST" + U32(3) + "abc" + '\0');
    const auto wave = ReadWaveFile(bytes);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->FormatTag, 1);
    EXPECT_EQ(wave->Channels, 1);
    EXPECT_EQ(wave->Rate, 22050u);
    EXPECT_EQ(wave->Bits, 16);
    EXPECT_EQ(wave->Data, std::string_view("\2\1\2\1\2\1", 6));
    EXPECT_EQ(wave->Data.data(), bytes.data() + bytes.size() - 6); // in place
}

TEST(WaveFile, RefusesWhatIsNotACompleteWaveFile) {
    const std::string good = ConstantWave(44100, 16, 4, 1);
    const std::string noFormat = "RIFF" + U32(16) + "WAVEdata" + U32(4) + "abcd";
    for (const std::string& bytes :
         {std::string(), std::string("RIFF"), "RIFX" + good.substr(4),
          good.substr(0, good.size() - 1), noFormat, good.substr(0, 36)}) {
        EXPECT_FALSE(ReadWaveFile(bytes).has_value()) << bytes.size() << " bytes";
    }
}

Samples ReadSamples(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    Samples samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

long CountNear(const Samples& samples, int level, int tolerance) {
    return std::count_if(samples.begin(), samples.end(),
                         [&](auto s) { return std::abs(s - level) <= tolerance; });
}

TEST(SdlSound, PlaysConvertedAndOverlappingClipsThroughTheDiskDriver) {
    QTemporaryDir folder;
    const std::string output = folder.filePath("effects.raw").toStdString();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("ZABBLO_SOUND_DEVICE", output.c_str(), 1);
    TDXWaveList waves;
    // A tenth of a second each: 16-bit at the output's own rate, and 8-bit
    // (unsigned, 192 is a quarter of full scale up) at a quarter of it.
    const auto& full = waves.Add("full", ConstantWave(SdlSound::kRate, 16, 4410, 8000));
    const auto& small = waves.Add("small", ConstantWave(11025, 8, 1102, 192));
    waves.Add("broken", "RIFF but not a wave");
    {
        SdlSound sound;
        sound.Prepare(waves);
        sound.Play(full); // silent: not open yet
        sound.Open();
        ASSERT_TRUE(sound.Opened());
        sound.Play(full);
        sound.Play(full);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        sound.Play(small);
        sound.Play(waves.Find("broken")); // silent, and no harm done
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    const Samples samples = ReadSamples(output);
    // The two copies overlap exactly: they start in the same block.
    EXPECT_EQ(CountNear(samples, 16000, 0), 4410);
    EXPECT_EQ(CountNear(samples, 8000, 0), 0);
    // The 8-bit clip is widened and resampled to four times as many samples; its
    // edges ring a little.
    EXPECT_NEAR(CountNear(samples, 16384, 300), 4408, 60);
}

} // namespace
} // namespace zabblo
