#pragma once

#include "platform/core/wave_list.h"
#include "platform/sound/voice_mixer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zabblo {

// The sound output: one SDL audio device that mixes the clips itself. Clips are
// converted once, when prepared, to the device's format (16-bit mono at
// 44100 Hz; SDL converts further for the hardware); copies of a clip overlap
// without limit. Without an audio device it stays silent.
//
// The device opened is the default one; the environment variable
// ZABBLO_SOUND_DEVICE names another (with SDL's disk driver, a file to write to).
class SdlSound : public TDXSound {
public:
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool Opened() const { return device_ != 0; }
    void Prepare(const TDXWaveList& waves);
    void Play(const TWaveCollectionItem& clip) override;

    static constexpr int kRate = 44100;

private:
    using Samples = std::vector<std::int16_t>;

    const Samples& SamplesOf(const TWaveCollectionItem& clip);
    static void FillOutput(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    VoiceMixer mixer_;
    std::unordered_map<const TWaveCollectionItem*, Samples> clips_;
};

} // namespace zabblo
