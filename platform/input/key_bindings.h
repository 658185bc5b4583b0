#pragma once

#include "platform/core/input_states.h"

#include <array>
#include <vector>

namespace zabblo {

class HeldKeys;

// The keys bound to one input state: up to three, 0 for none.
struct KeyBinding {
    TDXInputState State;
    std::array<int, 3> Keys;
};

using KeyBindings = std::vector<KeyBinding>;

// The states whose keys are held.
TDXInputStates StatesOfKeys(const KeyBindings& bindings, const HeldKeys& keys);

} // namespace zabblo
