#pragma once

#include "platform/core/wave_list.h"
#include "platform/sound/voice_mixer.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace zabblo {

// The sound output: one SDL audio device that mixes the clips itself. The
// device's format is 16-bit mono at 44100 Hz (SDL converts further for the
// hardware); a clip already in it plays straight from the wave list, others are
// converted once, when prepared. Copies of a clip overlap without limit. Without
// an audio device it stays silent; the wave list must outlive the output.
//
// The device opened is the default one; the environment variable
// ZABBLO_SOUND_DEVICE names another (with SDL's disk driver, a file to write to).
class SdlSound : public TDXSound {
public:
    SdlSound() = default;
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Opens the audio device; until then (and without one) the output is silent.
    void Open();
    bool Opened() const { return device_ != 0; }
    void Prepare(const TDXWaveList& waves);
    void Play(const TWaveCollectionItem& clip) override;

    static constexpr int kRate = 44100;

private:
    struct Clip {
        std::vector<std::int16_t> Converted; // empty when the clip plays in place
        std::span<const std::int16_t> Samples;
    };

    std::span<const std::int16_t> SamplesOf(const TWaveCollectionItem& clip);
    static void FillOutput(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    VoiceMixer mixer_;
    std::unordered_map<const TWaveCollectionItem*, Clip> clips_;
};

} // namespace zabblo
