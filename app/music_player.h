#pragma once

#include "app/music_library.h"
#include "game/game_shell.h"

#include <cstdint>
#include <string>

namespace zabblo {

// How the game opens the output and loads its module: the default device at 44100 Hz keeping the
// output volume as it is; the module with sensitive ramping, looped, notes stopped on a jump.
inline constexpr int kMusicDevice = MUSICLIB_DEFAULT_DEVICE;
inline constexpr std::uint32_t kMusicRate = 44100;
inline constexpr std::uint32_t kMusicInitFlags = MUSICLIB_INIT_KEEP_VOLUME;
inline constexpr std::uint32_t kMusicLoadFlags =
    MUSICLIB_MUSIC_SENSITIVE_RAMP | MUSICLIB_MUSIC_LOOP | MUSICLIB_MUSIC_STOP_ON_SEEK;
static_assert(kMusicInitFlags == 32 && kMusicLoadFlags == 262);

// The music start on a loaded library: the version test, opening the output, keeping its volume
// in savedVolume, then loading and playing the module at volume 0. True when the module plays;
// any failure ends the start silently and gives false.
bool StartLoadedMusic(const MusicLibraryFunctions& music, const std::string& musicPath,
                      int& savedVolume);

// The whole music start: only when musicPath names an existing file, the library is loaded from
// folder and StartLoadedMusic runs. The library stays loaded when a later step fails; true when
// the module plays.
bool StartMusic(MusicLibrary& library, const std::string& folder, const std::string& musicPath,
                int& savedVolume);

// One tick of the volume ramp: two steps louder unless that passes 100. Returns whether the
// ramp goes on, that is whether its timer is started again.
bool RampStep(const MusicLibraryFunctions& music);

// One step of the fade-out: while the module plays, four steps quieter unless that goes below 0.
void FadeOutStep(const MusicLibraryFunctions& music);

// The release at shutdown of music that was started: pause, put back the volume found at the
// start, close the output.
void ReleaseMusic(const MusicLibraryFunctions& music, int savedVolume);

// The game's background music: the library, whether it plays, and the volume to put back.
// Until Start succeeds, and after ShutDown, the music counts as not ready: it does not play, and
// every request other than ShutDown does nothing.
class MusicPlayer : public MusicControl {
public:
    // The music start of the start-up sequence; returns MusicReady().
    bool Start(const std::string& folder, const std::string& musicPath);

    bool MusicReady() const { return ready_; }
    bool MusicLibLoaded() const { return library_.loaded(); }
    int SavedMusicVolume() const { return savedVolume_; }

    // A step of the fade-in.
    void SetVolume(int volume);
    void FadeOutStep();
    // The ramp timer's tick; returns whether the timer goes on.
    bool RampStep();
    // The music's part of the shutdown: the release when the music was ready, then unloading the
    // library, so that its file can be deleted.
    void ShutDown();

    // MusicControl
    bool IsActive() override;
    void Play() override;
    void Stop() override;

private:
    const MusicLibraryFunctions& music() const { return library_.functions(); }

    MusicLibrary library_;
    bool ready_ = false;
    int savedVolume_ = 0;
};

} // namespace zabblo
