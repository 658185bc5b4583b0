/*
 * Merges the keyboard bindings and joystick 0 into one input reading and plays named
 * force-feedback effects; the keyboard states come first, then the stick directions and buttons
 * are added to them.
 */
#include "platform/input/keyboard_joystick_device.h"

namespace zabblo {

KeyboardJoystickDevice::KeyboardJoystickDevice(KeyBindings bindings, const HeldKeys& keys,
                                               Joystick& joystick,
                                               std::vector<ForceFeedbackEffect> effects,
                                               std::function<bool()> windowActive)
    : bindings_(std::move(bindings)), keys_(keys), joystick_(joystick),
      effects_(std::move(effects)), windowActive_(std::move(windowActive)) {}

InputReading KeyboardJoystickDevice::Read() {
    InputReading reading;
    // An empty windowActive callback counts as active; an inactive window gives an empty reading
    // and the joystick is not polled.
    if (windowActive_ && !windowActive_()) {
        return reading;
    }
    reading.States = StatesOfKeys(bindings_, keys_);
    const Joystick::Reading stick = joystick_.Read();
    reading.JoystickX = stick.X;
    reading.JoystickY = stick.Y;
    // The dead zone makes small deflections read 0, so a stick at rest adds no direction.
    if (stick.X < 0) {
        reading.States.Include(TDXInputState::isLeft);
    }
    if (stick.X > 0) {
        reading.States.Include(TDXInputState::isRight);
    }
    if (stick.Y < 0) {
        reading.States.Include(TDXInputState::isUp);
    }
    if (stick.Y > 0) {
        reading.States.Include(TDXInputState::isDown);
    }
    for (int n = 1; n <= 32; ++n) {
        if (stick.Buttons.test(n - 1)) {
            // Bit i of the bitset is button number i + 1.
            reading.States.Include(InputButton(n));
        }
    }
    return reading;
}

void KeyboardJoystickDevice::StartEffect(std::string_view name) {
    // The first effect with that name plays; an unknown name does nothing.
    for (const ForceFeedbackEffect& effect : effects_) {
        if (name == effect.Name) {
            joystick_.Start(effect);
            return;
        }
    }
}

} // namespace zabblo
