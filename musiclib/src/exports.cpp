// The library's entry points. Control calls come from the game's thread; the audio callback
// runs on SDL's audio thread, so every change to what it reads happens under OutputLock.
#include "audio_output.h"
#include "last_error.h"
#include "module_loading.h"
#include "musiclib/musiclib.h"
#include "player.h"

#include <cmath>
#include <new>
#include <vector>

using namespace musiclib;

namespace {

// BASSMOD_Init accepts rates from 8000 to 192000 Hz; volume, amplify and pan separation take
// 0..100; the position scaler takes 1..256.
constexpr std::uint32_t kLowestRate = 8000;
constexpr std::uint32_t kHighestRate = 192000;
constexpr std::uint32_t kHighestVolume = 100;
constexpr std::uint32_t kHighestAmplify = 100;
constexpr std::uint32_t kHighestPanSeparation = 100;
constexpr std::uint32_t kHighestPositionScaler = 256;

// BASSMOD_GetDeviceDescription hands out this one buffer, so each call overwrites the name
// returned by the previous call; SDL_strlcpy cuts longer names to 255 characters.
char deviceDescription[256];

bool Initialised() {
    // OpenOutput sets a nonzero id only on success, and CloseOutput resets it to zero.
    return ThePlayer().output.id != 0;
}

// The entry points that act on the module share these checks; call them under OutputLock.
int ModuleProblem(const Player& player) {
    if (!Initialised()) {
        // Missing initialisation is reported before a missing module.
        return MUSICLIB_ERROR_INIT;
    }
    return player.module == nullptr ? MUSICLIB_ERROR_NO_MUSIC : MUSICLIB_OK;
}

// Loading or freeing a module empties every slot, so BASSMOD_MusicRemoveSync rejects the old
// handles afterwards.
void ClearSyncs(Player& player) {
    for (SyncSlot& sync : player.syncs) {
        sync = SyncSlot{};
    }
}

// Swaps in the next module (or none) and hands back the previous one, to be destroyed after
// the lock is gone so the callback is never held up by it.
openmpt_module* ReplaceModule(Player& player, openmpt_module* next, std::uint32_t flags) {
    const OutputLock lock(player);
    openmpt_module* previous = player.module;
    player.module = next;
    player.flags = flags;
    // A newly loaded module stays silent until one of the play calls.
    player.playing = false;
    player.ended = false;
    ClearSyncs(player);
    return previous;
}

void DestroyModule(openmpt_module* module) {
    if (module != nullptr) {
        openmpt_module_destroy(module);
    }
}

// Seeks to an order and row that exist; call under OutputLock with a module loaded.
bool SeekTo(Player& player, std::uint32_t position, bool stopNotes) {
    const auto order = static_cast<std::int32_t>(MUSICLIB_POSITION_ORDER(position));
    const auto row = static_cast<std::int32_t>(MUSICLIB_POSITION_ROW(position));
    // Orders count from zero, so a module with 10 orders accepts 0..9.
    if (order >= openmpt_module_get_num_orders(player.module)) {
        return false;
    }
    // The row limit comes from the pattern this order plays, since patterns can differ in length.
    const std::int32_t pattern = openmpt_module_get_order_pattern(player.module, order);
    if (row >= openmpt_module_get_pattern_num_rows(player.module, pattern)) {
        return false;
    }
    // syncSamples is the module's normal setting, the value ApplyPlaybackFlags chose; a seek that
    // must stop notes turns it off for this one seek only and restores it right after.
    const int syncSamples = (player.flags & MUSICLIB_MUSIC_STOP_ON_SEEK) != 0 ? 0 : 1;
    openmpt_module_ctl_set_boolean(player.module, "seek.sync_samples", stopNotes ? 0 : syncSamples);
    openmpt_module_set_position_order_row(player.module, order, row);
    openmpt_module_ctl_set_boolean(player.module, "seek.sync_samples", syncSamples);
    // Cleared so that StartPlaying plays on from the new position instead of rewinding to the
    // start.
    player.ended = false;
    return true;
}

// Starts the callback rendering; the first buffer fades in from silence to avoid a click.
void StartPlaying(Player& player) {
    // A module that ran out starts over from zero seconds rather than from its end.
    if (player.ended) {
        openmpt_module_set_position_seconds(player.module, 0.0);
        player.ended = false;
    }
    // Only a start from stopped fades in; calling play while already playing causes no dip.
    if (!player.playing) {
        player.playing = true;
        player.appliedGain = 0.0f;
    }
}

void ReleaseEverything() {
    Player& player = ThePlayer();
    // Closing the output waits for the audio thread, so nothing reads the module afterwards.
    CloseOutput(player.output);
    DestroyModule(ReplaceModule(player, nullptr, 0));
}

// Unloading the library while it still plays would leave SDL's audio thread running code
// that is gone; release the output first.
[[gnu::destructor]] void ReleaseAtUnload() {
    // Runs even when BASSMOD_Free was never called; after a Free it does nothing, since
    // CloseOutput returns early on a zero id and the module is already null.
    ReleaseEverything();
}

} // namespace

