#include "game/game.h"
#include "platform/core/clock_and_random.h"
#include "platform/core/input_component.h"
#include "platform/core/play_display.h"

#include <algorithm>

namespace zabblo {

namespace {

constexpr double kComputerStep = 3.0;
constexpr double kVelocityLimit = 6.0;
constexpr int kFastestSpeed = 3;
constexpr int kSlowestSpeed = 2;

// Which input component steers a local paddle.
TDXInput& InputFor(const TPlayerSprite& self, Game& game) {
    const GameComponents& c = game.Components();
    if (game.Player1->Controller == ckLocal && game.Player2->Controller == ckLocal) {
        return self.IsLeft ? c.DXInput2 : c.DXInput;
    }
    return self.IsLeft || game.Player1->Controller == ckRemote ? c.DXInput : c.DXInput2;
}

// The vertical deflection a hit gives: 3 near the paddle's ends, then 2, 1 and 0
// in the middle; -1 where the ball's midpoint lies in no zone.
int DeflectionZone(double paddleY, int paddleHeight, double ballMid) {
    const int seg = paddleHeight / 8;
    for (int i = 1; i <= 4; ++i) {
        if (paddleY + paddleHeight - seg * i <= ballMid || paddleY + seg * i >= ballMid) {
            return 4 - i;
        }
    }
    return -1;
}

} // namespace

void TPlayerSprite::DoMove(int moveCount) {
    Game& game = game_;
    if (game.PlayHeld()) {
        return;
    }
    if (Controller != ckRemote) {
        TDXInput& input = InputFor(*this, game);
        double newY = Y;
        if (Controller == ckComputer) {
            // The paddle's middle is aimed at the ball's top edge.
            const double target = game.Ball->Y - Height / 2;
            newY = target > Y ? Y + kComputerStep : Y - kComputerStep;
        } else if (input.JoystickX() != 0 || input.JoystickY() != 0) {
            // A deflected stick overrides the keys, even when pushed only sideways.
            newY = Y + moveCount * (input.JoystickY() / 1000.0);
        } else {
            if (input.Held(TDXInputState::isUp)) {
                newY = Y - 1.0 - 0.3 * moveCount;
            }
            if (input.Held(TDXInputState::isDown)) {
                newY = Y + 2.0 + 0.3 * moveCount;
            }
        }
        // A step that would leave the range is dropped, not shortened.
        if (newY > 0 && newY < game.Components().DXDraw.SurfaceHeight() - Height) {
            Y = newY;
        }
    }
    Collision();
}

void TPlayerSprite::DoCollision(TSprite& other, bool& done) {
    Game& game = game_;
    // On a network client the host deflects the ball.
    if (game.Player1->Controller != ckLocal || &other != game.Ball) {
        return;
    }
    game.PlaySound("bang");
    game.Components().DXInput.StartEffect("eff1");

    const double ballMid = game.Ball->Y + game.Ball->Height / 2;
    const int v = DeflectionZone(Y, Height, ballMid);
    if (v >= 0) {
        game.BallDY = game.BallDY < 0 ? -v : v;
        if (v == 0) {
            game.BallSpeed = std::max(game.BallSpeed - 1, kSlowestSpeed);
        }
        if (v >= 3) {
            game.BallSpeed = std::min(game.BallSpeed + 1, kFastestSpeed);
        }
    }

    // The ball always leaves the left paddle to the right and the right paddle to
    // the left, even when it touched the paddle from behind.
    game.BallDX = -game.BallDX;
    if ((game.BallDX < 0 && IsLeft) || (game.BallDX > 0 && !IsLeft)) {
        game.BallDX = -game.BallDX;
    }

    RandomSource& random = game.Components().Random;
    if (random.Random(3) == 1) {
        game.BallDX += game.BallDX >= 0 ? 1.0 : -1.0;
        game.BallDX = std::clamp(game.BallDX, -kVelocityLimit, kVelocityLimit);
    }
    if (random.Random(3) == 1 || game.BallDY == 0) {
        game.BallDY += random.Random(3) - 1;
        game.BallDY = std::clamp(game.BallDY, -kVelocityLimit, kVelocityLimit);
    }
    done = true;
}

} // namespace zabblo
