/*
 * Keeps the set of keys that are down, by normalized code, from press and release events that are
 * not autorepeats; each press also stays as a tap until EndFrame.
 */
#include "platform/input/held_keys.h"

#include "platform/input/key_codes.h"

namespace zabblo {

void HeldKeys::Press(const QKeyEvent& event) {
    if (!event.isAutoRepeat()) {
        const int key = NormalizedKey(event.key(), event.modifiers());
        held_.insert(key);
        tapped_.insert(key);
    }
}

void HeldKeys::Release(const QKeyEvent& event) {
    if (!event.isAutoRepeat()) {
        held_.erase(NormalizedKey(event.key(), event.modifiers()));
    }
}

void HeldKeys::Clear() {
    held_.clear();
    tapped_.clear();
}

} // namespace zabblo
