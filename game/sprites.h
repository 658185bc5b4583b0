#pragma once

#include "game/controller_kind.h"
#include "platform/core/sprite_engine.h"

namespace zabblo {

class Game;

// A paddle. It moves only vertically: by keys or joystick for a local player, by
// chasing the ball for the computer, and by network messages for a remote player.
class TPlayerSprite : public TImageSprite {
public:
    TPlayerSprite(TDXSpriteEngine& engine, Game& game) : TImageSprite(engine), game_(game) {}

    int Score = 0;
    TControllerKind Controller = ckComputer;
    bool IsLeft = false;

protected:
    void DoMove(int moveCount) override;
    void DoCollision(TSprite& other, bool& done) override;

private:
    Game& game_;
};

// The ball. Its velocity lives with the match state (BallDX, BallDY, BallSpeed).
class TBallSprite : public TImageSprite {
public:
    TBallSprite(TDXSpriteEngine& engine, Game& game) : TImageSprite(engine), game_(game) {}

protected:
    void DoMove(int moveCount) override;

private:
    Game& game_;
};

} // namespace zabblo
