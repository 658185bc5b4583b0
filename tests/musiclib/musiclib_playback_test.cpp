// The music library driven through the game's loader, with SDL's disk audio driver standing in
// for a sound card: each output goes to its own file, so the tests hear what was played.
#include "app/music_library.h"
#include "disk_output.h"
#include "library_paths.h"
#include "test_module.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sample rate in hertz that every Init in these tests asks the output for.
constexpr uint32_t kRate = 44100;
// The game's load flags: sensitive ramping, loop, stop notes on a position change.
constexpr uint32_t kGameLoadFlags =
    MUSICLIB_MUSIC_SENSITIVE_RAMP | MUSICLIB_MUSIC_LOOP | MUSICLIB_MUSIC_STOP_ON_SEEK;
// Long enough to cover the module's first note, short enough to keep the tests quick.
constexpr double kListenSeconds = 0.3;

class MusicPlayback : public testing::Test {
protected:
    // The driver has to be chosen in the environment before any Init so that SDL opens its disk
    // driver. The library load is asserted so that a test stops at once when the library is
    // missing. A one-order test module is written again for every test.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        ASSERT_TRUE(library_.LoadMusicLibrary(kMusicLibraryFolder, kMusicLibraryFile));
        WriteBytes(module_, MakeTestModule());
    }

    // The output is freed before the library is unloaded because the function table comes from the
    // loaded library. The device variable is cleared so that one test's capture path cannot reach
    // the next test's Init.
    void TearDown() override {
        music().BASSMOD_Free();
        library_.UnloadMusicLibrary();
        unsetenv("ZABBLO_MUSIC_DEVICE");
    }

    const MusicLibraryFunctions& music() const { return library_.functions(); }

    // Opens the default output, which plays into a capture file of its own.
    bool InitInto(const std::string& capture, uint32_t flags = MUSICLIB_INIT_KEEP_VOLUME) {
        // The disk output writes into the file named here, so this must be set before Init opens
        // the device.
        setenv("ZABBLO_MUSIC_DEVICE", capture.c_str(), 1);
        // Init reports success as a nonzero result. The default flags keep the volume set before
        // Init, and Listen depends on that.
        return music().BASSMOD_Init(MUSICLIB_DEFAULT_DEVICE, kRate, flags) != 0;
    }

    // Plays the module from its start at volume into a new capture file and returns what the
    // output played.
    std::vector<float> Listen(const std::string& name, uint32_t volume, const std::string& module) {
        // The volume is set before Init and survives it through the default keep-volume flag.
        // Freeing at the end lets the next Listen open the output again. EXPECT is used instead of
        // ASSERT because ASSERT cannot return from a function that returns a value.
        const std::string capture = folder_.File(name);
        EXPECT_NE(music().BASSMOD_SetVolume(volume), 0);
        EXPECT_TRUE(InitInto(capture));
        EXPECT_NE(music().BASSMOD_MusicLoad(0, module.c_str(), 0, 0, kGameLoadFlags), 0);
        EXPECT_NE(music().BASSMOD_MusicPlay(), 0);
        EXPECT_TRUE(WaitForMoreSound(capture, kListenSeconds));
        EXPECT_NE(music().BASSMOD_Free(), 0);
        return ReadCapturedSamples(capture);
    }

    // Rewrites the module with the requested number of orders and plays it into music.raw. The
    // ASSERTs stop only this helper, so a caller that must not go on after a failure has to check
    // for it.
    void LoadTestModule(uint32_t flags, int orders = 1) {
        WriteBytes(module_, MakeTestModule(orders));
        ASSERT_TRUE(InitInto(folder_.File("music.raw")));
        ASSERT_NE(music().BASSMOD_MusicLoad(0, module_.c_str(), 0, 0, flags), 0);
    }

    // Takes only the row part of the packed order-and-row position.
    uint32_t Row() const { return MUSICLIB_POSITION_ROW(music().BASSMOD_MusicGetPosition()); }

    MusicLibrary library_;
    ScratchFolder folder_;
    // Members are initialised in declaration order, so this must stay below folder_, whose File it
    // calls.
    const std::string module_ = folder_.File("test.mod");
};

