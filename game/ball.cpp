#include "game/game.h"
#include "platform/core/play_display.h"

namespace zabblo {

void TBallSprite::DoMove(int moveCount) {
    (void)moveCount; // The ball's step is per frame, not per millisecond.
    Game& game = game_;
    if (game.PlayHeld()) {
        return;
    }
    // On a network client the ball's position arrives from the host.
    if (game.Player1->Controller == ckRemote) {
        return;
    }
    PlayDisplay& display = game.Components().DXDraw;
    const double nx = X + game.BallSpeed * game.BallDX;
    const double ny = Y + game.BallSpeed * game.BallDY;

    if (nx + Width > display.SurfaceWidth()) {
        game.BallDX = -game.BallDX;
        game.ScorePoint(game.Player1->Score);
        return;
    }
    if (nx < 0) {
        game.BallDX = -game.BallDX;
        game.ScorePoint(game.Player2->Score);
        return;
    }
    X = nx;

    // A step that would cross the top or bottom edge is not taken: the ball turns
    // where it is, so it may rest exactly against an edge.
    if (ny + Height > display.SurfaceHeight() || ny < 0) {
        game.BallDY = -game.BallDY;
        game.PlaySound("bang");
    } else {
        Y = ny;
    }
}

} // namespace zabblo
