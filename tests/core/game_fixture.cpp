/*
 * Builds the Game on fake devices the way the program does. It gives tests helpers that advance
 * the fake clock together with each tick, run past the start-of-round hold, and tell from the
 * drawn image whether a frame played.
 */
#include "game_fixture.h"

namespace zabblo::testing {

GameFixture::GameFixture()
    : game(GameComponents{display, input1, input2, engine, images, font, waves, sound, clock,
                          random, window, music}) {
    AddTestImages(images);
    // The font is image 6, so AddTestImages must run before this.
    font.SetFont(&images.Item(6));
    AddTestClips(waves);
    waves.DXSound = &sound;
    game.SetUpPlayfield();
}

void GameFixture::Frame(int lagCount) {
    clock.Now += static_cast<std::uint32_t>(lagCount);
    game.DXTimerTimer(lagCount);
}

void GameFixture::Frames(int count, int lagCount) {
    for (int i = 0; i < count; ++i) {
        Frame(lagCount);
    }
}

void GameFixture::PassHold() {
    const auto heldNextFrame = [this] {
        // The signed difference keeps the test correct when ResumeTime has wrapped past zero.
        return static_cast<std::int32_t>(game.ResumeTime - (clock.Now + 16)) > 0;
    };
    // Capped at 1000 frames, so a hold that never ends cannot loop forever.
    for (int i = 0; i < 1000 && (game.RoundPending || heldNextFrame()); ++i) {
        Frame();
    }
}

bool GameFixture::LastFrameShowedSprites() const {
    // The background's centre line is drawn only in play frames.
    return display.Image.pixel(349, 10) == qRgb(128, 128, 128);
}

} // namespace zabblo::testing