// Capturing at three volumes also opens and frees the output three times over.
TEST_F(MusicPlayback, OutputVolumeIsALinearGainAndSurvivesReinitialisation) {
    // With a linear gain, a peak of 0.4 at volume 100 becomes 0.2 at 50, a ratio of 0.5. The check
    // accepts ratios from 0.45 to 0.55.
    const float full = Peak(Listen("full.raw", 100, module_));
    const float half = Peak(Listen("half.raw", 50, module_));
    const float muted = Peak(Listen("muted.raw", 0, module_));
    // The peaks go into the test report as properties so they can be read even when the test
    // passes.
    RecordProperty("peak_at_100", std::to_string(full));
    RecordProperty("peak_at_50", std::to_string(half));

    // The floor makes sure sound was actually captured, so that the ratio below means something.
    EXPECT_GT(full, 0.1f);
    EXPECT_NEAR(half / full, 0.5f, 0.05f);
    EXPECT_EQ(muted, 0.0f);
}

TEST_F(MusicPlayback, TheGamesOwnModulePlays) {
    // The path comes from the build. A module that is not there yet makes the test skip instead of
    // fail.
    const std::filesystem::path gameModule = GAME_MODULE_PATH;
    if (!std::filesystem::exists(gameModule)) {
        GTEST_SKIP() << "the game's module is not there yet: " << gameModule;
    }
    EXPECT_GT(Peak(Listen("game.raw", 100, gameModule.string())), 0.01f);
}

// A tracker module that nobody here wrote: the test command fetches one from a
// Debian package and names it in ZABBLO_FOREIGN_MODULE.
TEST_F(MusicPlayback, AModuleFromElsewherePlays) {
    // A missing or unset variable skips the test, because the fetch may not have run.
    const char* path = std::getenv("ZABBLO_FOREIGN_MODULE");
    if (path == nullptr || !std::filesystem::exists(path)) {
        GTEST_SKIP() << "no module from elsewhere could be fetched (ZABBLO_FOREIGN_MODULE unset)";
    }
    EXPECT_GT(Peak(Listen("foreign.raw", 100, path)), 0.01f);
}

// The same checks run first before Init and then after it. In each pass, 101 is refused with a
// parameter error, and the volume stays at 100, the last value that was accepted.
TEST_F(MusicPlayback, VolumeStaysWithinZeroToHundredBeforeAndAfterInit) {
    for (const bool initialised : {false, true}) {
        SCOPED_TRACE(initialised ? "after Init" : "before Init");
        if (initialised) {
            ASSERT_TRUE(InitInto(folder_.File("music.raw")));
        }
        for (const uint32_t volume : {0u, 37u, 100u}) {
            EXPECT_NE(music().BASSMOD_SetVolume(volume), 0);
            EXPECT_EQ(music().BASSMOD_GetVolume(), static_cast<int>(volume));
        }
        EXPECT_EQ(music().BASSMOD_SetVolume(101), 0);
        EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_PARAMETER);
        EXPECT_EQ(music().BASSMOD_GetVolume(), 100);
    }
}

// With the keep flag, the 30 set before Init survives it. With flags 0, Init puts the volume back
// to 100. Free runs after each case so that the next Init is not refused as already done.
TEST_F(MusicPlayback, VolumeStartsAtHundredAndInitResetsItUnlessAskedToKeepIt) {
    EXPECT_EQ(music().BASSMOD_GetVolume(), 100);
    const struct {
        uint32_t flags;
        int expected;
    } cases[] = {{MUSICLIB_INIT_KEEP_VOLUME, 30}, {0, 100}};
    for (const auto& c : cases) {
        ASSERT_NE(music().BASSMOD_SetVolume(30), 0);
        ASSERT_TRUE(InitInto(folder_.File("music.raw"), c.flags));
        EXPECT_EQ(music().BASSMOD_GetVolume(), c.expected) << "flags " << c.flags;
        ASSERT_NE(music().BASSMOD_Free(), 0);
    }
}

