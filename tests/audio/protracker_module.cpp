/*
 * Reads a 31-sample, 4-channel ProTracker module from a byte buffer into ProTrackerModule. The
 * 1084-byte header supplies the title, the sample headers, the order table and the signature. The
 * pattern count derived from the order table then gives how many 1024-byte patterns follow.
 * patternCount needs the order table filled first, because both the parser's size check and
 * expectedFileSize depend on it.
 */
#include "protracker_module.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::uint16_t be16(const unsigned char* p) {
    // Big-endian: the first byte is the high one, so bytes 0x01 0x02 give 258.
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::string text(const unsigned char* p, std::size_t n) {
    std::string s(reinterpret_cast<const char*>(p), n);
    // Cuts at the first NUL; if there is none, find returns npos and substr keeps all n
    // characters.
    return s.substr(0, s.find('\0'));
}

} // namespace

// order is a fixed 128-entry array, so the maximum always exists. A highest entry of 5 gives 6
// patterns, and an all-zero table still gives 1.
std::size_t ProTrackerModule::patternCount() const {
    // Every pattern up to the highest one in the whole order table is stored.
    return *std::max_element(order.begin(), order.end()) + std::size_t{1};
}

std::size_t ProTrackerModule::expectedFileSize() const {
    // Sample lengths are already converted to bytes by the parser, so they are summed as they
    // stand.
    std::size_t size = kHeaderBytes + patternCount() * kPatternBytes;
    for (const auto& s : samples) {
        size += s.lengthBytes;
    }
    return size;
}

ProTrackerModule parseProTracker(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < ProTrackerModule::kHeaderBytes) {
        throw std::runtime_error("shorter than a module header");
    }
    ProTrackerModule mod;
    const unsigned char* p = bytes.data();
    mod.title = text(p, 20);
    for (std::size_t i = 0; i < ProTrackerModule::kSampleSlots; ++i) {
        // Each sample header is 30 bytes from offset 20; the last slot ends at 20 + 31 * 30 = 950,
        // where the song length byte sits.
        const unsigned char* h = p + 20 + i * 30;
        auto& s = mod.samples[i];
        s.name = text(h, 22);
        // Lengths are stored in 16-bit words, so a stored 0x0100 becomes 512 bytes.
        s.lengthBytes = be16(h + 22) * 2u;
        s.finetune = h[24];
        s.volume = h[25];
        s.loopStartBytes = be16(h + 26) * 2u;
        s.loopLengthBytes = be16(h + 28) * 2u;
    }
    mod.songLength = p[950];
    mod.restart = p[951];
    // The order table fills bytes 952 to 1079; the 4-byte signature at 1080 ends the 1084-byte
    // header.
    std::copy(p + 952, p + 1080, mod.order.begin());
    mod.signature = std::string(reinterpret_cast<const char*>(p + 1080), 4);

    const std::size_t count = mod.patternCount();
    // Only the pattern data is checked here; sample data after the patterns may still be missing.
    if (bytes.size() < ProTrackerModule::kHeaderBytes + count * ProTrackerModule::kPatternBytes) {
        throw std::runtime_error("file ends inside the pattern data");
    }
    for (std::size_t n = 0; n < count; ++n) {
        const unsigned char* base =
            p + ProTrackerModule::kHeaderBytes + n * ProTrackerModule::kPatternBytes;
        std::vector<ModCell> cells(ProTrackerModule::kRows * ProTrackerModule::kChannels);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const unsigned char* b = base + c * 4;
            // The sample number is split across the cell. With b0 = 0x13 and b2 = 0x4C, the sample
            // is 0x14, the period's top nibble is 3 and the effect is 0xC.
            cells[c].sample = static_cast<std::uint8_t>((b[0] & 0xF0) | (b[2] >> 4));
            cells[c].period = static_cast<std::uint16_t>((b[0] & 0x0F) << 8 | b[1]);
            cells[c].effect = b[2] & 0x0F;
            cells[c].param = b[3];
        }
        mod.patterns.push_back(std::move(cells));
    }
    return mod;
}
