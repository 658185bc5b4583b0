// The music steps of start-up, the ramp timer and shutdown, on a function table that records
// every call.
#include "app/music_player.h"
#include "fake_music_library.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

const std::string kModule = "/tmp/4711/sound.mod";
// The full start sequence in order; failing cases expect a prefix of it, cut by FirstCalls.
const Calls kFullStart = {
    "GetVersion",   "Init(-1, 44100, 32)", "GetVolume",
    "MusicFree",    "SetVolume(0)",        "MusicLoad(0, /tmp/4711/sound.mod, 0, 0, 262)",
    "SetVolume(0)", "MusicPlay",           "SetVolume(0)",
};

Calls FirstCalls(std::size_t count) {
    // count must not exceed the nine entries of kFullStart.
    return Calls(kFullStart.begin(), kFullStart.begin() + static_cast<std::ptrdiff_t>(count));
}

TEST(MusicStart, PlaysTheModuleAtVolumeZeroAndKeepsTheVolumeFoundAfterInit) {
    FakeMusicLibrary library;
    library.Volume = 73;
    int savedVolume = -1;

    EXPECT_TRUE(zabblo::StartLoadedMusic(library.Functions(), kModule, savedVolume));

    EXPECT_EQ(library.Calls, kFullStart);
    // The saved volume is the one GetVolume reported after Init, while the library itself ends at
    // 0.
    EXPECT_EQ(savedVolume, 73);
    EXPECT_EQ(library.Volume, 0);
    EXPECT_TRUE(library.Active);
}

TEST(MusicStart, AnyFailingStepEndsTheStartSilently) {
    const struct {
        const char* what;
        std::uint32_t version;
        int initResult;
        int loadResult;
        std::size_t callsMade;
        int volumeAfter;
    } cases[] = {
        {"another version", MUSICLIB_VERSION + 1, 1, 1, 1, 100},
        {"a version with major and minor swapped", 0x00010000u, 1, 1, 1, 100},
        {"no output", MUSICLIB_VERSION, 0, 1, 2, 100},
        // The volume stays at the 0 set before the load.
        {"a module that does not load", MUSICLIB_VERSION, 1, 0, 6, 0},
    };
    // callsMade measures how far the start got: a wrong version stops after GetVersion (1 call), a
    // failing Init after 2 calls, and a failing load at MusicLoad, the sixth call, after
    // SetVolume(0) has already run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMusicLibrary library;
        library.Version = c.version;
        library.InitResult = c.initResult;
        library.LoadResult = c.loadResult;
        int savedVolume = -1;

        EXPECT_FALSE(zabblo::StartLoadedMusic(library.Functions(), kModule, savedVolume));

        EXPECT_EQ(library.Calls, FirstCalls(c.callsMade));
        EXPECT_EQ(library.Volume, c.volumeAfter);
        EXPECT_FALSE(library.Active);
    }
}

TEST(VolumeRamp, RaisesTheVolumeByTwoPerTickUntilTheNextStepWouldPassHundred) {
    const struct {
        int start;
        int ticksThatGoOn;
        int end;
    } cases[] = {
        {0, 50, 100}, {1, 49, 99}, {50, 25, 100}, {98, 1, 100}, {99, 0, 99}, {100, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.start));
        FakeMusicLibrary library;
        library.Volume = c.start;
        int ticksThatGoOn = 0;
        std::vector<int> volumes;
        // ticksThatGoOn counts steps that returned true; the bound of 100 keeps a ramp that never
        // stops from looping forever.
        while (ticksThatGoOn <= 100 && zabblo::RampStep(library.Functions())) {
            ++ticksThatGoOn;
            volumes.push_back(library.Volume);
        }
        EXPECT_EQ(ticksThatGoOn, c.ticksThatGoOn);
        EXPECT_EQ(library.Volume, c.end);
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            // Each tick raises the volume by exactly two, so tick i leaves start + 2(i+1); from 1
            // the last value is 99, since 101 would pass 100.
            EXPECT_EQ(volumes[i], c.start + 2 * static_cast<int>(i + 1));
        }
    }
}

TEST(VolumeRamp, TheTickThatEndsTheRampLeavesTheVolumeAlone) {
    FakeMusicLibrary library;
    library.Volume = 99;
    EXPECT_FALSE(zabblo::RampStep(library.Functions()));
    // Only GetVolume is expected, so a tick that ends the ramp sets nothing.
    EXPECT_EQ(library.Calls, Calls{"GetVolume"});
}

TEST(FadeOut, LowersAPlayingMusicByFourPerStepAndNeverBelowZero) {
    const struct {
        int start;
        bool playing;
        int end;
    } cases[] = {
        {100, true, 0},
        {50, true, 2},
        {3, true, 3},
        {50, false, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.playing ? " playing" : " stopped"));
        FakeMusicLibrary library;
        library.Volume = c.start;
        library.Active = c.playing;
        // 26 steps of four cover 104, enough to take 100 to 0. From 50 the steps stop at 2 because
        // another step would go below zero, and 3 never moves. A stopped music keeps its volume.
        for (int step = 0; step < 26; ++step) {
            zabblo::FadeOutStep(library.Functions());
        }
        EXPECT_EQ(library.Volume, c.end);
    }
}

TEST(MusicRelease, PausesThenPutsBackTheSavedVolumeThenClosesTheOutput) {
    FakeMusicLibrary library;
    library.Active = true;
    library.Volume = 0;
    zabblo::ReleaseMusic(library.Functions(), 64);
    // The exact order is checked: pause first, then restore the saved volume, then free the
    // output.
    EXPECT_EQ(library.Calls, (Calls{"MusicPause", "SetVolume(64)", "Free"}));
}

} // namespace
