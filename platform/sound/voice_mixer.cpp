#include "platform/sound/voice_mixer.h"

#include <algorithm>
#include <array>

namespace zabblo {

namespace {

// Mixing runs in blocks of this many samples, so the sums fit on the stack.
constexpr std::size_t kBlock = 512;

} // namespace

VoiceMixer::VoiceMixer() {
    // Room for the usual number of overlapping clips, so that starting one does
    // not allocate while the output waits for its next block.
    voices_.reserve(16);
}

void VoiceMixer::Start(std::span<const std::int16_t> clip) {
    if (!clip.empty()) {
        voices_.push_back({clip.data(), clip.data() + clip.size()});
    }
}

void VoiceMixer::Mix(std::span<std::int16_t> out) {
    while (!out.empty()) {
        const std::size_t count = std::min(out.size(), kBlock);
        std::array<std::int32_t, kBlock> sums{};
        for (Voice& voice : voices_) {
            const auto available = static_cast<std::size_t>(voice.end - voice.next);
            const std::size_t taken = std::min(count, available);
            for (std::size_t i = 0; i < taken; ++i) {
                sums[i] += voice.next[i];
            }
            voice.next += taken;
        }
        std::erase_if(voices_, [](const Voice& voice) { return voice.next == voice.end; });
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = static_cast<std::int16_t>(std::clamp(sums[i], -32768, 32767));
        }
        out = out.subspan(count);
    }
}

} // namespace zabblo
