#pragma once

#include <Qt>

namespace zabblo {

// Keys as the key assignments name them: Qt's key code, with keys of the numeric
// keypad marked. A keypad key counts as its digit whatever the NumLock state.
inline constexpr int kKeypad = 0x20000000;

constexpr int KeypadKey(int qtKey) {
    return qtKey | kKeypad;
}

// The key code of a press or release, as the key assignments name it.
int NormalizedKey(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace zabblo
