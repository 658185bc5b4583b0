#include "audio_output.h"

#include "musiclib/musiclib.h"

#include <cstdlib>

namespace musiclib {
namespace {

// About 23 ms at 44100 Hz: short enough for volume changes to be heard at once.
constexpr Uint16 kBufferFrames = 1024;

// SDL would otherwise take over SIGINT and SIGTERM from the game. The audio subsystem is
// reference counted, so the game's own use of SDL audio is not disturbed by ours.
bool StartAudioSubsystem() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

const char* DefaultDeviceName() {
    const char* name = std::getenv("ZABBLO_MUSIC_DEVICE");
    return name != nullptr && name[0] != '\0' ? name : nullptr;
}

} // namespace

int OpenOutput(int device, int rate, SDL_AudioCallback callback, void* user, OutputDevice& output) {
    if (!StartAudioSubsystem()) {
        return MUSICLIB_ERROR_DEVICE;
    }
    const char* name = nullptr;
    if (device == MUSICLIB_DEFAULT_DEVICE) {
        name = DefaultDeviceName();
    } else {
        name = SDL_GetAudioDeviceName(device, 0);
        if (name == nullptr) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return MUSICLIB_ERROR_PARAMETER;
        }
    }

    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = kOutputFormat;
    wanted.channels = kOutputChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = callback;
    wanted.userdata = user;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always
    // sees the format and rate it asked for.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(name, 0, &wanted, &obtained, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return MUSICLIB_ERROR_DEVICE;
    }
    output.id = id;
    output.rate = obtained.freq;
    return MUSICLIB_OK;
}

void CloseOutput(OutputDevice& output) {
    if (output.id == 0) {
        return;
    }
    SDL_CloseAudioDevice(output.id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    output = OutputDevice{};
}

bool PlaybackDeviceName(int index, char* buffer, std::size_t size) {
    if (index < 0 || size == 0 || !StartAudioSubsystem()) {
        return false;
    }
    // The name belongs to SDL and may go when the subsystem does, so keep a copy.
    const char* name =
        index < SDL_GetNumAudioDevices(0) ? SDL_GetAudioDeviceName(index, 0) : nullptr;
    if (name != nullptr) {
        SDL_strlcpy(buffer, name, size);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return name != nullptr;
}

} // namespace musiclib
