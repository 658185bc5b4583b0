#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// SDL's "disk" audio driver writes what a device plays to the file named as the device, in
// the format the library opens its output with: interleaved stereo 32-bit floats at 44100 Hz.
constexpr int kCaptureRate = 44100;
constexpr int kCaptureChannels = 2;

// Waits until the capture file has grown by seconds of sound from now on. The driver writes
// in real time, so this takes about that long; false if the file stops growing before that.
bool WaitForMoreSound(const std::string& path, double seconds);

std::vector<float> ReadCapturedSamples(const std::string& path);

// The largest magnitude of any sample.
float Peak(const std::vector<float>& samples);

// The number of threads of this process. A thread that was just joined may still be listed
// for a moment, so compare with WaitUntil.
int ThreadCount();

// Polls condition until it holds or the generous deadline has passed.
template <typename Condition> bool WaitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
