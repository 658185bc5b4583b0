#pragma once

#include "game/game.h"
#include "game/texts.h"
#include "platform/core/power_font.h"
#include "platform/core/sprite_engine.h"
#include "tests/support/fake_devices.h"

#include <functional>

namespace zabblo::testing {

// One copy of the match with fake devices, set up as the program sets it up:
// the pictures (test pictures of the real sizes unless told otherwise), the
// clips, the four sprites and the title.
struct MatchRig {
    explicit MatchRig(RandomSource* randomSource = nullptr,
                      const std::function<void(TDXImageList&)>& loadImages = AddTestImages)
        : game(GameComponents{display, input1, input2, engine, images, font, waves, sound, clock,
                              randomSource ? *randomSource : random, window, music}) {
        loadImages(images);
        font.SetFont(&images.Item(6));
        AddTestClips(waves);
        waves.DXSound = &sound;
        game.SetUpPlayfield();
    }

    // One frame tick, advancing the clock by the lag.
    void Frame(int lagCount = 16) {
        clock.Now += static_cast<std::uint32_t>(lagCount);
        game.DXTimerTimer(lagCount);
    }
    void Frames(int count, int lagCount = 16) {
        for (int i = 0; i < count; ++i) {
            Frame(lagCount);
        }
    }
    // Frame ticks until the next one (of 16 ms) is a play frame.
    void PassHold() {
        const auto heldNextFrame = [this] {
            return static_cast<std::int32_t>(game.ResumeTime - (clock.Now + 16)) > 0;
        };
        for (int i = 0; i < 1000 && (game.RoundPending || heldNextFrame()); ++i) {
            Frame();
        }
    }
    // True when the last frame drew the sprites, false when it showed the text.
    // (The test background's centre line is drawn only in play frames.)
    bool LastFrameShowedSprites() const {
        return display.Image.pixel(349, 10) == qRgb(128, 128, 128);
    }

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
