/*
 * Tests MusicLibrary's loading of the shared music library: resolving all 23 entry points,
 * unloading on request and on destruction, and refusing missing files, files that are not
 * libraries, and a library that lacks an entry point. Resolved pointers are checked against dlsym
 * on a handle taken with RTLD_NOLOAD, which also proves the library is in the process. The last
 * test plays a module through SDL's disk driver and checks that unloading during playback ends the
 * audio thread.
 */
#include "app/music_library.h"
#include "disk_output.h"
#include "library_paths.h"
#include "test_module.h"
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using EntryPoints = std::vector<std::pair<const char*, void*>>;

// Every member next to the name it must have been resolved from.
EntryPoints ResolvedEntryPoints(const MusicLibraryFunctions& f) {
    auto entry = [](const char* name, auto function) {
        // Casting each member to void* lets pointers of different function types be compared with
        // dlsym's result.
        return std::pair<const char*, void*>(name, reinterpret_cast<void*>(function));
    };
    return {
        entry("BASSMOD_GetVersion", f.BASSMOD_GetVersion),
        entry("BASSMOD_GetDeviceDescription", f.BASSMOD_GetDeviceDescription),
        entry("BASSMOD_ErrorGetCode", f.BASSMOD_ErrorGetCode),
        entry("BASSMOD_Init", f.BASSMOD_Init),
        entry("BASSMOD_Free", f.BASSMOD_Free),
        entry("BASSMOD_GetCPU", f.BASSMOD_GetCPU),
        entry("BASSMOD_GetVolume", f.BASSMOD_GetVolume),
        entry("BASSMOD_SetVolume", f.BASSMOD_SetVolume),
        entry("BASSMOD_MusicLoad", f.BASSMOD_MusicLoad),
        entry("BASSMOD_MusicFree", f.BASSMOD_MusicFree),
        entry("BASSMOD_MusicPlay", f.BASSMOD_MusicPlay),
        entry("BASSMOD_MusicPlayEx", f.BASSMOD_MusicPlayEx),
        entry("BASSMOD_MusicSetAmplify", f.BASSMOD_MusicSetAmplify),
        entry("BASSMOD_MusicSetPanSep", f.BASSMOD_MusicSetPanSep),
        entry("BASSMOD_MusicSetPositionScaler", f.BASSMOD_MusicSetPositionScaler),
        entry("BASSMOD_MusicIsActive", f.BASSMOD_MusicIsActive),
        entry("BASSMOD_MusicStop", f.BASSMOD_MusicStop),
        entry("BASSMOD_MusicPause", f.BASSMOD_MusicPause),
        entry("BASSMOD_MusicGetLength", f.BASSMOD_MusicGetLength),
        entry("BASSMOD_MusicSetPosition", f.BASSMOD_MusicSetPosition),
        entry("BASSMOD_MusicGetPosition", f.BASSMOD_MusicGetPosition),
        entry("BASSMOD_MusicSetSync", f.BASSMOD_MusicSetSync),
        entry("BASSMOD_MusicRemoveSync", f.BASSMOD_MusicRemoveSync),
    };
}