extern "C" {

uint32_t BASSMOD_GetVersion(void) {
    return MUSICLIB_VERSION;
}

const char* BASSMOD_GetDeviceDescription(int device) {
    // Needs no BASSMOD_Init, because PlaybackDeviceName takes and returns its own reference to
    // SDL's audio subsystem; a negative device, including the default -1, has no description.
    if (!PlaybackDeviceName(device, deviceDescription, sizeof deviceDescription)) {
        return Fail(MUSICLIB_ERROR_PARAMETER, nullptr);
    }
    SetLastError(MUSICLIB_OK);
    return deviceDescription;
}

int BASSMOD_ErrorGetCode(void) {
    return LastError();
}

int BASSMOD_Init(int device, uint32_t freq, uint32_t flags) {
    Player& player = ThePlayer();
    if (Initialised()) {
        return Fail(MUSICLIB_ERROR_ALREADY, 0);
    }
    if (device < MUSICLIB_DEFAULT_DEVICE || freq < kLowestRate || freq > kHighestRate) {
        return Fail(MUSICLIB_ERROR_PARAMETER, 0);
    }
    const int error = OpenOutput(device, static_cast<int>(freq), MixAudio, &player, player.output);
    if (error != MUSICLIB_OK) {
        return Fail(error, 0);
    }
    if ((flags & MUSICLIB_INIT_KEEP_VOLUME) == 0) {
        // Without the keep flag each Init restores full volume; with it, the volume from before
        // the last Free survives.
        player.volume.store(static_cast<int>(kHighestVolume));
    }
    // The first buffer starts at the current volume, so it does not ramp.
    player.appliedGain = static_cast<float>(player.volume.load()) / 100.0f;
    player.busyTicks = 0;
    player.framesMeasured = 0;
    player.cpuPercent.store(0.0f);
    // The output is opened paused, so every field above is set before the callback can run.
    SDL_PauseAudioDevice(player.output.id, 0);
    SetLastError(MUSICLIB_OK);
    return 1;
}

int BASSMOD_Free(void) {
    if (!Initialised()) {
        return Fail(MUSICLIB_ERROR_INIT, 0);
    }
    ReleaseEverything();
    SetLastError(MUSICLIB_OK);
    return 1;
}

float BASSMOD_GetCPU(void) {
    SetLastError(MUSICLIB_OK);
    // The value covers the last complete quarter second of sound; it is 0 when not initialised.
    return Initialised() ? ThePlayer().cpuPercent.load(std::memory_order_relaxed) : 0.0f;
}

int BASSMOD_GetVolume(void) {
    SetLastError(MUSICLIB_OK);
    return ThePlayer().volume.load();
}

int BASSMOD_SetVolume(uint32_t volume) {
    if (volume > kHighestVolume) {
        return Fail(MUSICLIB_ERROR_PARAMETER, 0);
    }
    // An atomic store without the lock; the callback reads it at its next buffer and ramps to it
    // across that buffer.
    ThePlayer().volume.store(static_cast<int>(volume));
    SetLastError(MUSICLIB_OK);
    return 1;
}

int BASSMOD_MusicLoad(int mem, const void* file, uint32_t offset, uint32_t length, uint32_t flags) {
    Player& player = ThePlayer();
    if (!Initialised()) {
        return Fail(MUSICLIB_ERROR_INIT, 0);
    }
    // A nonzero mem means file points to memory, where length must be given; for a path, length 0
    // reads to the end of the file.
    if (file == nullptr || (mem != 0 && length == 0)) {
        return Fail(MUSICLIB_ERROR_PARAMETER, 0);
    }
    std::vector<unsigned char> bytes;
    const void* data = nullptr;
    std::size_t size = length;
    if (mem != 0) {
        data = static_cast<const unsigned char*>(file) + offset;
    } else {
        const int error = ReadModuleFile(static_cast<const char*>(file), offset, length, bytes);
        if (error != MUSICLIB_OK) {
            return Fail(error, 0);
        }
        data = bytes.data();
        size = bytes.size();
    }
    openmpt_module* module = nullptr;
    const int error = CreateModule(data, size, module);
    if (error != MUSICLIB_OK) {
        return Fail(error, 0);
    }
    // The module is fully set up before ReplaceModule takes the lock, so the callback never sees
    // it half configured; on any failure above, the current module stays loaded.
    ApplyPlaybackFlags(module, flags);
    ApplyMixSettings(module, player.amplify, player.panSeparation);
    DestroyModule(ReplaceModule(player, module, flags));
    SetLastError(MUSICLIB_OK);
    return 1;
}

void BASSMOD_MusicFree(void) {
    // Needs neither Init nor a loaded module, and always reports success.
    DestroyModule(ReplaceModule(ThePlayer(), nullptr, 0));
    SetLastError(MUSICLIB_OK);
}

int BASSMOD_MusicPlay(void) {
    Player& player = ThePlayer();
    const OutputLock lock(player);
    if (const int problem = ModuleProblem(player); problem != MUSICLIB_OK) {
        return Fail(problem, 0);
    }
    StartPlaying(player);
    SetLastError(MUSICLIB_OK);
    return 1;
}

int BASSMOD_MusicPlayEx(uint32_t pos, int flags, int reset) {
    Player& player = ThePlayer();
    const OutputLock lock(player);
    if (const int problem = ModuleProblem(player); problem != MUSICLIB_OK) {
        return Fail(problem, 0);
    }
    // New flags are applied before the position check, so they remain in force even when the seek
    // then fails.
    if (flags != MUSICLIB_KEEP_FLAGS) {
        player.flags = static_cast<std::uint32_t>(flags);
        ApplyPlaybackFlags(player.module, player.flags);
    }
    // Keeping the position with reset seeks to the current order and row, which stops the sounding
    // notes without moving.
    if (pos == MUSICLIB_KEEP_POSITION && reset != 0) {
        pos = MUSICLIB_POSITION(openmpt_module_get_current_order(player.module),
                                openmpt_module_get_current_row(player.module));
    }
    if (pos != MUSICLIB_KEEP_POSITION && !SeekTo(player, pos, reset != 0)) {
        return Fail(MUSICLIB_ERROR_POSITION, 0);
    }
    StartPlaying(player);
    SetLastError(MUSICLIB_OK);
    return 1;
}

int BASSMOD_MusicSetAmplify(uint32_t amp) {
    Player& player = ThePlayer();
    if (amp > kHighestAmplify) {
        return Fail(MUSICLIB_ERROR_PARAMETER, 0);
    }
    const OutputLock lock(player);
    // Stored even without a module so the next load uses it; 50 gives 0 millibel and 100 gives
    // 2000 * log10(2), about 602 millibel.
    player.amplify = amp;
    if (player.module != nullptr) {
        ApplyMixSettings(player.module, player.amplify, player.panSeparation);
    }
    SetLastError(MUSICLIB_OK);
    return 1;
}

int BASSMOD_MusicSetPanSep(uint32_t pan) {
    Player& player = ThePlayer();
    if (pan > kHighestPanSeparation) {
        return Fail(MUSICLIB_ERROR_PARAMETER, 0);
    }
    const OutputLock lock(player);
    // libopenmpt receives twice this value as a percentage, so 50 becomes its 100 percent.
    player.panSeparation = pan;
    if (player.module != nullptr) {
        ApplyMixSettings(player.module, player.amplify, player.panSeparation);
    }
    SetLastError(MUSICLIB_OK);
    return 1;
}

int BASSMOD_MusicSetPositionScaler(uint32_t scale) {
    if (scale < 1 || scale > kHighestPositionScaler) {
        return Fail(MUSICLIB_ERROR_PARAMETER, 0);
    }
    ThePlayer().positionScaler = scale;
    SetLastError(MUSICLIB_OK);
    return 1;
}

uint32_t BASSMOD_MusicIsActive(void) {
    Player& player = ThePlayer();
    const OutputLock lock(player);
    if (const int problem = ModuleProblem(player); problem != MUSICLIB_OK) {
        return Fail(problem, 0u);
    }
    SetLastError(MUSICLIB_OK);
    // Falls to 0 by itself when the module reaches its end, because the callback clears playing.
    return player.playing ? 1u : 0u;
}

int BASSMOD_MusicStop(void) {
    Player& player = ThePlayer();
    const OutputLock lock(player);
    if (const int problem = ModuleProblem(player); problem != MUSICLIB_OK) {
        return Fail(problem, 0);
    }
    // The position is kept, so the next BASSMOD_MusicPlay carries on from here.
    player.playing = false;
    SetLastError(MUSICLIB_OK);
    return 1;
}

int BASSMOD_MusicPause(void) {
    return BASSMOD_MusicStop();
}

uint32_t BASSMOD_MusicGetLength(int playlen) {
    Player& player = ThePlayer();
    const OutputLock lock(player);
    if (const int problem = ModuleProblem(player); problem != MUSICLIB_OK) {
        return Fail(problem, MUSICLIB_INVALID);
    }
    // A playlen of 0 asks for the number of orders; any other value asks for the duration in
    // seconds.
    if (playlen == 0) {
        SetLastError(MUSICLIB_OK);
        return static_cast<uint32_t>(openmpt_module_get_num_orders(player.module));
    }
    const double seconds = openmpt_module_get_duration_seconds(player.module);
    // Durations that are not finite, negative or not below MUSICLIB_INVALID are refused, so a
    // length can never be taken for the error value.
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds >= MUSICLIB_INVALID) {
        return Fail(MUSICLIB_ERROR_NOT_AVAILABLE, MUSICLIB_INVALID);
    }
    SetLastError(MUSICLIB_OK);
    // Rounded to whole seconds, so 83.6 seconds gives 84.
    return static_cast<uint32_t>(std::lround(seconds));
}

