// The music player over the library the game carries, written out of the payload and played
// through SDL's disk audio driver, which records what the output plays to a file.
#include "app/close_signals.h"
#include "app/delete_tree.h"
#include "app/music_player.h"
#include "app/payload.h"
#include "app/temp_folder.h"
#include "disk_output.h"
#include "payload_files.h"
#include "test_files.h"
#include "tests/support/scripted_random.h"

#include <QCoreApplication>
#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>

using zabblo::testing::ScriptedRandom;

namespace {

using zabblo::MusicPlayer;

// Each test gets a scratch folder and a temp folder named from a scripted random value. The
// environment is set so that SDL's disk driver writes the played samples to music.raw in the
// scratch folder. Members are built in declaration order, so capture_ and TMPDIR are set before
// CreateTempDir runs.
class MusicPlayerTest : public testing::Test {
protected:
    // What the output played from the given sample on.
    std::vector<float> PlayedSince(std::size_t sample) const {
        const std::vector<float> samples = ReadCapturedSamples(capture_);
        // Clamping to the sample count gives an empty result, rather than an iterator past the
        // end, when fewer samples were captured than asked for.
        return {samples.begin() + static_cast<std::ptrdiff_t>(std::min(sample, samples.size())),
                samples.end()};
    }

    ScratchFolder scratch_;
    const std::string capture_ = scratch_.File("music.raw");
    // TMPDIR points inside the scratch folder, so the temp folder made below lands there.
    ScopedEnvironment tmpdir_{"TMPDIR", scratch_.File("tmp")};
    ScopedEnvironment driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnvironment device_{"ZABBLO_MUSIC_DEVICE", capture_};
    // A fixed random value gives the temp folder the same name in every run.
    ScriptedRandom random_{{4711}};
    const std::string tempDir_ = zabblo::CreateTempDir(random_);
    // The library's path in the temp folder; tests check whether the process has this file loaded.
    const std::string library_ = tempDir_ + "/bassmod.dll";
};

TEST_F(MusicPlayerTest, ThePayloadPlaysSilentlyUntilTheRampRaisesTheVolume) {
    const std::string musicPath = zabblo::ExtractPayload(tempDir_);
    MusicPlayer player;

    ASSERT_TRUE(player.Start(tempDir_, musicPath));
    EXPECT_TRUE(player.MusicLibLoaded());
    EXPECT_TRUE(IsLoaded(library_));
    // A freshly loaded library starts at full volume, which shutdown puts back.
    EXPECT_EQ(player.SavedMusicVolume(), 100);
    EXPECT_TRUE(player.IsActive());

    // Before any ramp step the captured output must be pure silence, since start-up leaves the
    // volume at 0.
    ASSERT_TRUE(WaitForMoreSound(capture_, 0.3));
    EXPECT_EQ(Peak(PlayedSince(0)), 0.0f);

    const std::size_t silent = ReadCapturedSamples(capture_).size();
    int ticksThatGoOn = 0;
    // The bound of 100 stops a ramp that never ends; from 0 in steps of two it is expected to take
    // 50 ticks to reach 100.
    while (ticksThatGoOn <= 100 && player.RampStep()) {
        ++ticksThatGoOn;
    }
    EXPECT_EQ(ticksThatGoOn, 50);
    ASSERT_TRUE(WaitForMoreSound(capture_, 0.5));
    // Only samples after the silent part count, so the peak reflects the raised volume.
    EXPECT_GT(Peak(PlayedSince(silent)), 0.01f);

    player.ShutDown();
    EXPECT_FALSE(player.MusicReady());
    EXPECT_FALSE(player.MusicLibLoaded());
    EXPECT_FALSE(IsLoaded(library_));
    // After shutdown the temp folder is deleted along with everything written into it.
    zabblo::DeleteTree(tempDir_);
    EXPECT_FALSE(Exists(tempDir_));
}

TEST_F(MusicPlayerTest, StopAndPlaySwitchTheMusic) {
    MusicPlayer player;
    ASSERT_TRUE(player.Start(tempDir_, zabblo::ExtractPayload(tempDir_)));
    player.Stop();
    EXPECT_FALSE(player.IsActive());
    player.Play();
    EXPECT_TRUE(player.IsActive());
    player.ShutDown();
}

// The library starts SDL's audio, which must leave the program's close signals alone.
TEST_F(MusicPlayerTest, CloseSignalsStillArriveOnceTheMusicPlays) {
    int calls = 0;
    const auto closeSignals = zabblo::InstallCloseSignals([&] { ++calls; });
    MusicPlayer player;
    ASSERT_TRUE(player.Start(tempDir_, zabblo::ExtractPayload(tempDir_)));

    // The signal is raised once the music plays; events are then pumped up to 100 times, waiting
    // up to 100 ms each, before exactly one callback is expected.
    raise(SIGINT);
    for (int turn = 0; turn < 100 && calls == 0; ++turn) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }

    EXPECT_EQ(calls, 1);
    player.ShutDown();
}

TEST_F(MusicPlayerTest, AMissingFileLeavesTheMusicOffAndNothingLoaded) {
    const std::string module = tempDir_ + "/sound.mod";
    const struct {
        const char* what;
        bool writeLibrary;
        bool writeModule;
        std::string musicPath;
    } cases[] = {
        {"no music path", true, true, ""},
        {"no module", true, false, module},
        {"no library", false, true, module},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed first so that each case starts only from what it writes itself.
        std::filesystem::remove(library_);
        std::filesystem::remove(module);
        if (c.writeLibrary) {
            std::filesystem::copy_file(kBuiltMusicLibrary, library_);
        }
        if (c.writeModule) {
            std::filesystem::copy_file(kGameModule, module);
        }
        MusicPlayer player;
        // Start fails in every case and must leave the library unloaded, which IsLoaded checks on
        // the process itself.
        EXPECT_FALSE(player.Start(tempDir_, c.musicPath));
        EXPECT_FALSE(player.MusicLibLoaded());
        EXPECT_FALSE(IsLoaded(library_));
    }
}

// The library of another version stays loaded but is never asked for anything else, and
// shutdown only unloads it.
TEST_F(MusicPlayerTest, ALibraryOfAnotherVersionStaysLoadedAndSilent) {
    std::filesystem::copy_file(kOtherVersionLibrary, library_);
    std::filesystem::copy_file(kGameModule, tempDir_ + "/sound.mod");
    MusicPlayer player;

    EXPECT_FALSE(player.Start(tempDir_, tempDir_ + "/sound.mod"));
    EXPECT_FALSE(player.MusicReady());
    EXPECT_TRUE(player.MusicLibLoaded());

    EXPECT_FALSE(player.IsActive());
    player.Play();
    player.Stop();
    player.SetVolume(100);
    player.FadeOutStep();
    EXPECT_FALSE(player.RampStep());

    // RTLD_NOLOAD returns a handle only if the library is already loaded, which confirms the
    // player kept it; dlclose then drops just this extra reference.
    void* handle = dlopen(library_.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    const auto callsBesideVersion =
        reinterpret_cast<int (*)()>(dlsym(handle, "OtherVersionCallsBesideVersion"));
    ASSERT_NE(callsBesideVersion, nullptr);
    // Zero means none of the player's calls other than the version query reached the library.
    EXPECT_EQ(callsBesideVersion(), 0);
    dlclose(handle);

    player.ShutDown();
    EXPECT_FALSE(player.MusicLibLoaded());
    EXPECT_FALSE(IsLoaded(library_));
}

} // namespace
