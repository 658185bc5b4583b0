// The joystick through SDL, with a virtual joystick standing in for a real one.
#include "platform/input/held_keys.h"
#include "platform/input/joystick.h"
#include "platform/input/keyboard_joystick_device.h"
#include "ui/form1_settings.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace zabblo {
namespace {

// One call to the virtual pad's rumble callback: the two motor strengths and the SDL tick count
// when it arrived.
struct Rumble {
    Uint16 Low;
    Uint16 High;
    Uint32 At;
};

// Each test gets a virtual game controller with 2 axes and 32 buttons attached through SDL;
// TearDown closes it, detaches it and shuts the joystick subsystem in the reverse order.
class VirtualJoystick : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 2;
        desc.nbuttons = 32;
        desc.name = "Test pad";
        desc.userdata = this;
        // A lambda with no captures converts to the plain function pointer SDL needs; it finds the
        // fixture through userdata.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualJoystick*>(self)->rumbles.push_back({low, high, SDL_GetTicks()});
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        handle = SDL_JoystickOpen(index);
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override {
        SDL_JoystickClose(handle);
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // All 32 buttons are released first so that a previous case's buttons do not stay down; the
    // button numbers are counted from 1, SDL's indexes from 0.
    void Set(Sint16 x, Sint16 y, std::vector<int> buttons = {}) {
        SDL_JoystickSetVirtualAxis(handle, 0, x);
        SDL_JoystickSetVirtualAxis(handle, 1, y);
        for (int i = 0; i < 32; ++i) {
            SDL_JoystickSetVirtualButton(handle, i, 0);
        }
        for (int button : buttons) {
            SDL_JoystickSetVirtualButton(handle, button - 1, 1);
        }
    }

    int index = -1;
    SDL_Joystick* handle = nullptr;
    std::vector<Rumble> rumbles;
};

TEST_F(VirtualJoystick, StickAndButtonsBecomeInputStates) {
    Joystick joystick;
    joystick.Initialize();
    HeldKeys keys;
    // An empty active-window callback, unlike the keyboard test's, leaves the device reading.
    KeyboardJoystickDevice device(PrimaryKeyBindings(), keys, joystick, JoystickEffects(), {});
    struct Case {
        Sint16 X;
        Sint16 Y;
        std::vector<int> Buttons;
        int ExpectedX;
        int ExpectedY;
        std::vector<TDXInputState> States;
    };
    // Axis values follow ScaleJoystickAxis: 10000 lies inside the dead zone and 24576 gives 150;
    // button 32 is SDL index 31.
    const Case cases[] = {
        {0, 0, {}, 0, 0, {}},
        {10000, -10000, {}, 0, 0, {}}, // inside the dead zone
        {32767, 0, {}, 300, 0, {TDXInputState::isRight}},
        {0, -32768, {}, 0, -300, {TDXInputState::isUp}},
        {-32768,
         24576,
         {1, 32},
         -300,
         150,
         {TDXInputState::isLeft, TDXInputState::isDown, InputButton(1), InputButton(32)}},
        {0, 0, {2, 4}, 0, 0, {InputButton(2), InputButton(4)}},
    };
    for (const Case& c : cases) {
        Set(c.X, c.Y, c.Buttons);
        const InputReading reading = device.Read();
        EXPECT_EQ(reading.JoystickX, c.ExpectedX) << c.X;
        EXPECT_EQ(reading.JoystickY, c.ExpectedY) << c.Y;
        TDXInputStates expected;
        for (auto state : c.States) {
            expected.Include(state);
        }
        EXPECT_EQ(reading.States, expected) << c.X << "," << c.Y;
    }
}

// A controller without haptics gets the jolt as a rumble of the same 50 ms.
TEST_F(VirtualJoystick, EffectFallsBackToARumbleOfTheEffectsLength) {
    Joystick joystick;
    joystick.Initialize();
    HeldKeys keys;
    KeyboardJoystickDevice device(PrimaryKeyBindings(), keys, joystick, JoystickEffects(), {});
    device.Read(); // opens the joystick
    device.StartEffect("eff1");
    ASSERT_EQ(rumbles.size(), 1u);
    // The effect starts both motors at full strength.
    EXPECT_EQ(rumbles[0].Low, 0xFFFF);
    EXPECT_EQ(rumbles[0].High, 0xFFFF);
    // SDL ends the rumble itself once its time is up, on a later update.
    const Uint32 started = SDL_GetTicks();
    // Each Read gives SDL the updates that end the rumble; the poll gives up after a second.
    while (rumbles.size() < 2 && SDL_GetTicks() - started < 1000) {
        SDL_Delay(5);
        device.Read();
    }
    ASSERT_EQ(rumbles.size(), 2u);
    EXPECT_EQ(rumbles[1].Low, 0);
    // The stopping rumble comes no sooner than 50 ms after the first one.
    EXPECT_GE(rumbles[1].At - rumbles[0].At, 50u);
    // An unknown effect does nothing.
    device.StartEffect("eff2");
    EXPECT_EQ(rumbles.size(), 2u);
}

// Uses no fixture, so no virtual pad is attached here.
TEST(NoJoystick, ReadingsAreEmptyAndEffectsDoNothing) {
    Joystick joystick;
    joystick.Initialize();
    const Joystick::Reading reading = joystick.Read();
    EXPECT_EQ(reading.X, 0);
    EXPECT_EQ(reading.Y, 0);
    EXPECT_TRUE(reading.Buttons.none());
    // Starting an effect without an open device must return without failing.
    joystick.Start(JoystickEffects().front());
}

} // namespace
} // namespace zabblo
