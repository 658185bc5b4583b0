/*
 * Tests the keyboard and joystick input. NormalizedKey turns keypad keys into their digits whether
 * NumLock is on or off. HeldKeys keeps what is held across frames, ignores autorepeat and holds a
 * short tap for one frame. The two binding tables turn held keys into each component's input
 * states. ScaleJoystickAxis applies a dead zone to the stick, and the device reports nothing while
 * its window is inactive.
 */
#include "platform/input/held_keys.h"
#include "platform/input/joystick.h"
#include "platform/input/key_codes.h"
#include "platform/input/keyboard_joystick_device.h"
#include "ui/form1_settings.h"

#include <gtest/gtest.h>

namespace zabblo {
namespace {

using enum TDXInputState;

// Builds a key event with no text; autoRepeat marks the presses and releases that the system
// repeats.
QKeyEvent Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
              bool autoRepeat = false) {
    return QKeyEvent(type, key, modifiers, QString(), autoRepeat);
}

TEST(KeyCodes, KeypadKeysCountAsTheirDigitsWhateverNumLockSays) {
    struct Case {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        int Expected;
    };
    // With NumLock off the keypad sends arrow codes with KeypadModifier; they must map to the
    // keypad digits, while a plain or shifted arrow stays an arrow.
    const Case cases[] = {
        {Qt::Key_8, Qt::KeypadModifier, KeypadKey(Qt::Key_8)},  // NumLock on
        {Qt::Key_Up, Qt::KeypadModifier, KeypadKey(Qt::Key_8)}, // NumLock off
        {Qt::Key_Down, Qt::KeypadModifier, KeypadKey(Qt::Key_2)},
        {Qt::Key_Left, Qt::KeypadModifier, KeypadKey(Qt::Key_4)},
        {Qt::Key_Right, Qt::KeypadModifier, KeypadKey(Qt::Key_6)},
        {Qt::Key_Enter, Qt::KeypadModifier, KeypadKey(Qt::Key_Enter)},
        {Qt::Key_Up, {}, Qt::Key_Up}, // the arrow key itself
        {Qt::Key_8, {}, Qt::Key_8},   // the main keyboard's digit
        {Qt::Key_Up, Qt::ShiftModifier, Qt::Key_Up},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizedKey(c.Key, c.Modifiers), c.Expected) << c.Key;
    }
}

TEST(HeldKeys, TracksPressesIgnoresAutorepeatAndKeepsTapsForOneFrame) {
    HeldKeys keys;
    auto press = Key(QEvent::KeyPress, Qt::Key_Up);
    auto release = Key(QEvent::KeyRelease, Qt::Key_Up);
    keys.Press(press);
    keys.EndFrame();
    EXPECT_TRUE(keys.Contains(Qt::Key_Up));
    // Autorepeat sends releases and presses while the key stays down.
    auto repeatRelease = Key(QEvent::KeyRelease, Qt::Key_Up, {}, true);
    // An autorepeat release leaves the key held; only the real release drops it.
    keys.Release(repeatRelease);
    EXPECT_TRUE(keys.Contains(Qt::Key_Up));
    keys.Release(release);
    EXPECT_FALSE(keys.Contains(Qt::Key_Up));

    // A tap between two frames is seen by the next frame, and only by it.
    keys.Press(press);
    keys.Release(release);
    // A press and release between two frames still shows until the next EndFrame, then it is gone.
    EXPECT_TRUE(keys.Contains(Qt::Key_Up));
    keys.EndFrame();
    EXPECT_FALSE(keys.Contains(Qt::Key_Up));

    keys.Press(press);
    // Clear forgets even a key that is still held.
    keys.Clear();
    EXPECT_TRUE(keys.Empty());
}

