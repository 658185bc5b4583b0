/*
 * Supplies tick counts from the monotonic clock and random numbers from a Mersenne Twister.
 */
#include "platform/system/system_clock.h"

#include <chrono>
#include <ctime>

namespace zabblo {

std::uint32_t SystemTickSource::GetTickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
    // Truncation wraps the count every 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(ms);
}

namespace {

std::uint32_t MillisecondsSinceMidnightUtc() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    // The remainder stays below 86,400,000, so the seed fits in 32 bits.
    return static_cast<std::uint32_t>(sinceEpoch.count() % (24LL * 60 * 60 * 1000));
}

} // namespace

ProgramRandom::ProgramRandom() : engine_(MillisecondsSinceMidnightUtc()) {}

int ProgramRandom::Random(int range) {
    // A range of one or less yields 0; otherwise each value from 0 to range - 1 is equally likely.
    if (range <= 1) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, range - 1)(engine_);
}

} // namespace zabblo
