#pragma once

#include "platform/core/input_component.h"
#include "platform/input/joystick.h"
#include "platform/input/key_bindings.h"

#include <functional>
#include <vector>

namespace zabblo {

class HeldKeys;

// The program's input device: the keyboard through a key assignment table, and
// joystick 0. It reports nothing while the main window is not active.
class KeyboardJoystickDevice : public InputDevice {
public:
    KeyboardJoystickDevice(KeyBindings bindings, const HeldKeys& keys, Joystick& joystick,
                           std::vector<ForceFeedbackEffect> effects,
                           std::function<bool()> windowActive);

    InputReading Read() override;
    void StartEffect(std::string_view name) override;

private:
    KeyBindings bindings_;
    const HeldKeys& keys_;
    Joystick& joystick_;
    std::vector<ForceFeedbackEffect> effects_;
    std::function<bool()> windowActive_;
};

} // namespace zabblo
