#pragma once

#include "platform/core/wave_list.h"

#include <unordered_map>

struct Mix_Chunk;

namespace zabblo {

// The sound output over SDL_mixer. Clips are decoded once, when prepared; each
// play takes a free mixer channel, adding channels when all are busy, so copies
// of a clip overlap without limit. Without an audio device it stays silent.
//
// The device opened is the default one; the environment variable
// ZABBLO_SOUND_DEVICE names another (with SDL's disk driver, a file to write to).
class SdlSound : public TDXSound {
public:
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool Opened() const { return opened_; }
    void Prepare(const TDXWaveList& waves);
    void Play(const TWaveCollectionItem& clip) override;

private:
    Mix_Chunk* ChunkOf(const TWaveCollectionItem& clip);

    bool opened_ = false;
    std::unordered_map<const TWaveCollectionItem*, Mix_Chunk*> chunks_;
};

} // namespace zabblo
