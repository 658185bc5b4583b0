#pragma once

#include "audio_output.h"
#include "musiclib/musiclib.h"

#include <atomic>
#include <cstdint>
#include <libopenmpt/libopenmpt.h>

namespace musiclib {

struct SyncSlot {
    MusiclibSyncProc proc = nullptr;
    void* user = nullptr;
};

// The library's one player. While the output is open, the audio callback reads the fields
// marked "locked", so control calls change them only under OutputLock.
struct Player {
    OutputDevice output;
    openmpt_module* module = nullptr;   // locked
    std::uint32_t flags = 0;            // locked
    bool playing = false;               // locked
    bool ended = false;                 // locked: a module that does not loop ran out
    float appliedGain = 0.0f;           // locked: the gain the last buffer ended with
    SyncSlot syncs[MUSICLIB_MAX_SYNCS]; // locked

    // The output volume 0..100 lives as long as the library is loaded.
    std::atomic<int> volume{100};
    std::uint32_t amplify = 50;
    std::uint32_t panSeparation = 50;
    std::uint32_t positionScaler = 1;

    // Time spent in the callback, counted by the audio thread.
    std::uint64_t busyTicks = 0;
    std::uint64_t framesMeasured = 0;
    std::atomic<float> cpuPercent{0.0f};
};

Player& ThePlayer();

// Holds SDL's lock of the player's output, the one the audio callback runs under; does
// nothing while no output is open.
class OutputLock {
public:
    explicit OutputLock(const Player& player) : id_(player.output.id) {
        if (id_ != 0) {
            SDL_LockAudioDevice(id_);
        }
    }
    ~OutputLock() {
        if (id_ != 0) {
            SDL_UnlockAudioDevice(id_);
        }
    }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

private:
    SDL_AudioDeviceID id_;
};

// SDL's audio callback; user is the Player. It neither allocates nor waits.
void MixAudio(void* user, Uint8* stream, int length);

} // namespace musiclib
