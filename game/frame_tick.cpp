#include "game/game.h"
#include "platform/core/clock_and_random.h"
#include "platform/core/input_component.h"
#include "platform/core/play_display.h"
#include "platform/core/power_font.h"
#include "platform/core/sprite_engine.h"
#include "platform/core/wave_list.h"

#include <algorithm>

namespace zabblo {

bool Game::PlayHeld() {
    return static_cast<std::int32_t>(ResumeTime - c_.Clock.GetTickCount()) > 0;
}

void Game::DXTimerTimer(int lagCount) {
    if (!c_.DXDraw.CanDraw() || !HasPlayfield()) {
        return;
    }
    c_.DXInput.Update();
    if (Player2->Controller == ckLocal) {
        c_.DXInput2.Update();
    }
    RunCommands();

    c_.DXSpriteEngine.Move(lagCount);
    c_.DXSpriteEngine.Dead();

    QImage& surface = c_.DXDraw.Surface();
    surface.fill(0);

    if (!RoundPending && !PlayHeld() && !Connecting && MatchRunning && !MatchStopped) {
        c_.DXSpriteEngine.Draw(surface);
        if (Network) {
            Network->SyncPositions();
        }
        c_.DXDraw.Flip();
        return;
    }

    if (RoundPending) {
        ResumeTime = c_.Clock.GetTickCount() + kHoldMilliseconds;
        RoundPending = false;
    }
    if (Connecting || !MatchRunning) {
        // Outside a match the hold is renewed in every frame, so nothing moves.
        ResumeTime = c_.Clock.GetTickCount() + kHoldMilliseconds;
    }
    DrawStatusText();
    c_.DXDraw.Flip();
}

// Every test runs, so several commands can act in one frame. The first four act
// for as long as their key is held, the switches once per press.
void Game::RunCommands() {
    const TDXInput& input = c_.DXInput;
    if (input.Held(InputButton(1))) {
        c_.Window.DoNew();
    }
    if (input.Held(InputButton(2))) {
        StartLocalMatch(false);
    }
    if (input.Held(InputButton(3))) {
        StartLocalMatch(true);
    }
    if (input.Held(InputButton(4))) {
        DoAbort();
    }
    if (input.NewlyPressed(InputButton(5))) {
        TDXWaveList& waves = c_.DXWaveList;
        waves.DXSound = waves.DXSound ? nullptr : &c_.DXSound1;
    }
    if (input.NewlyPressed(InputButton(6)) && MusicReady) {
        if (!c_.Music.IsActive()) {
            c_.Music.Play();
        } else {
            c_.Music.Stop();
        }
    }
}

Game::TextOrigin Game::StatusTextOrigin(int surfaceWidth, int surfaceHeight, int length) {
    // Integer division truncates toward zero, so a text wider than the surface
    // starts at a negative x and is clipped at both edges.
    return {(surfaceWidth - 23 * length) / 2, (surfaceHeight - 22) / 2};
}

void Game::DrawStatusText() {
    QImage& surface = c_.DXDraw.Surface();
    const TextOrigin origin =
        StatusTextOrigin(surface.width(), surface.height(), static_cast<int>(StatusText.size()));
    std::string upper = StatusText;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; });
    c_.DXPowerFont1.TextOut(surface, origin.X, origin.Y, upper);
}

} // namespace zabblo