TEST_F(MusicPlayback, InitFailsWithoutAnOutputAndLeavesNothingBehind) {
    const std::string unwritable = folder_.File("missing-folder/music.raw");
    const struct {
        const char* what;
        const char* driver;
        // A reference to unwritable, which lives as long as the array does.
        const std::string& device;
        int deviceIndex;
        uint32_t rate;
        int error;
    } cases[] = {
        {"unwritable device", "disk", unwritable, MUSICLIB_DEFAULT_DEVICE, kRate,
         MUSICLIB_ERROR_DEVICE},
        {"no such driver", "no-such-driver", unwritable, MUSICLIB_DEFAULT_DEVICE, kRate,
         MUSICLIB_ERROR_DEVICE},
        {"device index below -1", "disk", unwritable, -2, kRate, MUSICLIB_ERROR_PARAMETER},
        {"no such device index", "disk", unwritable, 1000, kRate, MUSICLIB_ERROR_PARAMETER},
        {"rate 0", "disk", unwritable, MUSICLIB_DEFAULT_DEVICE, 0, MUSICLIB_ERROR_PARAMETER},
    };
    // The thread count is taken before any failing Init so that threads left behind by the cases
    // can be detected.
    const int threadsBefore = ThreadCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("ZABBLO_MUSIC_DEVICE", c.device.c_str(), 1);
        EXPECT_EQ(music().BASSMOD_Init(c.deviceIndex, c.rate, 0), 0);
        EXPECT_EQ(music().BASSMOD_ErrorGetCode(), c.error);
        // Free failing with the init error shows that the failed Init left nothing initialised.
        EXPECT_EQ(music().BASSMOD_Free(), 0);
        EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_INIT);
    }
    // Threads may take a moment to exit, so the count is polled instead of read once.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == threadsBefore; }));
    // The loop changed the driver, so disk is restored before the final Init. That Init shows the
    // failures left the library usable.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_TRUE(InitInto(folder_.File("music.raw")));
}

TEST_F(MusicPlayback, InitTwiceIsRefusedAndKeepsTheFirstOutput) {
    ASSERT_TRUE(InitInto(folder_.File("music.raw")));
    // The second output file is refused, and the load that follows shows the first output still
    // works.
    EXPECT_FALSE(InitInto(folder_.File("other.raw")));
    EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_ALREADY);
    EXPECT_NE(music().BASSMOD_MusicLoad(0, module_.c_str(), 0, 0, 0), 0);
}

TEST_F(MusicPlayback, FreeLeavesNoThreadRunning) {
    const int threadsBefore = ThreadCount();
    LoadTestModule(kGameLoadFlags);
    ASSERT_NE(music().BASSMOD_MusicPlay(), 0);
    // 50 ms of new sound is enough to know that playback has started.
    ASSERT_TRUE(WaitForMoreSound(folder_.File("music.raw"), 0.05));
    // Playback adds at least one thread, and Free must take it away again.
    EXPECT_GT(ThreadCount(), threadsBefore);
    ASSERT_NE(music().BASSMOD_Free(), 0);
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == threadsBefore; }));
}

// Each action returns nonzero on success. The load step and the module-free step return 1
// themselves because the module is already loaded and MusicFree's result is not checked. After the
// final Free, Play fails with the init error.
TEST_F(MusicPlayback, IsActiveFollowsTheControls) {
    LoadTestModule(kGameLoadFlags);
    const struct {
        const char* call;
        int (*action)(const MusicLibraryFunctions&);
        uint32_t active;
    } steps[] = {
        {"load", [](const MusicLibraryFunctions&) { return 1; }, 0},
        {"play", [](const MusicLibraryFunctions& m) { return m.BASSMOD_MusicPlay(); }, 1},
        {"pause", [](const MusicLibraryFunctions& m) { return m.BASSMOD_MusicPause(); }, 0},
        {"play after pause", [](const MusicLibraryFunctions& m) { return m.BASSMOD_MusicPlay(); },
         1},
        {"play while playing", [](const MusicLibraryFunctions& m) { return m.BASSMOD_MusicPlay(); },
         1},
        {"stop", [](const MusicLibraryFunctions& m) { return m.BASSMOD_MusicStop(); }, 0},
        {"play after stop", [](const MusicLibraryFunctions& m) { return m.BASSMOD_MusicPlay(); },
         1},
        {"free the module",
         [](const MusicLibraryFunctions& m) {
             m.BASSMOD_MusicFree();
             return 1;
         },
         0},
        {"free", [](const MusicLibraryFunctions& m) { return m.BASSMOD_Free(); }, 0},
    };
    for (const auto& step : steps) {
        EXPECT_NE(step.action(music()), 0) << step.call;
        EXPECT_EQ(music().BASSMOD_MusicIsActive(), step.active) << step.call;
    }
    EXPECT_EQ(music().BASSMOD_MusicPlay(), 0);
    EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_INIT);
}

