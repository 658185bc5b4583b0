// Renders a tracker module with libopenmpt the way the game plays it (44100 Hz stereo) and
// prints what a listener would notice: play time, loudness over time, peaks, clipping, quiet
// gaps, and whether the join from the end back to the start stays seamless.
//
// Usage: render_module MODULE [OUT.wav]
// OUT.wav, when given, receives one pass of the song as 16-bit stereo for spectrograms.
// Afterwards each channel is rendered alone, to check the balance of the parts; with OUT.wav
// each of those goes to OUT.wav.chN.wav too.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <libopenmpt/libopenmpt.hpp>
#include <libopenmpt/libopenmpt_ext.hpp>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kQuietDb = -45.0;

double toDb(double value) {
    return 20.0 * std::log10(std::max(value, 1e-9));
}

// Renders until the song ends (repeat count 0) or `seconds` have been produced.
std::vector<float> render(openmpt::module& mod, double seconds) {
    std::vector<float> out;
    std::vector<float> block(2 * 1024);
    const auto limit = static_cast<std::size_t>(seconds * kRate) * 2;
    while (out.size() < limit) {
        const std::size_t frames = mod.read_interleaved_stereo(kRate, 1024, block.data());
        if (frames == 0) {
            break;
        }
        out.insert(out.end(), block.begin(), block.begin() + static_cast<long>(frames * 2));
    }
    out.resize(std::min(out.size(), limit));
    return out;
}

double rmsOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, to - from)));
}

// The longest run of 0.5 s windows (stepped by 0.1 s) whose RMS is below the quiet level.
double longestQuietSeconds(const std::vector<float>& s) {
    const std::size_t window = kRate / 2 * 2;
    const std::size_t step = kRate / 10 * 2;
    double longest = 0.0;
    double run = 0.0;
    for (std::size_t at = 0; at + window <= s.size(); at += step) {
        if (toDb(rmsOf(s, at, at + window)) < kQuietDb) {
            run = run == 0.0 ? 0.5 : run + 0.1;
            longest = std::max(longest, run);
        } else {
            run = 0.0;
        }
    }
    return longest;
}

void writeWav(const char* path, const std::vector<float>& s) {
    std::ofstream f(path, std::ios::binary);
    auto put32 = [&f](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&f](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    put32(36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(kRate);
    put32(kRate * 4);
    put16(4);
    put16(16);
    f.write("data", 4);
    put32(bytes);
    for (float v : s) {
        const auto q =
            static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        put16(static_cast<std::uint16_t>(q));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: render_module MODULE [OUT.wav]\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    openmpt::module_ext mod(bytes);
    const double duration = mod.get_duration_seconds();
    std::printf("%s: %s, %d channels, %d orders, %d patterns, %d samples\n", argv[1],
                mod.get_metadata("type_long").c_str(), mod.get_num_channels(), mod.get_num_orders(),
                mod.get_num_patterns(), mod.get_num_samples());
    std::printf("duration %.2f s (%d:%05.2f)\n", duration, static_cast<int>(duration) / 60,
                std::fmod(duration, 60.0));

    const std::vector<float> song = render(mod, duration + 5.0);
    float peak = 0.0f;
    std::size_t clipped = 0;
    for (float v : song) {
        peak = std::max(peak, std::fabs(v));
        clipped += std::fabs(v) >= 1.0f ? 1 : 0;
    }
    std::printf("rendered %.2f s: RMS %.2f dBFS, peak %.2f dBFS, %zu clipped samples\n",
                static_cast<double>(song.size()) / 2 / kRate, toDb(rmsOf(song, 0, song.size())),
                toDb(peak), clipped);
    std::printf("longest window below %.0f dBFS: %.1f s\n", kQuietDb, longestQuietSeconds(song));
    std::printf("RMS per 10 s:");
    for (std::size_t at = 0; at < song.size(); at += 10 * kRate * 2) {
        const std::size_t to = std::min(song.size(), at + 10 * kRate * 2);
        std::printf(" %.1f", toDb(rmsOf(song, at, to)));
    }
    std::printf("\n");

    // The loop: play the last 5 s and carry on into the start, as the game does.
    mod.set_repeat_count(-1);
    mod.set_position_seconds(duration - 5.0);
    const std::vector<float> join = render(mod, 10.0);
    const std::size_t half = join.size() / 2;
    std::printf("across the loop: last 5 s RMS %.2f dBFS, first 5 s RMS %.2f dBFS, "
                "longest quiet window %.1f s\n",
                toDb(rmsOf(join, 0, half)), toDb(rmsOf(join, half, join.size())),
                longestQuietSeconds(join));
    if (argc > 2) {
        writeWav(argv[2], song);
    }

    auto* interactive =
        static_cast<openmpt::ext::interactive*>(mod.get_interface(openmpt::ext::interactive_id));
    const int channels = mod.get_num_channels();
    for (int solo = 0; solo < channels; ++solo) {
        for (int ch = 0; ch < channels; ++ch) {
            interactive->set_channel_mute_status(ch, ch != solo);
        }
        mod.set_repeat_count(0);
        mod.set_position_seconds(0.0);
        const std::vector<float> part = render(mod, duration);
        std::printf("channel %d alone: RMS %.2f dBFS\n", solo + 1,
                    toDb(rmsOf(part, 0, part.size())));
        if (argc > 2) {
            const std::string stem =
                std::string(argv[2]) + ".ch" + std::to_string(solo + 1) + ".wav";
            writeWav(stem.c_str(), part);
        }
    }
    return 0;
}
