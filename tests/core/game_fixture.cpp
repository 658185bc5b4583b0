#include "game_fixture.h"

namespace zabblo::testing {

namespace {

QImage Filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

QRgb FontCellColour(int cell) {
    return qRgb(cell + 1, 200, 0);
}

void AddTestImages(TDXImageList& images) {
    images.Add("modern_ball", Filled(12, 12, qRgb(200, 120, 60)), true, 0xffffff);
    images.Add("modern_panel", Filled(12, 107, qRgb(230, 170, 40)), true, 0xff00ff);
    images.Add("modern_bg", Filled(100, 100, qRgb(10, 20, 80)), false, 0);
    images.Add("classic_panel", Filled(12, 107, qRgb(230, 230, 230)), true, 0);
    images.Add("classic_ball", Filled(12, 12, qRgb(240, 240, 240)), true, 0);
    QImage background = Filled(700, 350, qRgb(0, 0, 0));
    for (int y = 0; y < 350; ++y) {
        background.setPixel(349, y, qRgb(128, 128, 128));
    }
    images.Add("classic_bg", background, true, 0);
    QImage font = Filled(440, 88, qRgb(0, 0, 0));
    for (int cell = 0; cell < 80; ++cell) {
        const int left = (cell % 20) * 22;
        const int top = (cell / 20) * 22;
        for (int y = 4; y < 18; ++y) {
            for (int x = 4; x < 18; ++x) {
                font.setPixel(left + x, top + y, FontCellColour(cell));
            }
        }
    }
    images.Add("bonkfont", font, true, 0, 22, 22);
}

GameFixture::GameFixture()
    : game(GameComponents{display, input1, input2, engine, images, font, waves, sound, clock,
                          random, window, music}) {
    AddTestImages(images);
    font.SetFont(&images.Item(6));
    for (const char* name : {"bang", "welcome", "lose", "won"}) {
        waves.Add(name, {});
    }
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
        return static_cast<std::int32_t>(game.ResumeTime - (clock.Now + 16)) > 0;
    };
    for (int i = 0; i < 1000 && (game.RoundPending || heldNextFrame()); ++i) {
        Frame();
    }
}

bool GameFixture::LastFrameShowedSprites() const {
    // The background's centre line is drawn only in play frames.
    return display.Image.pixel(349, 10) == qRgb(128, 128, 128);
}

} // namespace zabblo::testing