int BASSMOD_MusicSetPosition(uint32_t pos) {
    Player& player = ThePlayer();
    const OutputLock lock(player);
    if (const int problem = ModuleProblem(player); problem != MUSICLIB_OK) {
        return Fail(problem, 0);
    }
    // Moving the position neither starts nor stops playback, and the notes follow the stop-on-seek
    // flag.
    if (!SeekTo(player, pos, false)) {
        return Fail(MUSICLIB_ERROR_POSITION, 0);
    }
    SetLastError(MUSICLIB_OK);
    return 1;
}

uint32_t BASSMOD_MusicGetPosition(void) {
    Player& player = ThePlayer();
    const OutputLock lock(player);
    if (const int problem = ModuleProblem(player); problem != MUSICLIB_OK) {
        return Fail(problem, MUSICLIB_INVALID);
    }
    SetLastError(MUSICLIB_OK);
    return MUSICLIB_POSITION(openmpt_module_get_current_order(player.module),
                             openmpt_module_get_current_row(player.module));
}

uint32_t BASSMOD_MusicSetSync(uint32_t type, uint32_t param, MusiclibSyncProc proc, void* user) {
    // Only the end-of-module sync exists, and its parameter has no use.
    static_cast<void>(param);
    Player& player = ThePlayer();
    const OutputLock lock(player);
    if (const int problem = ModuleProblem(player); problem != MUSICLIB_OK) {
        return Fail(problem, 0u);
    }
    if (type != MUSICLIB_SYNC_END) {
        return Fail(MUSICLIB_ERROR_NOT_AVAILABLE, 0u);
    }
    if (proc == nullptr) {
        return Fail(MUSICLIB_ERROR_PARAMETER, 0u);
    }
    // Handles are slot + 1 so that 0 can mean failure; the first free slot is reused, and the
    // procedure is called from MixAudio on SDL's audio thread.
    for (std::uint32_t slot = 0; slot < MUSICLIB_MAX_SYNCS; ++slot) {
        if (player.syncs[slot].proc == nullptr) {
            player.syncs[slot] = SyncSlot{proc, user};
            SetLastError(MUSICLIB_OK);
            return slot + 1;
        }
    }
    return Fail(MUSICLIB_ERROR_NOT_AVAILABLE, 0u);
}

int BASSMOD_MusicRemoveSync(uint32_t sync) {
    Player& player = ThePlayer();
    const OutputLock lock(player);
    // Handle n refers to slot n - 1; removal needs no loaded module.
    if (sync == 0 || sync > MUSICLIB_MAX_SYNCS || player.syncs[sync - 1].proc == nullptr) {
        return Fail(MUSICLIB_ERROR_PARAMETER, 0);
    }
    player.syncs[sync - 1] = SyncSlot{};
    SetLastError(MUSICLIB_OK);
    return 1;
}

} // extern "C"
