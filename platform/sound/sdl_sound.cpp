/*
 * Plays wave-list clips on one SDL audio device whose callback, FillOutput, runs on SDL's audio
 * thread and pulls each block from the VoiceMixer. SamplesOf builds a clip's samples once and
 * caches them by the clip's address, either as a view into its own bytes or as an SDL-converted
 * copy. Play hands those samples to the mixer under the device lock.
 */
#include "platform/sound/sdl_sound.h"

#include "platform/sound/wave_file.h"
#include "platform/system/sdl_subsystems.h"

#include <SDL.h>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace zabblo {

namespace {

// At 44100 Hz a 1024-frame block is about 23 ms of sound.
constexpr int kBlockFrames = 1024;

// The samples of a WAV file that is already in the output's format, read where
// they lie; empty when the file needs converting.
std::span<const std::int16_t> SamplesInPlace(const std::string& bytes) {
    const auto wave = ReadWaveFile(bytes);
    // The bytes are read in place only when they already are little-endian, 2-byte aligned 16-bit
    // mono PCM at the output rate.
    if (!wave || wave->FormatTag != 1 || wave->Channels != 1 || wave->Bits != 16 ||
        wave->Rate != SdlSound::kRate || std::endian::native != std::endian::little ||
        reinterpret_cast<std::uintptr_t>(wave->Data.data()) % alignof(std::int16_t) != 0) {
        return {};
    }
    return {reinterpret_cast<const std::int16_t*>(wave->Data.data()), wave->Data.size() / 2};
}

// The samples of a WAV file converted to the output's format, or nothing when the
// bytes are not a WAV file SDL can read and convert.
std::vector<std::int16_t> ConvertClip(const std::string& wave) {
    SDL_RWops* source = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    SDL_AudioSpec spec;
    std::uint8_t* data = nullptr;
    std::uint32_t bytes = 0;
    // With freesrc 1, SDL closes the source stream itself.
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &data, &bytes)) {
        return {};
    }
    SDL_AudioCVT convert;
    std::vector<std::int16_t> samples;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1,
                          SdlSound::kRate) >= 0) {
        // Conversion runs in place and may grow the data, for example doubling it from 8 to 16
        // bits, so the buffer holds len_mult times the input.
        std::vector<std::uint8_t> work(std::size_t(bytes) * std::max(convert.len_mult, 1));
        std::memcpy(work.data(), data, bytes);
        convert.buf = work.data();
        convert.len = static_cast<int>(bytes);
        // On failure samples stays empty, and the mixer ignores an empty clip, so the clip plays
        // as silence.
        if (SDL_ConvertAudio(&convert) == 0) {
            samples.resize(std::size_t(convert.len_cvt) / sizeof(std::int16_t));
            std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
        }
    }
    SDL_FreeWAV(data);
    return samples;
}

} // namespace

void SdlSound::Open() {
    if (device_ != 0 || !StartSdlSubsystem(SDL_INIT_AUDIO)) {
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBlockFrames;
    wanted.callback = FillOutput;
    wanted.userdata = this;
    const char* device = std::getenv("ZABBLO_SOUND_DEVICE");
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(device && *device ? device : nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        // This balances the start above, so a failed Open leaves SDL as it was.
        StopSdlSubsystem(SDL_INIT_AUDIO);
        return;
    }
    // Devices open paused. From here on, callbacks reach this object through userdata.
    SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
    if (device_ == 0) {
        return;
    }
    // Closing stops the callbacks before mixer_ is destroyed after this body.
    SDL_CloseAudioDevice(device_);
    StopSdlSubsystem(SDL_INIT_AUDIO);
}

void SdlSound::FillOutput(void* self, std::uint8_t* stream, int bytes) {
    auto* sound = static_cast<SdlSound*>(self);
    sound->mixer_.Mix({reinterpret_cast<std::int16_t*>(stream), std::size_t(bytes) / 2});
}

void SdlSound::Prepare(const TDXWaveList& waves) {
    for (int i = 0; i < waves.Count(); ++i) {
        SamplesOf(waves.Item(i));
    }
}

std::span<const std::int16_t> SdlSound::SamplesOf(const TWaveCollectionItem& clip) {
    auto found = clips_.find(&clip);
    if (found == clips_.end()) {
        Clip prepared;
        prepared.Samples = SamplesInPlace(clip.Wave);
        if (prepared.Samples.empty()) {
            prepared.Converted = ConvertClip(clip.Wave);
            prepared.Samples = prepared.Converted;
        }
        // Moving the vector keeps its buffer, and map nodes never move on rehash, so Samples stays
        // valid.
        found = clips_.emplace(&clip, std::move(prepared)).first;
    }
    return found->second.Samples;
}

void SdlSound::Play(const TWaveCollectionItem& clip) {
    if (device_ == 0) {
        return;
    }
    // Fetched before locking, so a conversion does not stall the audio thread.
    const std::span<const std::int16_t> samples = SamplesOf(clip);
    SDL_LockAudioDevice(device_);
    mixer_.Start(samples);
    SDL_UnlockAudioDevice(device_);
}

} // namespace zabblo
