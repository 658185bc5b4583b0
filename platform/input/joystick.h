#pragma once

#include <bitset>
#include <cstdint>

struct _SDL_Joystick;
struct _SDL_Haptic;

namespace zabblo {

// A short force-feedback jolt: a periodic effect with its period, strength
// (0 to 10000), length and direction.
struct ForceFeedbackEffect {
    const char* Name;
    int PeriodMs;
    int Power;
    int TimeMs;
    int ConstantX;
    int ConstantY;
};

// A stick axis scaled to -300 ... 300. Half of the travel is dead zone: inside it
// the reading is 0, beyond it the rest of the travel is stretched over the range.
int ScaleJoystickAxis(std::int16_t raw);

// Joystick 0, read through SDL. Opened when one is plugged in, closed when it
// goes; without one every reading is empty and effects do nothing.
//
// SDL's joystick support starts only when asked (it takes a few milliseconds to
// look through the system's devices); until then there is no joystick.
class Joystick {
public:
    Joystick() = default;
    ~Joystick();
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    struct Reading {
        int X = 0;
        int Y = 0;
        std::bitset<32> Buttons;
    };
    void Initialize();
    Reading Read();

    // Plays the effect through the controller's haptics, or as a rumble of the
    // same length where the controller only rumbles.
    void Start(const ForceFeedbackEffect& effect);

private:
    void Open();
    void Close();

    bool ready_ = false;
    _SDL_Joystick* joystick_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
    int effectId_ = -1;
    const ForceFeedbackEffect* uploaded_ = nullptr;
};

} // namespace zabblo