TEST(MusicLibraryLoader, ResolvesEveryEntryPointOfTheRealLibrary) {
    MusicLibrary library;
    ASSERT_TRUE(library.LoadMusicLibrary(kMusicLibraryFolder, kMusicLibraryFile));
    EXPECT_TRUE(library.loaded());

    // RTLD_NOLOAD returns a handle only for a library already loaded and adds a reference, hence
    // the matching dlclose below.
    void* handle = dlopen(MusicLibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    const EntryPoints entries = ResolvedEntryPoints(library.functions());
    EXPECT_EQ(entries.size(), 23u);
    for (const auto& [name, function] : entries) {
        EXPECT_NE(function, nullptr) << name;
        EXPECT_EQ(function, dlsym(handle, name)) << name;
    }
    dlclose(handle);
    // Calling through the resolved pointer shows it is usable and that it reaches the library the
    // build expects.
    EXPECT_EQ(library.functions().BASSMOD_GetVersion(), MUSICLIB_VERSION);
}

TEST(MusicLibraryLoader, AcceptsAFolderWithTheSeparatorAlreadyThere) {
    MusicLibrary library;
    EXPECT_TRUE(library.LoadMusicLibrary(kMusicLibraryFolder + "/", kMusicLibraryFile));
}

TEST(MusicLibraryLoader, SecondLoadReportsSuccessWithoutLookingAtItsArguments) {
    MusicLibrary library;
    ASSERT_TRUE(library.LoadMusicLibrary(kMusicLibraryFolder, kMusicLibraryFile));
    // Once loaded, another load returns true even with a folder and file that do not exist, and
    // the library stays in the process.
    EXPECT_TRUE(library.LoadMusicLibrary("/nonexistent", "missing.so"));
    EXPECT_TRUE(IsLoaded(MusicLibraryPath()));
}

TEST(MusicLibraryLoader, UnloadingRemovesTheLibraryFromTheProcess) {
    MusicLibrary library;
    ASSERT_TRUE(library.LoadMusicLibrary(kMusicLibraryFolder, kMusicLibraryFile));
    library.UnloadMusicLibrary();
    EXPECT_FALSE(library.loaded());
    EXPECT_FALSE(IsLoaded(MusicLibraryPath()));
    for (const auto& [name, function] : ResolvedEntryPoints(library.functions())) {
        EXPECT_EQ(function, nullptr) << name;
    }
    // Unloading twice must be harmless, and a reload must still succeed afterwards.
    library.UnloadMusicLibrary(); // a second unload does nothing
    EXPECT_TRUE(library.LoadMusicLibrary(kMusicLibraryFolder, kMusicLibraryFile));
}

TEST(MusicLibraryLoader, DestructionUnloadsTheLibrary) {
    {
        MusicLibrary library;
        ASSERT_TRUE(library.LoadMusicLibrary(kMusicLibraryFolder, kMusicLibraryFile));
    }
    EXPECT_FALSE(IsLoaded(MusicLibraryPath()));
}

TEST(MusicLibraryLoader, RefusesALibraryThatLacksAnEntryPoint) {
    MusicLibrary library;
    EXPECT_FALSE(library.LoadMusicLibrary(kMissingEntryFolder, kMissingEntryFile));
    EXPECT_FALSE(library.loaded());
    // The refused library must also be gone from the process, not just reported as not loaded.
    EXPECT_FALSE(IsLoaded(kMissingEntryFolder + "/" + kMissingEntryFile));
}

TEST(MusicLibraryLoader, RefusesFilesThatAreNotLoadableLibraries) {
    ScratchFolder folder;
    WriteBytes(folder.File("module.so"), MakeTestModule());
    // A missing file in the real folder, the real file name in a missing folder, and a music
    // module written under a .so name.
    const std::pair<std::string, std::string> cases[] = {
        {kMusicLibraryFolder, "missing.so"},
        {"/nonexistent-folder", kMusicLibraryFile},
        {folder.File(""), "module.so"},
    };
    for (const auto& [where, file] : cases) {
        MusicLibrary library;
        EXPECT_FALSE(library.LoadMusicLibrary(where, file)) << where << " " << file;
        EXPECT_FALSE(library.loaded());
    }
}

// Unloading without BASSMOD_Free first must not leave SDL's audio thread running code that
// is gone: the library releases its output when it is unloaded.
TEST(MusicLibraryLoader, UnloadingWhileMusicPlaysStopsItsAudioThread) {
    ScratchFolder folder;
    const std::string module = folder.File("test.mod");
    const std::string capture = folder.File("music.raw");
    WriteBytes(module, MakeTestModule());
    // The disk driver writes what the device plays to the capture file, so playback can be
    // detected from the file growing.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("ZABBLO_MUSIC_DEVICE", capture.c_str(), 1);
    // Counted before init so the audio thread started by playback shows up as an extra thread.
    const int threadsBefore = ThreadCount();

    MusicLibrary library;
    ASSERT_TRUE(library.LoadMusicLibrary(kMusicLibraryFolder, kMusicLibraryFile));
    const MusicLibraryFunctions& music = library.functions();
    ASSERT_NE(music.BASSMOD_Init(MUSICLIB_DEFAULT_DEVICE, 44100, 0), 0);
    ASSERT_NE(music.BASSMOD_MusicLoad(0, module.c_str(), 0, 0, MUSICLIB_MUSIC_LOOP), 0);
    ASSERT_NE(music.BASSMOD_MusicPlay(), 0);
    // Waiting for 0.05 s of captured sound makes sure the audio thread is running before the
    // unload.
    ASSERT_TRUE(WaitForMoreSound(capture, 0.05));
    EXPECT_GT(ThreadCount(), threadsBefore);

    library.UnloadMusicLibrary();
    EXPECT_FALSE(IsLoaded(MusicLibraryPath()));
    // Polled, since a thread that has just ended may still be listed for a moment.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == threadsBefore; }));
    // Removed so later tests in the same process do not write to this capture file.
    unsetenv("ZABBLO_MUSIC_DEVICE");
}

} // namespace