TEST_F(MusicPlayback, PlayAfterStopCarriesOnWherePlaybackStopped) {
    LoadTestModule(kGameLoadFlags);
    // Row 40 of order 0 is passed playback's starting point, so a reset to the start would show up
    // as a row below 40.
    ASSERT_NE(music().BASSMOD_MusicSetPosition(MUSICLIB_POSITION(0, 40)), 0);
    ASSERT_NE(music().BASSMOD_MusicPlay(), 0);
    ASSERT_NE(music().BASSMOD_MusicStop(), 0);
    ASSERT_NE(music().BASSMOD_MusicPlay(), 0);
    // The row is read right after Play with no wait, so a value of 40 or more means Stop kept the
    // position.
    EXPECT_GE(Row(), 40u);

    // PlayEx with position 0,0 moves back to the start while keeping the load flags.
    ASSERT_NE(music().BASSMOD_MusicPlayEx(MUSICLIB_POSITION(0, 0), MUSICLIB_KEEP_FLAGS, 1), 0);
    EXPECT_LT(Row(), 40u);
    EXPECT_EQ(music().BASSMOD_MusicIsActive(), 1u);
}

// Atomic because the end sync may run on a thread other than the test's. It is global, so each
// test that uses it resets it first.
std::atomic<int> endSyncCalls{0};

void CountEndSync(uint32_t, uint32_t, void* user) {
    // Checks that the user pointer given to SetSync reaches the callback unchanged.
    EXPECT_EQ(user, &endSyncCalls);
    ++endSyncCalls;
}

// Flags 0 load the module without looping. Starting on the last of its 64 rows reaches the end
// within about one 120 ms row. The end sync must fire exactly once, and playing again must start
// below the last row.
TEST_F(MusicPlayback, AModuleThatDoesNotLoopStopsAtItsEndAndPlaysAgainFromTheStart) {
    LoadTestModule(0);
    endSyncCalls = 0;
    ASSERT_NE(music().BASSMOD_MusicSetSync(MUSICLIB_SYNC_END, 0, CountEndSync, &endSyncCalls), 0u);
    ASSERT_NE(music().BASSMOD_MusicSetPosition(MUSICLIB_POSITION(0, kTestModuleRows - 1)), 0);
    ASSERT_NE(music().BASSMOD_MusicPlay(), 0);
    EXPECT_TRUE(WaitUntil([&] { return music().BASSMOD_MusicIsActive() == 0; }));
    EXPECT_EQ(endSyncCalls, 1);

    ASSERT_NE(music().BASSMOD_MusicPlay(), 0);
    EXPECT_EQ(music().BASSMOD_MusicIsActive(), 1u);
    EXPECT_LT(Row(), static_cast<uint32_t>(kTestModuleRows - 1));
}

// With the loop flag, playback wraps from row 63 back to a lower row while still active, and no
// end sync fires.
TEST_F(MusicPlayback, ALoopingModuleGoesRoundWithoutStopping) {
    LoadTestModule(kGameLoadFlags);
    endSyncCalls = 0;
    ASSERT_NE(music().BASSMOD_MusicSetSync(MUSICLIB_SYNC_END, 0, CountEndSync, &endSyncCalls), 0u);
    ASSERT_NE(music().BASSMOD_MusicSetPosition(MUSICLIB_POSITION(0, kTestModuleRows - 1)), 0);
    ASSERT_NE(music().BASSMOD_MusicPlay(), 0);
    EXPECT_TRUE(WaitUntil([&] { return Row() < kTestModuleRows - 1; }));
    EXPECT_EQ(music().BASSMOD_MusicIsActive(), 1u);
    EXPECT_EQ(endSyncCalls, 0);
}

