/*
 * Drives Game's per-frame handler DXTimerTimer through GameFixture's fake devices and checks what
 * each tick does. It covers the starting layout, the five-second hold before play, which flag
 * combinations let a frame play, the keys read from the primary input and the second input in
 * two-player matches. It also covers the clock wrapping, the status-text layout and the classic
 * and modern image styles. Whether a frame played is judged from the drawn image with
 * LastFrameShowedSprites, and other outcomes come from the sound, music and window fakes.
 */
#include "game_fixture.h"

namespace zabblo::testing {
namespace {

using enum TDXInputState;

class FrameTick : public GameFixture {};

// The fixture's constructor has already run SetUpPlayfield, so this checks the program's own
// starting state, including the single "welcome" sound.
TEST_F(FrameTick, SetUpPlacesTheSpritesAndShowsTheTitle) {
    EXPECT_EQ(game.StatusText, texts::kTitle);
    EXPECT_EQ(sound.Played, std::vector<std::string>{"welcome"});
    struct Expected {
        const TSprite* Sprite;
        double X;
        double Y;
        int Z;
    };
    for (const auto& [sprite, x, y, z] :
         {Expected{game.Background, 0, 0, -2}, Expected{game.Ball, 345, 169, 1},
          Expected{game.Player1, 50, 115, 1}, Expected{game.Player2, 638, 115, 1}}) {
        EXPECT_DOUBLE_EQ(sprite->X, x);
        EXPECT_DOUBLE_EQ(sprite->Y, y);
        EXPECT_EQ(sprite->Z(), z);
    }
    EXPECT_TRUE(game.Player1->IsLeft);
    EXPECT_FALSE(game.Player2->IsLeft);
    EXPECT_EQ(game.Player1->Controller, ckLocal);
    EXPECT_EQ(game.Player2->Controller, ckComputer);
    EXPECT_FALSE(game.Background->Tile);
    // Created in this order, which is the order the engine moves them in.
    ASSERT_EQ(engine.Count(), 4);
    EXPECT_EQ(&engine.Item(0), game.Background);
    EXPECT_EQ(&engine.Item(1), game.Ball);
    EXPECT_EQ(&engine.Item(2), game.Player1);
    EXPECT_EQ(&engine.Item(3), game.Player2);
}

TEST_F(FrameTick, TitleFramesShowTextAndHoldTheSprites) {
    const double ballX = game.Ball->X;
    Frames(30);
    EXPECT_FALSE(LastFrameShowedSprites());
    EXPECT_EQ(display.Flips, 30);
    // Outside a match the hold is renewed in every frame.
    EXPECT_EQ(game.ResumeTime, clock.Now + 5000);
    EXPECT_DOUBLE_EQ(game.Ball->X, ballX);
}

TEST_F(FrameTick, AMatchHoldsForFiveSecondsThenPlays) {
    game.StartLocalMatch(false);
    // The first frame after StartLocalMatch clears RoundPending and starts the hold from that
    // frame's time.
    Frame();
    EXPECT_FALSE(game.RoundPending);
    const std::uint32_t started = clock.Now;
    EXPECT_EQ(game.ResumeTime, started + 5000);
    // At 16 ms a frame, 312 frames cover 4992 ms, still inside the hold, so the ball has not
    // moved.
    Frames(5000 / 16);
    EXPECT_FALSE(LastFrameShowedSprites());
    EXPECT_DOUBLE_EQ(game.Ball->X, 345);
    PassHold();
    Frame();
    EXPECT_TRUE(LastFrameShowedSprites());
    EXPECT_GE(clock.Now - started, 5000u);
    EXPECT_NE(game.Ball->X, 345);
}

// Which branch a frame takes, for each combination of the match flags.
TEST_F(FrameTick, PlayBranchNeedsEveryFlagRight) {
    // Only the first case plays; each other case changes exactly one flag from it.
    struct Case {
        bool RoundPending;
        bool Held;
        bool Connecting;
        bool MatchRunning;
        bool MatchStopped;
        bool Plays;
    };
    const Case cases[] = {
        {false, false, false, true, false, true},   {true, false, false, true, false, false},
        {false, true, false, true, false, false},   {false, false, true, true, false, false},
        {false, false, false, false, false, false}, {false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        game.RoundPending = c.RoundPending;
        game.Connecting = c.Connecting;
        game.MatchRunning = c.MatchRunning;
        game.MatchStopped = c.MatchStopped;
        // Held means the resume time is 1000 ms ahead; not held means 1 ms past.
        game.ResumeTime = c.Held ? clock.Now + 1000 : clock.Now - 1;
        // Called directly without advancing the clock, so the chosen hold state applies to this
        // frame.
        game.DXTimerTimer(16);
        EXPECT_EQ(LastFrameShowedSprites(), c.Plays)
            << c.RoundPending << c.Held << c.Connecting << c.MatchRunning << c.MatchStopped;
    }
}

TEST_F(FrameTick, NothingHappensWhileTheDisplayCannotDraw) {
    // With the display not ready, even holding buttons 2 and 4, which start and abort matches,
    // changes nothing.
    display.Ready = false;
    primary.Hold(InputButton(2));
    primary.Hold(InputButton(4));
    Frame();
    EXPECT_EQ(display.Flips, 0);
    EXPECT_FALSE(game.MatchRunning);
    EXPECT_FALSE(game.MatchStopped);
    EXPECT_EQ(game.StatusText, texts::kTitle);
}

TEST_F(FrameTick, StartLocalMatchResetsTheMatch) {
    for (const bool secondPlayerLocal : {false, true}) {
        game.Player1->Score = 7;
        game.Player2->Score = 3;
        // Stale state is set before each call, so both iterations check the full reset.
        game.Player1->Controller = ckRemote;
        game.Connecting = true;
        game.MatchStopped = true;
        game.Ball->X = 10;
        game.Ball->Y = 20;
        game.BallDX = -3;
        window.Caption = "old HOST";
        game.StartLocalMatch(secondPlayerLocal);
        EXPECT_EQ(game.Player1->Score, 0);
        EXPECT_EQ(game.Player2->Score, 0);
        EXPECT_EQ(game.Player1->Controller, ckLocal);
        EXPECT_EQ(game.Player2->Controller, secondPlayerLocal ? ckLocal : ckComputer);
        EXPECT_EQ(window.Caption, texts::kTitle);
        EXPECT_EQ(game.StatusText, texts::kGetReady);
        EXPECT_TRUE(game.RoundPending);
        EXPECT_DOUBLE_EQ(game.Ball->X, 345);
        EXPECT_DOUBLE_EQ(game.Ball->Y, 169);
        EXPECT_FALSE(game.Connecting);
        EXPECT_FALSE(game.MatchStopped);
        EXPECT_TRUE(game.MatchRunning);
        // The ball keeps the direction and speed it had.
        EXPECT_DOUBLE_EQ(game.BallDX, -3);
    }
    // Each of the two StartLocalMatch calls focuses the window once.
    EXPECT_EQ(window.Focused, 2);
}

TEST_F(FrameTick, MatchKeysStartMatches) {
    struct Case {
        int Button;
        TControllerKind Right;
    };
    // Button 2 starts a match against the computer; button 3 starts one with a second local
    // player.
    for (const auto& [button, right] : {Case{2, ckComputer}, Case{3, ckLocal}}) {
        primary.Hold(InputButton(button));
        Frame();
        primary.Release(InputButton(button));
        EXPECT_TRUE(game.MatchRunning);
        EXPECT_EQ(game.Player2->Controller, right);
    }
}

TEST_F(FrameTick, HoldingEnterRestartsTheMatchInEveryFrame) {
    primary.Hold(InputButton(2));
    Frame();
    game.Player1->Score = 4;
    // Holding the key restarts the match every frame, so the score set to 4 is cleared and the
    // round never leaves the hold.
    Frames(400);
    EXPECT_EQ(game.Player1->Score, 0);
    EXPECT_EQ(game.StatusText, texts::kGetReady);
    EXPECT_FALSE(LastFrameShowedSprites());
    primary.Release(InputButton(2));
    const std::uint32_t released = clock.Now;
    PassHold();
    // The hold counts from the last restart: between 4990 and 5016 ms after the release, given 16
    // ms frames.
    EXPECT_GE(clock.Now - released, 4990u);
    EXPECT_LE(clock.Now - released, 5000u + 16u);
}

TEST_F(FrameTick, EscapeAbortsInEveryFrameItIsHeld) {
    primary.Hold(InputButton(4));
    Frames(3);
    EXPECT_EQ(game.StatusText, texts::kAbortedByUser);
    EXPECT_TRUE(game.MatchStopped);
    // One "lose" sound for each of the three held frames, after the starting "welcome".
    EXPECT_EQ(sound.Played, (std::vector<std::string>{"welcome", "lose", "lose", "lose"}));
}

TEST_F(FrameTick, SoundKeySwitchesOncePerPress) {
    primary.Hold(InputButton(5));
    Frames(10);
    // Ten held frames switch sound off only once. The second press switches it back on by
    // reattaching the sound device.
    EXPECT_EQ(waves.DXSound, nullptr);
    primary.Release(InputButton(5));
    Frame();
    EXPECT_EQ(waves.DXSound, nullptr);
    primary.Hold(InputButton(5));
    Frames(3);
    EXPECT_EQ(waves.DXSound, &sound);
}

TEST_F(FrameTick, DetachedWaveListPlaysNothing) {
    waves.DXSound = nullptr;
    // EndMatch normally plays a result sound; with no device attached, the log keeps only
    // "welcome".
    game.EndMatch(0);
    EXPECT_EQ(sound.Played, std::vector<std::string>{"welcome"});
}

TEST_F(FrameTick, MusicKeyActsOncePerPressAndOnlyWhenTheMusicIsReady) {
    primary.Hold(InputButton(6));
    Frames(3);
    // The press is ignored entirely while MusicReady is false, and two later presses give one stop
    // and one play.
    EXPECT_TRUE(music.Calls.empty());
    primary.Release(InputButton(6));
    Frame();

    game.MusicReady = true;
    for (int press = 0; press < 2; ++press) {
        primary.Hold(InputButton(6));
        Frames(5);
        primary.Release(InputButton(6));
        Frame();
    }
    EXPECT_EQ(music.Calls, (std::vector<std::string>{"stop", "play"}));
}

TEST_F(FrameTick, NewCommandActsWhileHeldAndTheTickGoesOnAfterIt) {
    // A command can run a nested loop with further ticks; the outer tick then
    // carries on with the state those left.
    int nested = 0;
    // OnNew runs inside the tick. Releasing button 1 keeps the nested Frame from issuing New
    // again, and nested makes the nested tick happen only once.
    window.OnNew = [&] {
        primary.Release(InputButton(1));
        if (nested++ == 0) {
            Frame();
            game.StartLocalMatch(false);
        }
    };
    primary.Hold(InputButton(1));
    Frame();
    EXPECT_EQ(window.NewCommands, 1);
    EXPECT_TRUE(game.MatchRunning);
    EXPECT_FALSE(game.RoundPending); // the outer tick's paused branch turned it into the hold
    EXPECT_EQ(game.ResumeTime, clock.Now + 5000);
}

TEST_F(FrameTick, SecondInputIsReadOnlyInATwoPlayerMatch) {
    // Up is held on the second input before a two-player match, when that input is not read at
    // all.
    secondary.Hold(isUp);
    Frame();
    EXPECT_FALSE(input2.Held(isUp));
    game.StartLocalMatch(true);
    Frame();
    EXPECT_TRUE(input2.Held(isUp));
}

TEST_F(FrameTick, SecondInputButtonsAreNoCommands) {
    game.StartLocalMatch(true);
    Frame();
    secondary.Hold(InputButton(1));
    // Buttons 1 and 2 on the second input neither issue New nor restart the match, so the score of
    // 3 survives.
    secondary.Hold(InputButton(2));
    game.Player1->Score = 3;
    Frame();
    EXPECT_EQ(window.NewCommands, 0);
    EXPECT_EQ(game.Player1->Score, 3);
}

TEST_F(FrameTick, HoldSurvivesTheTickCountWrapping) {
    // The clock starts 1000 ms before wrapping, so Now + 5000 wraps to a small value.
    clock.Now = 0xFFFFFFFFu - 1000;
    game.StartLocalMatch(false);
    Frame();
    EXPECT_LT(game.ResumeTime, clock.Now); // ResumeTime itself wrapped
    EXPECT_TRUE(game.PlayHeld());
    const std::uint32_t started = clock.Now;
    PassHold();
    // The first frame that plays comes 5000 ms after the hold began.
    const std::uint32_t firstPlayFrame = clock.Now + 16;
    // Differences are taken as uint32, so the wrap cancels out.
    EXPECT_GE(static_cast<std::uint32_t>(firstPlayFrame - started), 5000u);
    EXPECT_LT(static_cast<std::uint32_t>(firstPlayFrame - started), 5016u);
    Frame();
    EXPECT_TRUE(LastFrameShowedSprites());
}

TEST_F(FrameTick, StatusTextOriginFollowsTheTextRule) {
    struct Case {
        int Length;
        int X;
    };
    // The cases fit X = (width - 23 * length) / 2, truncated toward zero, and Y = (350 - 22) / 2 =
    // 164. For length 31: (700 - 713) / 2 = -6.
    for (const auto& [length, x] :
         {Case{0, 350}, Case{1, 338}, Case{12, 212}, Case{30, 5}, Case{31, -6}, Case{40, -110}}) {
        const Game::TextOrigin origin = Game::StatusTextOrigin(700, 350, length);
        EXPECT_EQ(origin.X, x) << length;
        EXPECT_EQ(origin.Y, 164);
    }
    // Division truncates toward zero: -115 div 2 is -57, not -58.
    EXPECT_EQ(Game::StatusTextOrigin(0, 350, 5).X, -57);
}

TEST_F(FrameTick, StatusTextIsUpperCasedAndDrawnFromTheFont) {
    game.StatusText = "Ab1.z!";
    Frame();
    const Game::TextOrigin origin = Game::StatusTextOrigin(700, 350, 6);
    // Cell p - 1 for the p-th character of the alphabet; the text starts one cell
    // right of x, and an unknown character leaves a gap.
    const int cells[] = {0, 1, 32, 41, 25, -1};
    for (int k = 1; k <= 6; ++k) {
        // Samples the middle of the k-th 22-pixel cell; cells begin one cell to the right of the
        // origin.
        const QRgb pixel = display.Image.pixel(origin.X + 22 * k + 10, origin.Y + 10);
        // Upper-casing makes 'b' and 'z' read the same cells as 'B' and 'Z'; the unknown '!'
        // leaves black.
        const int cell = cells[k - 1];
        EXPECT_EQ(pixel, cell < 0 ? qRgb(0, 0, 0) : FontCellColour(cell)) << k;
    }
}

TEST_F(FrameTick, ClassicAndModernStylesSwapImagesOnly) {
    game.StartLocalMatch(false);
    game.Ball->X = 123.5;
    // The style swap changes images, sizes and background tiling, but keeps the ball's position
    // and the match running.
    game.use_classic(false);
    EXPECT_EQ(game.Ball->Image, &images.Find("modern_ball"));
    EXPECT_EQ(game.Player1->Image, &images.Find("modern_panel"));
    EXPECT_EQ(game.Player2->Image, &images.Find("modern_panel"));
    EXPECT_EQ(game.Background->Image, &images.Find("modern_bg"));
    EXPECT_TRUE(game.Background->Tile);
    EXPECT_EQ(game.Player1->Height, 107);
    EXPECT_EQ(game.Ball->Width, 12);
    EXPECT_DOUBLE_EQ(game.Ball->X, 123.5);
    EXPECT_TRUE(game.MatchRunning);

    game.use_classic(true);
    EXPECT_EQ(game.Ball->Image, &images.Find("classic_ball"));
    EXPECT_EQ(game.Background->Image, &images.Find("classic_bg"));
    EXPECT_FALSE(game.Background->Tile);
}

TEST_F(FrameTick, ModernBackgroundTilesTheWholeSurface) {
    game.use_classic(false);
    game.StartLocalMatch(false);
    Frame();
    PassHold();
    Frame();
    for (const QPoint corner : {QPoint(0, 0), QPoint(699, 0), QPoint(0, 349), QPoint(699, 349)}) {
        // Every corner shows the modern background colour, so tiling covers the full 700 by 350
        // surface.
        EXPECT_EQ(display.Image.pixel(corner), qRgb(10, 20, 80));
    }
}

} // namespace
} // namespace zabblo::testing
