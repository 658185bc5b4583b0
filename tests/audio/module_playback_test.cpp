// The background music as libopenmpt plays it for the game: about three minutes long,
// never clipping, never falling silent, and looping from its end straight into its start.

#include "resource_path.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>
#include <sstream>

namespace {

// Output is interleaved stereo, so one second holds 88200 floats.
constexpr std::int32_t kRate = 44100;

double toDb(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9));
}

// Pulls 1024-frame blocks until enough are gathered or the module stops, then trims. For 30 s that
// is 1,323,000 frames: 1292 blocks yield 1,323,008, and the extra 8 frames are cut.
std::vector<float> renderStereo(openmpt::module& mod, double seconds) {
    std::vector<float> out;
    std::vector<float> block(2 * 1024);
    const auto wanted = static_cast<std::size_t>(seconds * kRate) * 2;
    while (out.size() < wanted) {
        const std::size_t frames = mod.read_interleaved_stereo(kRate, 1024, block.data());
        if (frames == 0) {
            break;
        }
        // Each frame holds two interleaved floats.
        out.insert(out.end(), block.begin(), block.begin() + static_cast<long>(frames * 2));
    }
    out.resize(std::min(out.size(), wanted));
    return out;
}

double rmsDb(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    // Taking the max with 1 keeps an empty range from dividing by zero; it then reads -180 dB.
    return toDb(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, to - from))));
}

// The start of the first half-second window quieter than -45 dBFS, or -1 if there is none.
double firstQuietWindowSeconds(const std::vector<float>& s) {
    // The window is 22050 frames (44100 floats) and the step is 2205 frames (4410 floats).
    // Dividing a float index by 2 and by kRate turns it into seconds.
    const std::size_t window = kRate / 2 * 2;
    const std::size_t step = kRate / 20 * 2;
    for (std::size_t at = 0; at + window <= s.size(); at += step) {
        if (rmsDb(s, at, at + window) < -45.0) {
            return static_cast<double>(at) / 2 / kRate;
        }
    }
    return -1.0;
}

class MusicModulePlayback : public ::testing::Test {
protected:
    // Each test builds a fresh module, so the seeking in the loop test cannot affect the others.
    void SetUp() override {
        const auto bytes = readBytes(resourcePath("music/sound.mod"));
        ASSERT_FALSE(bytes.empty()) << "sound.mod is missing";
        const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
        // The constructor reports unreadable data by throwing, and the library's log messages go
        // to log_. Because mod_ is declared after log_, it is destroyed first.
        ASSERT_NO_THROW(mod_ = std::make_unique<openmpt::module>(data, log_));
    }

    std::ostringstream log_;
    std::unique_ptr<openmpt::module> mod_;
};

TEST_F(MusicModulePlayback, LoadsAsFourChannelsOverTwentySevenPositions) {
    EXPECT_EQ(mod_->get_num_channels(), 4);
    EXPECT_EQ(mod_->get_num_orders(), 27);
    EXPECT_EQ(mod_->get_num_patterns(), 27);
}

TEST_F(MusicModulePlayback, PlaysForAboutThreeMinutes) {
    const double seconds = mod_->get_duration_seconds();
    EXPECT_GE(seconds, 150.0);
    EXPECT_LE(seconds, 210.0);
}

TEST_F(MusicModulePlayback, FirstHalfMinuteNeverClipsNorFallsSilent) {
    const std::vector<float> song = renderStereo(*mod_, 30.0);
    // If the module ended early, fewer floats would come back.
    ASSERT_EQ(song.size(), static_cast<std::size_t>(30 * kRate * 2));
    // Compares by absolute value, so the loudest negative sample counts too.
    const float peak = std::fabs(*std::max_element(
        song.begin(), song.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
    EXPECT_LT(peak, 1.0f) << "the mix clips";
    EXPECT_EQ(firstQuietWindowSeconds(song), -1.0) << "a silent gap";
    // It sits under the sound effects, which peak near full scale.
    const double rms = rmsDb(song, 0, song.size());
    // The overall RMS must lie between -25 and -15 dBFS.
    EXPECT_GT(rms, -25.0);
    EXPECT_LT(rms, -15.0);
}

TEST_F(MusicModulePlayback, LoopsFromTheEndIntoTheStartWithoutAGap) {
    const double duration = mod_->get_duration_seconds();
    // A repeat count of -1 loops forever. Starting 5 s before the end, a 10 s render must cross
    // the join; without looping it would stop after about 5 s and fail the size check.
    mod_->set_repeat_count(-1);
    mod_->set_position_seconds(duration - 5.0);
    const std::vector<float> join = renderStereo(*mod_, 10.0);
    ASSERT_EQ(join.size(), static_cast<std::size_t>(10 * kRate * 2)) << "the song did not loop";
    EXPECT_EQ(firstQuietWindowSeconds(join), -1.0) << "a silent gap at the loop";
}

} // namespace
