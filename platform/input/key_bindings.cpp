/*
 * Turns held and tapped keys into input states: a binding's state is included when any of its
 * non-zero keys counts as held.
 */
#include "platform/input/key_bindings.h"

#include "platform/input/held_keys.h"

namespace zabblo {

TDXInputStates StatesOfKeys(const KeyBindings& bindings, const HeldKeys& keys) {
    TDXInputStates states;
    for (const KeyBinding& binding : bindings) {
        for (int key : binding.Keys) {
            if (key != 0 && keys.Contains(key)) {
                states.Include(binding.State);
            }
        }
    }
    return states;
}

} // namespace zabblo