TEST_F(MusicPlayback, LoadRefusesWhatItCannotPlay) {
    // A load before any Init fails with the init error.
    EXPECT_EQ(music().BASSMOD_MusicLoad(0, module_.c_str(), 0, 0, 0), 0);
    EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_INIT);

    ASSERT_TRUE(InitInto(folder_.File("music.raw")));
    WriteBytes(folder_.File("empty.mod"), "");
    WriteBytes(folder_.File("text.mod"), std::vector<uint8_t>(4000, 'x'));
    // One order makes 2172 bytes: 1084 of header, 1024 of pattern and 64 of sample.
    const auto moduleSize = static_cast<uint32_t>(MakeTestModule().size());
    const struct {
        const char* what;
        std::string path;
        // Length 1000 stops before the signature at byte 1080, which gives the format error.
        // Offset 1 plus the full size runs one byte past the end of the file.
        uint32_t offset;
        uint32_t length;
        int error;
    } cases[] = {
        {"missing file", folder_.File("missing.mod"), 0, 0, MUSICLIB_ERROR_FILE},
        {"folder", folder_.File(""), 0, 0, MUSICLIB_ERROR_FILE},
        {"empty file", folder_.File("empty.mod"), 0, 0, MUSICLIB_ERROR_FORMAT},
        {"not a module", folder_.File("text.mod"), 0, 0, MUSICLIB_ERROR_FORMAT},
        {"offset past the end", module_, moduleSize + 1, 0, MUSICLIB_ERROR_PARAMETER},
        {"length past the end", module_, 1, moduleSize, MUSICLIB_ERROR_PARAMETER},
        {"module cut short", module_, 0, 1000, MUSICLIB_ERROR_FORMAT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(music().BASSMOD_MusicLoad(0, c.path.c_str(), c.offset, c.length, 0), 0) << c.what;
        EXPECT_EQ(music().BASSMOD_ErrorGetCode(), c.error) << c.what;
    }
    EXPECT_EQ(music().BASSMOD_MusicLoad(0, nullptr, 0, 0, 0), 0);
    // A first argument of 1 loads from memory, and a memory load with length 0 is refused with the
    // parameter error checked next.
    EXPECT_EQ(music().BASSMOD_MusicLoad(1, module_.c_str(), 0, 0, 0), 0);
    EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_PARAMETER);
}

// The module is surrounded by 100 bytes of 0xAA and 50 of 0x55. Loading it from memory and from
// the file at offset 100 with its exact size must both find two orders.
TEST_F(MusicPlayback, LoadsAModuleFromMemoryAndFromInsideAFile) {
    ASSERT_TRUE(InitInto(folder_.File("music.raw")));
    const std::vector<uint8_t> module = MakeTestModule(2);
    // The module sits between 100 bytes before it and 50 after it.
    std::vector<uint8_t> wrapped(100 + module.size() + 50, 0x55);
    std::fill_n(wrapped.begin(), 100, 0xAA);
    std::copy(module.begin(), module.end(), wrapped.begin() + 100);
    WriteBytes(module_, wrapped);
    const auto size = static_cast<uint32_t>(module.size());

    ASSERT_NE(music().BASSMOD_MusicLoad(1, wrapped.data(), 100, size, 0), 0);
    EXPECT_EQ(music().BASSMOD_MusicGetLength(0), 2u);
    ASSERT_NE(music().BASSMOD_MusicLoad(0, module_.c_str(), 100, size, 0), 0);
    EXPECT_EQ(music().BASSMOD_MusicGetLength(0), 2u);
}

TEST_F(MusicPlayback, PositionsAndLengthCountOrdersAndRows) {
    LoadTestModule(0, 3);
    // 3 × 64 rows × 0.12 s comes to 23.04 s, which the length in seconds reports as 23.
    EXPECT_EQ(music().BASSMOD_MusicGetLength(0), 3u);
    // 3 orders of 64 rows at 120 ms a row.
    EXPECT_EQ(music().BASSMOD_MusicGetLength(1), 23u);

    EXPECT_EQ(music().BASSMOD_MusicGetPosition(), MUSICLIB_POSITION(0, 0));
    ASSERT_NE(music().BASSMOD_MusicSetPosition(MUSICLIB_POSITION(2, 5)), 0);
    EXPECT_EQ(music().BASSMOD_MusicGetPosition(), MUSICLIB_POSITION(2, 5));
    // Orders run from 0 to 2 and rows from 0 to 63. A position outside these is refused with the
    // position error and leaves the earlier position in place.
    for (const uint32_t outside : {MUSICLIB_POSITION(3, 0), MUSICLIB_POSITION(0, 64)}) {
        EXPECT_EQ(music().BASSMOD_MusicSetPosition(outside), 0);
        EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_POSITION);
        EXPECT_EQ(music().BASSMOD_MusicGetPosition(), MUSICLIB_POSITION(2, 5));
    }

    // Once the module is freed, both getters return INVALID and set the no-music error.
    music().BASSMOD_MusicFree();
    EXPECT_EQ(music().BASSMOD_MusicGetPosition(), MUSICLIB_INVALID);
    EXPECT_EQ(music().BASSMOD_MusicGetLength(0), MUSICLIB_INVALID);
    EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_NO_MUSIC);
}

