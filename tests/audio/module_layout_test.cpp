// The background music must be a standard 4-channel ProTracker module of 27 positions, so
// any player of that format (and the game's music library) reads it the same way.

#include "protracker_module.h"
#include "resource_path.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

// ProTracker's periods for finetune 0, C-1 to B-3.
const std::set<int> kPeriods = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
// Song positions and pattern numbers are both checked against this count.
constexpr int kSongLength = 27;
// These follow ProTracker's effect numbering: C sets the volume, and F sets the speed or tempo
// depending on its parameter.
constexpr std::uint8_t kSetVolume = 0xC;
constexpr std::uint8_t kSetSpeed = 0xF;

class MusicModuleLayout : public ::testing::Test {
protected:
    // This runs once per suite, so every test reads the same bytes_ and module_.
    static void SetUpTestSuite() {
        bytes_ = readBytes(resourcePath("music/sound.mod"));
        ASSERT_FALSE(bytes_.empty()) << "sound.mod is missing";
        module_ = parseProTracker(bytes_);
    }

    static std::vector<unsigned char> bytes_;
    static ProTrackerModule module_;
};

// Static data members need these out-of-class definitions.
std::vector<unsigned char> MusicModuleLayout::bytes_;
ProTrackerModule MusicModuleLayout::module_;

TEST_F(MusicModuleLayout, CarriesTheFourChannelSignatureAtOffset1080) {
    EXPECT_EQ(module_.signature, "M.K.");
}

TEST_F(MusicModuleLayout, PlaysTwentySevenPositionsOverTwentySevenDistinctPatterns) {
    EXPECT_EQ(module_.songLength, kSongLength);
    // The restart byte must name a real position, or hold 127.
    EXPECT_TRUE(module_.restart < kSongLength || module_.restart == 127);
    // Twenty-seven distinct unsigned values whose largest is 26 can only be exactly 0..26, so no
    // pattern number is skipped.
    std::set<int> used(module_.order.begin(), module_.order.begin() + kSongLength);
    EXPECT_EQ(used.size(), static_cast<std::size_t>(kSongLength));
    EXPECT_EQ(*used.rbegin(), kSongLength - 1);
    // Order slots past the song length must be zero.
    EXPECT_TRUE(std::all_of(module_.order.begin() + kSongLength, module_.order.end(),
                            [](std::uint8_t p) { return p == 0; }));
    EXPECT_EQ(module_.patternCount(), static_cast<std::size_t>(kSongLength));
}

TEST_F(MusicModuleLayout, FileSizeIsWhatTheHeaderAnnounces) {
    EXPECT_EQ(bytes_.size(), module_.expectedFileSize());
}

TEST_F(MusicModuleLayout, SampleHeadersAreSane) {
    int used = 0;
    int looped = 0;
    // Lengths are in bytes. An empty slot may carry a loop length of at most 2, since anything
    // longer would loop over data that does not exist.
    for (const auto& s : module_.samples) {
        SCOPED_TRACE(s.name);
        EXPECT_LE(s.volume, 64);
        EXPECT_LE(s.finetune, 15);
        if (s.lengthBytes == 0) {
            EXPECT_LE(s.loopLengthBytes, 2u) << "an empty slot cannot loop";
            continue;
        }
        ++used;
        EXPECT_GT(s.volume, 0) << "a sample nobody can hear";
        if (s.loopLengthBytes > 2) {
            ++looped;
            // The loop must end inside the sample data.
            EXPECT_LE(s.loopStartBytes + s.loopLengthBytes, s.lengthBytes);
        }
    }
    // Melody, bass, chords and a drum kit, with sustained instruments looping.
    EXPECT_GE(used, 8);
    EXPECT_GE(looped, 3);
}

TEST_F(MusicModuleLayout, CellsUseRealNotesExistingSamplesAndValidVolumes) {
    for (std::size_t p = 0; p < module_.patterns.size(); ++p) {
        for (std::size_t c = 0; c < module_.patterns[p].size(); ++c) {
            // Cells are stored flat with kChannels per row, so c / kChannels gives the row: with 4
            // channels, c = 9 is row 2, channel 1.
            const ModCell& cell = module_.patterns[p][c];
            SCOPED_TRACE("pattern " + std::to_string(p) + " row " +
                         std::to_string(c / ProTrackerModule::kChannels));
            if (cell.period != 0) {
                EXPECT_TRUE(kPeriods.count(cell.period)) << "period " << cell.period;
            }
            if (cell.sample != 0) {
                // Sample numbers are 1-based, so this bound check has to pass before sample - 1
                // indexes the array.
                ASSERT_LE(cell.sample, ProTrackerModule::kSampleSlots);
                EXPECT_GT(module_.samples[cell.sample - 1].lengthBytes, 0u);
            }
            if (cell.effect == kSetVolume) {
                // The volume effect's parameter ranges from 0 to 64.
                EXPECT_LE(cell.param, 64);
            }
        }
    }
}

TEST_F(MusicModuleLayout, SetsSpeedAndTempoOnTheFirstRow) {
    // The play time depends on both, and a loop back to the start must restore them.
    const auto& first = module_.patterns[module_.order[0]];
    bool speed = false;
    bool tempo = false;
    for (std::size_t ch = 0; ch < ProTrackerModule::kChannels; ++ch) {
        const ModCell& cell = first[ch];
        // With effect F, a parameter from 1 to 0x1F sets the speed in ticks per row and 0x20 or
        // above sets the tempo in BPM. Zero is excluded, and the ternary picks which flag to
        // raise.
        if (cell.effect == kSetSpeed && cell.param > 0) {
            (cell.param < 0x20 ? speed : tempo) = true;
        }
    }
    EXPECT_TRUE(speed);
    EXPECT_TRUE(tempo);
}

} // namespace
