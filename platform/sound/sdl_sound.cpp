#include "platform/sound/sdl_sound.h"

#include "platform/system/sdl_subsystems.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>

namespace zabblo {

namespace {

constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 16;

} // namespace

SdlSound::SdlSound() {
    if (!StartSdlSubsystem(SDL_INIT_AUDIO)) {
        return;
    }
    const char* device = std::getenv("ZABBLO_SOUND_DEVICE");
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kChunkFrames,
                            device && *device ? device : nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        StopSdlSubsystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kFirstChannels);
    opened_ = true;
}

SdlSound::~SdlSound() {
    if (!opened_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    StopSdlSubsystem(SDL_INIT_AUDIO);
}

void SdlSound::Prepare(const TDXWaveList& waves) {
    for (int i = 0; i < waves.Count(); ++i) {
        ChunkOf(waves.Item(i));
    }
}

Mix_Chunk* SdlSound::ChunkOf(const TWaveCollectionItem& clip) {
    if (!opened_) {
        return nullptr;
    }
    if (auto found = chunks_.find(&clip); found != chunks_.end()) {
        return found->second;
    }
    SDL_RWops* source = SDL_RWFromConstMem(clip.Wave.data(), static_cast<int>(clip.Wave.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    chunks_[&clip] = chunk;
    return chunk;
}

void SdlSound::Play(const TWaveCollectionItem& clip) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) {
        return;
    }
    if (Mix_PlayChannel(-1, chunk, 0) < 0 && Mix_Playing(-1) >= Mix_AllocateChannels(-1)) {
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        Mix_PlayChannel(-1, chunk, 0);
    }
}

} // namespace zabblo
