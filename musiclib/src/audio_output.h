#pragma once

#include <SDL.h>
#include <cstddef>

namespace musiclib {

// The mixer writes interleaved stereo floats in the machine's byte order.
constexpr int kOutputChannels = 2;
constexpr SDL_AudioFormat kOutputFormat = AUDIO_F32SYS;

struct OutputDevice {
    SDL_AudioDeviceID id = 0;
    int rate = 0;
};

// Opens an audio output of our own that pulls its sound from callback. The device -1 is the
// default output, or the device that ZABBLO_MUSIC_DEVICE names when that is set; 0, 1, ...
// are SDL's playback devices. The output starts paused. Returns MUSICLIB_OK or an error code.
int OpenOutput(int device, int rate, SDL_AudioCallback callback, void* user, OutputDevice& output);

// Closes the output, which waits for SDL's audio thread to end, and gives back our reference
// to SDL's audio subsystem.
void CloseOutput(OutputDevice& output);

// Copies the name of SDL playback device index into buffer; false when there is no such device.
bool PlaybackDeviceName(int index, char* buffer, std::size_t size);

} // namespace musiclib
