#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zabblo {

// Sums any number of clips, each from its own start, into one stream of 16-bit
// mono samples. A clip started while others play overlaps them, copies of the
// same clip too; a finished clip is dropped. The sum is clipped to the 16-bit
// range rather than wrapped.
//
// The mixer keeps no copy of a clip: its samples must outlive the playing.
class VoiceMixer {
public:
    VoiceMixer();

    void Start(std::span<const std::int16_t> clip);
    // Fills `out` with the next samples of everything playing (silence when
    // nothing is) and moves every clip on by as much.
    void Mix(std::span<std::int16_t> out);
    int Playing() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        const std::int16_t* next;
        const std::int16_t* end;
    };

    std::vector<Voice> voices_;
};

} // namespace zabblo
