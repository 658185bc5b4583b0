/*
 * Helpers for audio tests that read the capture file written by SDL's disk driver: its size for
 * waiting on playback, its raw float samples, their peak, and the process's thread count.
 */
#include "disk_output.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

std::uintmax_t CaptureSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file that does not exist yet counts as size 0, so waiting can begin before the driver
    // creates it.
    return error ? 0 : size;
}

} // namespace

bool WaitForMoreSound(const std::string& path, double seconds) {
    // For 0.05 seconds: 2205 frames times 2 channels times 4 bytes gives 17640 bytes beyond the
    // current size.
    const auto wanted = CaptureSize(path) + static_cast<std::uintmax_t>(seconds * kCaptureRate) *
                                                kCaptureChannels * sizeof(float);
    return WaitUntil([&] { return CaptureSize(path) >= wanted; });
}

std::vector<float> ReadCapturedSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A trailing partial sample is dropped; for example, 10 bytes yield 2 floats.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float),
                reinterpret_cast<char*>(samples.data()));
    return samples;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

int ThreadCount() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    // On Linux, /proc/self/task holds one entry per thread of the process.
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}
