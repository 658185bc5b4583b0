/*
 * Starts, ramps, fades and releases the background music through the library's function table.
 * MusicPlayer keeps the library, the ready flag and the volume found at start, and checks the flag
 * before every call into the table. The order is Start, which loads the library and plays the
 * module silently; then fade-in steps through SetVolume or RampStep ticks; any FadeOutStep; and at
 * the end ShutDown, which releases the music and unloads the library.
 */
#include "app/music_player.h"

#include "app/path_utils.h"
#include "app/payload.h"

#include <sys/stat.h>

namespace zabblo {

namespace {

constexpr int kMaxVolume = 100;
constexpr int kRampStep = 2;
constexpr int kFadeOutStep = 4;

bool FileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

} // namespace

bool StartLoadedMusic(const MusicLibraryFunctions& music, const std::string& musicPath,
                      int& savedVolume) {
    // The version is checked before Init, so a library of the wrong version never opens the
    // output.
    if (music.BASSMOD_GetVersion() != MUSICLIB_VERSION) {
        return false;
    }
    if (music.BASSMOD_Init(kMusicDevice, kMusicRate, kMusicInitFlags) == 0) {
        return false;
    }
    // Set as soon as the output opens, even when the loading below then fails.
    savedVolume = music.BASSMOD_GetVolume();
    music.BASSMOD_MusicFree();
    music.BASSMOD_SetVolume(0);
    if (music.BASSMOD_MusicLoad(0, musicPath.c_str(), 0, 0, kMusicLoadFlags) == 0) {
        return false;
    }
    // Silent from the first sound on; the fade-in or the ramp raises the volume.
    music.BASSMOD_SetVolume(0);
    music.BASSMOD_MusicPlay();
    music.BASSMOD_SetVolume(0);
    return true;
}

bool StartMusic(MusicLibrary& library, const std::string& folder, const std::string& musicPath,
                int& savedVolume) {
    if (musicPath.empty() || !FileExists(musicPath)) {
        return false;
    }
    if (!library.LoadMusicLibrary(AddBackslash(folder), kMusicLibraryFileName)) {
        return false;
    }
    return StartLoadedMusic(library.functions(), musicPath, savedVolume);
}

bool RampStep(const MusicLibraryFunctions& music) {
    const int volume = music.BASSMOD_GetVolume();
    // From 0 the ramp goes 2, 4, … 100 over 50 ticks; the 51st tick would reach 102 and ends the
    // ramp.
    if (volume + kRampStep > kMaxVolume) {
        return false;
    }
    music.BASSMOD_SetVolume(static_cast<std::uint32_t>(volume + kRampStep));
    return true;
}

void FadeOutStep(const MusicLibraryFunctions& music) {
    if (music.BASSMOD_MusicIsActive() == 0) {
        return;
    }
    // From 6 the volume goes to 2; the next step would give -2, so it stays at 2.
    const int volume = music.BASSMOD_GetVolume() - kFadeOutStep;
    if (volume >= 0) {
        music.BASSMOD_SetVolume(static_cast<std::uint32_t>(volume));
    }
}

void ReleaseMusic(const MusicLibraryFunctions& music, int savedVolume) {
    music.BASSMOD_MusicPause();
    music.BASSMOD_SetVolume(static_cast<std::uint32_t>(savedVolume));
    music.BASSMOD_Free();
}

bool MusicPlayer::Start(const std::string& folder, const std::string& musicPath) {
    ready_ = StartMusic(library_, folder, musicPath, savedVolume_);
    return ready_;
}

void MusicPlayer::SetVolume(int volume) {
    if (ready_) {
        music().BASSMOD_SetVolume(static_cast<std::uint32_t>(volume));
    }
}

void MusicPlayer::FadeOutStep() {
    if (ready_) {
        zabblo::FadeOutStep(music());
    }
}

bool MusicPlayer::RampStep() {
    // Short-circuits, so the table is never called while the music is not ready.
    return ready_ && zabblo::RampStep(music());
}

void MusicPlayer::ShutDown() {
    if (ready_) {
        ReleaseMusic(music(), savedVolume_);
        ready_ = false;
    }
    // Runs even when the music is not ready, because StartMusic may leave the library loaded after
    // a later step failed.
    library_.UnloadMusicLibrary();
}

bool MusicPlayer::IsActive() {
    return ready_ && music().BASSMOD_MusicIsActive() != 0;
}

void MusicPlayer::Play() {
    if (ready_) {
        music().BASSMOD_MusicPlay();
    }
}

void MusicPlayer::Stop() {
    if (ready_) {
        music().BASSMOD_MusicStop();
    }
}

} // namespace zabblo
