#pragma once

#include <cstdint>

namespace zabblo {

// The system's millisecond tick count: a monotonic clock as an unsigned 32-bit
// value, which wraps after 49.7 days.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual std::uint32_t GetTickCount() = 0;
};

// The program's one pseudo-random generator.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer from 0 to range - 1.
    virtual int Random(int range) = 0;
};

} // namespace zabblo
