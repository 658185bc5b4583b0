#pragma once

#include "platform/core/clock_and_random.h"

#include <random>

namespace zabblo {

// Milliseconds of the monotonic clock, as an unsigned 32-bit count.
class SystemTickSource : public TickSource {
public:
    std::uint32_t GetTickCount() override;
};

// The program's pseudo-random generator, seeded once from the clock: the
// milliseconds since midnight, UTC.
class ProgramRandom : public RandomSource {
public:
    ProgramRandom();
    int Random(int range) override;

private:
    std::mt19937 engine_;
};

} // namespace zabblo
