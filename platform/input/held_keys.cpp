#include "platform/input/held_keys.h"

#include "platform/input/key_codes.h"

namespace zabblo {

void HeldKeys::Press(const QKeyEvent& event) {
    if (!event.isAutoRepeat()) {
        keys_.insert(NormalizedKey(event.key(), event.modifiers()));
    }
}

void HeldKeys::Release(const QKeyEvent& event) {
    if (!event.isAutoRepeat()) {
        keys_.erase(NormalizedKey(event.key(), event.modifiers()));
    }
}

} // namespace zabblo
