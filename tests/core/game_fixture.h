#pragma once

#include "tests/support/match_rig.h"

#include <gtest/gtest.h>

namespace zabblo::testing {

// A match with fake devices, set up as the program sets it up.
class GameFixture : public ::testing::Test, public MatchRig {};

} // namespace zabblo::testing
