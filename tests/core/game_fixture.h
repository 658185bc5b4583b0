#pragma once

#include "game/game.h"
#include "game/texts.h"
#include "platform/core/power_font.h"
#include "platform/core/sprite_engine.h"
#include "tests/support/fake_devices.h"

#include <gtest/gtest.h>

namespace zabblo::testing {

// A match with fake devices, set up as the program sets it up.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();

    // One frame tick of 16 ms, advancing the clock by as much.
    void Frame(int lagCount = 16);
    void Frames(int count, int lagCount = 16);
    // Frame ticks until the next one is a play frame.
    void PassHold();
    // True when the last frame drew the sprites, false when it showed the text.
    bool LastFrameShowedSprites() const;

    FakeDisplay display;
    FakeClock clock;
    ScriptedRandom random;
    ScriptedDevice primary;
    ScriptedDevice secondary;
    TDXInput input1{&primary};
    TDXInput input2{&secondary};
    TDXSpriteEngine engine;
    TDXImageList images;
    TDXPowerFont font{nullptr, texts::kAlphabets};
    TDXWaveList waves;
    RecordingSound sound;
    FakeWindow window;
    FakeMusic music;
    Game game;
};

} // namespace zabblo::testing