TEST(KeyAssignments, BothComponentsReadTheirOwnKeys) {
    struct Case {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        std::vector<TDXInputState> Primary;
        std::vector<TDXInputState> Secondary;
    };
    // Keypad 8 and the arrows serve both players; the main keyboard's digits serve only the
    // primary one, and keypad 1 serves neither.
    const Case cases[] = {
        {Qt::Key_Up, {}, {isUp}, {}},
        {Qt::Key_Q, {}, {}, {isUp}},
        {Qt::Key_A, {}, {}, {isDown}},
        {Qt::Key_8, Qt::KeypadModifier, {isUp}, {isUp}},
        {Qt::Key_Left, {}, {isLeft}, {isLeft}},
        {Qt::Key_N, {}, {InputButton(1)}, {InputButton(1)}},
        {Qt::Key_Space, {}, {InputButton(1)}, {InputButton(1)}},
        {Qt::Key_1, {}, {InputButton(2)}, {}},
        {Qt::Key_1, Qt::KeypadModifier, {}, {}}, // only the main keyboard's digits
        {Qt::Key_Return, {}, {InputButton(2)}, {InputButton(2)}},
        {Qt::Key_Enter, Qt::KeypadModifier, {InputButton(2)}, {InputButton(2)}},
        {Qt::Key_X, {}, {}, {InputButton(2)}},
        {Qt::Key_2, {}, {InputButton(3)}, {}},
        {Qt::Key_Escape, {}, {InputButton(4)}, {}},
        {Qt::Key_M, {}, {InputButton(5)}, {}},
        {Qt::Key_S, {}, {InputButton(6)}, {}},
        {Qt::Key_F2, {}, {InputButton(9)}, {InputButton(9)}},
        {Qt::Key_Z, {}, {}, {}},
    };
    const KeyBindings primary = PrimaryKeyBindings();
    const KeyBindings secondary = SecondaryKeyBindings();
    // Keys holds up to three keys and zero means an empty place, so only nonzero entries are
    // counted.
    for (const auto& binding : primary) {
        EXPECT_LE(std::count_if(binding.Keys.begin(), binding.Keys.end(), [](int k) { return k; }),
                  3);
    }
    for (const Case& c : cases) {
        // A new HeldKeys for each case, so only that case's key is held.
        HeldKeys keys;
        auto press = Key(QEvent::KeyPress, c.Key, c.Modifiers);
        keys.Press(press);
        TDXInputStates expectedPrimary;
        for (auto state : c.Primary) {
            expectedPrimary.Include(state);
        }
        TDXInputStates expectedSecondary;
        for (auto state : c.Secondary) {
            expectedSecondary.Include(state);
        }
        EXPECT_EQ(StatesOfKeys(primary, keys), expectedPrimary) << c.Key;
        EXPECT_EQ(StatesOfKeys(secondary, keys), expectedSecondary) << c.Key;
    }
}

TEST(Joystick, AxesAreScaledWithAHalfTravelDeadZone) {
    struct Case {
        std::int16_t Raw;
        int Expected;
    };
    for (const auto& [raw, expected] :
         {Case{0, 0}, Case{16000, 0}, Case{16384, 0}, Case{-16384, 0}, Case{24576, 150},
          Case{32767, 300}, Case{-32768, -300}, Case{-24576, -150}}) {
        // Half travel, 16384, is the edge of the dead zone, scaled to 0, and the rest of the
        // travel maps onto 0 to 300: 24576 is halfway along it and gives 150, full travel gives
        // 300, with the same on the negative side.
        EXPECT_EQ(ScaleJoystickAxis(raw), expected) << raw;
    }
}

TEST(KeyboardJoystickDevice, ReportsNothingWhileTheWindowIsInactive) {
    HeldKeys keys;
    Joystick joystick;
    bool active = true;
    // The last argument tells the device whether the window is active; it is read on each Read.
    KeyboardJoystickDevice device(PrimaryKeyBindings(), keys, joystick, JoystickEffects(),
                                  [&] { return active; });
    auto press = Key(QEvent::KeyPress, Qt::Key_Escape);
    keys.Press(press);
    EXPECT_TRUE(device.Read().States.Contains(InputButton(4)));
    active = false;
    // The key is still held, yet an inactive window makes the reading empty.
    EXPECT_TRUE(device.Read().States.Empty());
}

} // namespace
} // namespace zabblo
