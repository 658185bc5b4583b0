#pragma once

#include "platform/core/input_states.h"

#include <string_view>

namespace zabblo {

// One reading of the devices behind an input component: the held states and the
// joystick's scaled X and Y (-300 ... 300, 0 inside the dead zone).
struct InputReading {
    TDXInputStates States;
    int JoystickX = 0;
    int JoystickY = 0;
};

// Where an input component gets its readings from: the keyboard and joystick in
// the program, a scripted source in tests.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual InputReading Read() = 0;
    // Starts a named force-feedback effect; devices without one ignore it.
    virtual void StartEffect(std::string_view name) { (void)name; }
};

// The game's view of one input component: the state set as of its last update,
// and which states were newly set by that update.
class TDXInput {
public:
    explicit TDXInput(InputDevice* device = nullptr) : device_(device) {}

    void SetDevice(InputDevice* device) { device_ = device; }

    // Refreshes the state set from the devices.
    void Update() {
        previous_ = reading_.States;
        reading_ = device_ ? device_->Read() : InputReading{};
    }

    const TDXInputStates& States() const { return reading_.States; }
    bool Held(TDXInputState state) const { return reading_.States.Contains(state); }
    // Set now but not at the previous update: one press, however many frames it lasts.
    bool NewlyPressed(TDXInputState state) const {
        return Held(state) && !previous_.Contains(state);
    }
    int JoystickX() const { return reading_.JoystickX; }
    int JoystickY() const { return reading_.JoystickY; }

    void StartEffect(std::string_view name) {
        if (device_) {
            device_->StartEffect(name);
        }
    }

private:
    InputDevice* device_;
    InputReading reading_;
    TDXInputStates previous_;
};

} // namespace zabblo
