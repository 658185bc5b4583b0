/*
 * Renders the loaded module into SDL's buffer on the audio thread, fills whatever is left with
 * silence, ramps toward the current volume and times its own work. All of its state sits in the
 * one Player that ThePlayer returns; OpenOutput hands the same object to MixAudio as the
 * callback's user pointer. A short read from the module marks it ended, clears playing and calls
 * the end syncs, and StartPlaying later rewinds an ended module to its start.
 */
#include "player.h"

#include <algorithm>
#include <cstddef>

namespace musiclib {
namespace {

// constinit makes the Player ready before any code runs, so ThePlayer can be used by the unload
// destructor and by calls made before BASSMOD_Init.
constinit Player player;

// The CPU share is refreshed every quarter second of sound.
constexpr int kCpuWindowsPerSecond = 4;

// Changes the gain smoothly across the buffer so that volume steps do not click.
void ApplyGain(float* samples, std::size_t frames, float from, float to) {
    // frames is the count actually rendered, so it is zero while stopped; the silence needs no
    // gain.
    if (frames == 0) {
        return;
    }
    if (from == to) {
        if (to != 1.0f) {
            std::for_each(samples, samples + frames * kOutputChannels,
                          [to](float& sample) { sample *= to; });
        }
        return;
    }
    // The gain for frame n is from + step * (n + 1), so the last frame gets exactly to; from 0 to
    // 1 over 1024 frames, the first frame is scaled by 1/1024.
    const float step = (to - from) / static_cast<float>(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const float gain = from + step * static_cast<float>(frame + 1);
        for (int channel = 0; channel < kOutputChannels; ++channel) {
            samples[frame * kOutputChannels + channel] *= gain;
        }
    }
}

void CallEndSyncs(const Player& state) {
    for (std::size_t slot = 0; slot < MUSICLIB_MAX_SYNCS; ++slot) {
        const SyncSlot& sync = state.syncs[slot];
        if (sync.proc != nullptr) {
            // The handle passed back is slot + 1, the same number BASSMOD_MusicSetSync returned
            // for the slot.
            sync.proc(static_cast<std::uint32_t>(slot + 1), 0, sync.user);
        }
    }
}

void MeasureCpu(Player& state, Uint64 start, std::size_t frames) {
    state.busyTicks += SDL_GetPerformanceCounter() - start;
    state.framesMeasured += frames;
    const auto rate = static_cast<std::uint64_t>(state.output.rate);
    // The measurement waits until at least a quarter second of sound has passed: at 44100 Hz with
    // 1024-frame buffers it takes 11 buffers, because 11264 * 4 reaches 44100 and 10240 * 4 does
    // not.
    if (state.framesMeasured * kCpuWindowsPerSecond < rate) {
        return;
    }
    const double busySeconds =
        static_cast<double>(state.busyTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    const double soundSeconds =
        static_cast<double>(state.framesMeasured) / static_cast<double>(rate);
    // The share is busy time over sound time, so 5 ms of work for 250 ms of sound gives 2 percent.
    state.cpuPercent.store(static_cast<float>(100.0 * busySeconds / soundSeconds),
                           std::memory_order_relaxed);
    state.busyTicks = 0;
    state.framesMeasured = 0;
}

} // namespace

Player& ThePlayer() {
    return player;
}

void MixAudio(void* user, Uint8* stream, int length) {
    Player& state = *static_cast<Player*>(user);
    const Uint64 start = SDL_GetPerformanceCounter();
    auto* samples = reinterpret_cast<float*>(stream);
    // Each frame is two floats, 8 bytes, so a 4096-byte buffer holds 512 frames.
    const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(float) * kOutputChannels);

    std::size_t rendered = 0;
    if (state.module != nullptr && state.playing) {
        rendered = openmpt_module_read_interleaved_float_stereo(state.module, state.output.rate,
                                                                frames, samples);
        // Modules are created with play.at_end set to continue, so a read shorter than asked for
        // is the sign of the end.
        if (rendered < frames) {
            state.playing = false;
            state.ended = true;
            CallEndSyncs(state);
        }
    }
    // Pads after the rendered frames, or zeroes the whole buffer when nothing was rendered.
    std::fill(samples + rendered * kOutputChannels, samples + frames * kOutputChannels, 0.0f);

    const float target = static_cast<float>(state.volume.load(std::memory_order_relaxed)) / 100.0f;
    // The ramp covers only the rendered frames; appliedGain then carries the reached gain into the
    // next buffer.
    ApplyGain(samples, rendered, state.appliedGain, target);
    state.appliedGain = target;
    MeasureCpu(state, start, frames);
}

} // namespace musiclib
