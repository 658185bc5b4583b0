#pragma once

#include <cstdint>
#include <vector>

// Amiga periods of the notes the test module plays.
constexpr int kPeriodC2 = 428;
constexpr int kPeriodE2 = 339;
constexpr int kPeriodG2 = 285;
constexpr int kPeriodC3 = 214;

// The test module's pattern: 64 rows at the default speed 6 and tempo 125, 120 ms a row.
constexpr int kTestModuleRows = 64;

// A 4-channel ProTracker ("M.K.") module with one looping sine sample at full volume. Every
// order plays the same pattern, whose channels 0 and 1 (left and right) start a note at rows
// 0, 16, 32 and 48 (C-2, E-2, G-2, C-3) that sounds until the next one.
std::vector<std::uint8_t> MakeTestModule(int orders = 1);
