#pragma once

#include "platform/core/clock_and_random.h"

#include <deque>
#include <vector>

namespace zabblo::testing {

// Hands out the scripted numbers, then 0 for ever, and keeps every range asked for.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> next = {}) : Next(std::move(next)) {}
    int Random(int range) override {
        Ranges.push_back(range);
        if (Next.empty()) {
            return 0;
        }
        const int value = Next.front();
        Next.pop_front();
        return value;
    }

    std::deque<int> Next;
    std::vector<int> Ranges;
};

} // namespace zabblo::testing
