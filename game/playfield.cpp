/*
 * Builds the playfield's four sprites in the sprite engine and swaps their pictures between the
 * classic and modern looks. SetUpPlayfield fills the Game's sprite pointers, and HasPlayfield
 * depends on them. use_classic only changes images and sizes of sprites that already exist.
 */
#include "game/game.h"
#include "game/texts.h"
#include "platform/core/clock_and_random.h"
#include "platform/core/image_list.h"
#include "platform/core/play_display.h"
#include "platform/core/wave_list.h"

namespace zabblo {

namespace {

// Width and height follow the picture, so edge and collision tests use the size of the image now
// shown.
void ShowImage(TImageSprite& sprite, const TPictureCollectionItem& image) {
    sprite.Image = &image;
    sprite.Width = image.Width();
    sprite.Height = image.Height();
}

} // namespace

void Game::SetUpPlayfield() {
    TDXSpriteEngine& engine = c_.DXSpriteEngine;
    const TDXImageList& images = c_.ImageList;
    const int controlWidth = c_.DXDraw.ControlWidth();
    const int controlHeight = c_.DXDraw.ControlHeight();

    // At z -2 the background draws beneath the ball and paddles, which sit at z 1.
    auto& background = engine.Add<TBackgroundSprite>();
    background.SetMapSize(1, 1);
    background.Image = &images.Find("classic_bg");
    background.SetZ(-2);
    background.Tile = false;
    Background = &background;

    auto& ball = engine.Add<TBallSprite>(*this);
    ShowImage(ball, images.Find("classic_ball"));
    // The halves are taken in integers before they become doubles, so an odd width loses its half
    // pixel.
    ball.X = controlWidth / 2;
    ball.Y = controlHeight / 2;
    ball.SetZ(1);
    Ball = &ball;

    const TPictureCollectionItem& panel = images.Find("classic_panel");
    auto& left = engine.Add<TPlayerSprite>(*this);
    ShowImage(left, panel);
    left.Y = (controlHeight - panel.Height()) / 2;
    left.X = 50.0;
    left.SetZ(1);
    left.IsLeft = true;
    left.Score = 0;
    left.Controller = ckLocal;
    Player1 = &left;

    auto& right = engine.Add<TPlayerSprite>(*this);
    ShowImage(right, panel);
    right.Y = (controlHeight - panel.Height()) / 2;
    // The right paddle sits 50 pixels from the surface's right edge, mirroring the left one at X
    // 50.
    right.X = c_.DXDraw.SurfaceWidth() - 50 - panel.Width();
    right.SetZ(1);
    right.IsLeft = false;
    right.Score = 0;
    // The right paddle keeps its default controller until StartMatch sets both.
    Player2 = &right;

    StatusText = texts::kTitle;
    // The title holds the sprites from its very first frame: the frame tick moves
    // them before its paused branch first renews the hold.
    ResumeTime = c_.Clock.GetTickCount() + kHoldMilliseconds;
    PlaySound("welcome");
}

void Game::use_classic(bool classic) {
    if (!HasPlayfield()) {
        return;
    }
    const TDXImageList& images = c_.ImageList;
    ShowImage(*Ball, images.Find(classic ? "classic_ball" : "modern_ball"));
    const TPictureCollectionItem& panel = images.Find(classic ? "classic_panel" : "modern_panel");
    ShowImage(*Player1, panel);
    ShowImage(*Player2, panel);
    // The modern background tiles, and the classic one does not.
    const TPictureCollectionItem& background = images.Find(classic ? "classic_bg" : "modern_bg");
    Background->Image = &background;
    Background->Width = background.Width();
    Background->Height = background.Height();
    Background->Tile = !classic;
}

// Sounds are played from the wave list by name.
void Game::PlaySound(const char* name) {
    c_.DXWaveList.Play(name);
}

} // namespace zabblo