// Each setting must accept its lowest and highest value and refuse highest + 1 with a parameter
// error. lowest − 1 is tried only when lowest > 0, because 0 − 1 wraps around to the largest
// uint32_t.
TEST_F(MusicPlayback, MixSettingsAcceptTheirRangesOnly) {
    const struct {
        const char* what;
        int (*set)(const MusicLibraryFunctions&, uint32_t);
        uint32_t lowest;
        uint32_t highest;
    } settings[] = {
        {"amplify",
         [](const MusicLibraryFunctions& m, uint32_t v) { return m.BASSMOD_MusicSetAmplify(v); }, 0,
         100},
        {"pan separation",
         [](const MusicLibraryFunctions& m, uint32_t v) { return m.BASSMOD_MusicSetPanSep(v); }, 0,
         100},
        {"position scaler",
         [](const MusicLibraryFunctions& m, uint32_t v) {
             return m.BASSMOD_MusicSetPositionScaler(v);
         },
         1, 256},
    };
    for (const auto& s : settings) {
        EXPECT_NE(s.set(music(), s.lowest), 0) << s.what;
        EXPECT_NE(s.set(music(), s.highest), 0) << s.what;
        EXPECT_EQ(s.set(music(), s.highest + 1), 0) << s.what;
        EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_PARAMETER) << s.what;
        if (s.lowest > 0) {
            EXPECT_EQ(s.set(music(), s.lowest - 1), 0) << s.what;
        }
    }
}

TEST_F(MusicPlayback, AmplifyZeroSilencesTheModule) {
    // Amplify is set before Listen opens the output. The peak must fall below 1e-4 instead of
    // reaching exactly zero.
    ASSERT_NE(music().BASSMOD_MusicSetAmplify(0), 0);
    EXPECT_LT(Peak(Listen("amplify0.raw", 100, module_)), 1e-4f);
}

TEST_F(MusicPlayback, OnlyEndSyncsAreOfferedAndEachIsRemovedOnce) {
    LoadTestModule(0);
    // Only the end sync type is offered, and a null callback is refused as well.
    EXPECT_EQ(music().BASSMOD_MusicSetSync(MUSICLIB_SYNC_END + 1, 0, CountEndSync, nullptr), 0u);
    EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_NOT_AVAILABLE);
    EXPECT_EQ(music().BASSMOD_MusicSetSync(MUSICLIB_SYNC_END, 0, nullptr, nullptr), 0u);

    const uint32_t sync = music().BASSMOD_MusicSetSync(MUSICLIB_SYNC_END, 0, CountEndSync, nullptr);
    ASSERT_NE(sync, 0u);
    EXPECT_NE(music().BASSMOD_MusicRemoveSync(sync), 0);
    // A handle that has already been removed, or a handle of 0, is refused.
    EXPECT_EQ(music().BASSMOD_MusicRemoveSync(sync), 0);
    EXPECT_EQ(music().BASSMOD_MusicRemoveSync(0), 0);
}

TEST_F(MusicPlayback, CpuShareIsAPercentage) {
    // Before any output exists the share is exactly 0. While playing it must be finite and within
    // [0, 100).
    EXPECT_EQ(music().BASSMOD_GetCPU(), 0.0f);
    LoadTestModule(kGameLoadFlags);
    ASSERT_NE(music().BASSMOD_MusicPlay(), 0);
    ASSERT_TRUE(WaitForMoreSound(folder_.File("music.raw"), kListenSeconds));
    const float cpu = music().BASSMOD_GetCPU();
    RecordProperty("callback_cpu_percent", std::to_string(cpu));
    EXPECT_TRUE(std::isfinite(cpu));
    EXPECT_GE(cpu, 0.0f);
    EXPECT_LT(cpu, 100.0f);
}

TEST_F(MusicPlayback, DeviceDescriptionsExistOnlyForRealIndices) {
    EXPECT_EQ(music().BASSMOD_GetDeviceDescription(-1), nullptr);
    EXPECT_EQ(music().BASSMOD_GetDeviceDescription(1000), nullptr);
    // The error is the one left by index 1000. Index 0 may not exist on the disk driver, so it is
    // checked only when a description is returned.
    EXPECT_EQ(music().BASSMOD_ErrorGetCode(), MUSICLIB_ERROR_PARAMETER);
    if (const char* first = music().BASSMOD_GetDeviceDescription(0)) {
        EXPECT_STRNE(first, "");
    }
}

} // namespace
