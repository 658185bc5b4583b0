#pragma once

#include "game/controller_kind.h"
#include "game/game_shell.h"
#include "game/sprites.h"

#include <cstdint>
#include <string>

namespace zabblo {

class PlayDisplay;
class RandomSource;
class TDXImageList;
class TDXInput;
class TDXPowerFont;
class TDXSound;
class TDXSpriteEngine;
class TDXWaveList;
class TickSource;

// The components of the main window that the match reads and drives.
struct GameComponents {
    PlayDisplay& DXDraw;
    TDXInput& DXInput;
    TDXInput& DXInput2;
    TDXSpriteEngine& DXSpriteEngine;
    const TDXImageList& ImageList;
    const TDXPowerFont& DXPowerFont1;
    TDXWaveList& DXWaveList;
    TDXSound& DXSound1;
    TickSource& Clock;
    RandomSource& Random;
    GameWindow& Window;
    MusicControl& Music;
};

// The match: its state, its four sprites and its rules. One instance lives in the
// main window; tests build their own with fake devices.
class Game {
public:
    explicit Game(const GameComponents& components) : c_(components) {}

    // Match state.
    bool MatchRunning = false;
    bool MatchStopped = false;
    bool RoundPending = false;
    bool Connecting = false;
    std::uint32_t ResumeTime = 0;
    std::string StatusText;

    // Ball velocity: a common speed multiplier and two direction factors.
    double BallDX = 1.0;
    double BallDY = 1.0;
    int BallSpeed = 2;

    bool FullScreenMode = false;
    bool MusicReady = false;

    // The four sprites, created once by SetUpPlayfield.
    TBackgroundSprite* Background = nullptr;
    TBallSprite* Ball = nullptr;
    TPlayerSprite* Player1 = nullptr;
    TPlayerSprite* Player2 = nullptr;

    // The network play, once there is one.
    NetworkPlay* Network = nullptr;

    static constexpr std::uint32_t kHoldMilliseconds = 5000;

    // Creates the sprites, shows the title and plays "welcome".
    void SetUpPlayfield();
    bool HasPlayfield() const { return Player2 != nullptr; }
    void use_classic(bool classic);

    // The frame tick.
    void DXTimerTimer(int lagCount);
    void StartLocalMatch(bool secondPlayerLocal);
    // Starts a match with the given controllers and window caption: the steps that
    // local and network matches share.
    void StartMatch(TControllerKind left, TControllerKind right, const std::string& caption);
    void ScorePoint(int& score);
    void EndMatch(int outcome);
    void DoAbort();

    // Play is held while the tick count is before ResumeTime. The comparison is
    // made on the difference, so that it still holds when the count wraps.
    bool PlayHeld();

    // Where the status text starts on a surface of the given size.
    struct TextOrigin {
        int X;
        int Y;
    };
    static TextOrigin StatusTextOrigin(int surfaceWidth, int surfaceHeight, int length);

    const GameComponents& Components() const { return c_; }
    void PlaySound(const char* name);

private:
    void RunCommands();
    void DrawStatusText();
    std::string WinnerName(int outcome);

    GameComponents c_;
};

} // namespace zabblo
