#include "game_fixture.h"

namespace zabblo::testing {
namespace {

// The ball in play, one frame at a time. The paddles are moved out of the way
// so that only the walls and the edges act.
class BallMove : public GameFixture {
protected:
    void SetUp() override {
        game.StartLocalMatch(false);
        PassHold();
        sound.Played.clear();
    }
    void PlaceBall(double x, double y, double dx, double dy, int speed = 2) {
        game.Ball->X = x;
        game.Ball->Y = y;
        game.BallDX = dx;
        game.BallDY = dy;
        game.BallSpeed = speed;
    }
    int Bangs() const {
        return static_cast<int>(std::count(sound.Played.begin(), sound.Played.end(), "bang"));
    }
};

TEST_F(BallMove, MovesBySpeedTimesDirectionPerFrame) {
    PlaceBall(200, 100, 1.5, -2, 3);
    Frame(40); // the ball's step does not depend on the lag
    EXPECT_DOUBLE_EQ(game.Ball->X, 204.5);
    EXPECT_DOUBLE_EQ(game.Ball->Y, 94);
}

TEST_F(BallMove, TurnsAtTheTopAndBottomWithoutCrossingThem) {
    struct Case {
        double Y;
        double DY;
        double ExpectedY;
        double ExpectedDY;
        int ExpectedBangs;
    };
    const Case cases[] = {
        {336, 1, 338, 1, 0},  // lands exactly against the bottom: stays in play
        {337, 1, 337, -1, 1}, // one pixel further would cross: turns where it is
        {2, -1, 0, -1, 0},    // lands exactly against the top
        {1, -1, 1, 1, 1},     // would cross the top
    };
    for (const Case& c : cases) {
        sound.Played.clear();
        PlaceBall(200, c.Y, 1, c.DY);
        Frame();
        EXPECT_DOUBLE_EQ(game.Ball->Y, c.ExpectedY) << c.Y;
        EXPECT_DOUBLE_EQ(game.BallDY, c.ExpectedDY) << c.Y;
        EXPECT_EQ(Bangs(), c.ExpectedBangs) << c.Y;
        // The horizontal step is still taken.
        EXPECT_DOUBLE_EQ(game.Ball->X, 202) << c.Y;
    }
}

TEST_F(BallMove, LeavingAtAnEdgeScoresForTheOtherSide) {
    struct Case {
        double X;
        double DX;
        int Left;
        int Right;
    };
    const Case cases[] = {
        {686, 1, 0, 0}, // right edge lands exactly on the surface's edge: in play
        {687, 1, 1, 0}, // one pixel further: the left side scores
        {2, -1, 0, 0},  // lands exactly on x = 0: in play
        {1, -1, 0, 1},  // the right side scores
    };
    for (const Case& c : cases) {
        game.StartLocalMatch(false);
        PassHold();
        PlaceBall(c.X, 200, c.DX, 1);
        Frame();
        EXPECT_EQ(game.Player1->Score, c.Left) << c.X;
        EXPECT_EQ(game.Player2->Score, c.Right) << c.X;
        if (c.Left + c.Right == 0) {
            EXPECT_DOUBLE_EQ(game.Ball->X, c.X + 2 * c.DX);
            continue;
        }
        // Re-centred on the surface, turned toward the side that scored, held.
        EXPECT_DOUBLE_EQ(game.Ball->X, 350);
        EXPECT_DOUBLE_EQ(game.Ball->Y, 175);
        EXPECT_DOUBLE_EQ(game.BallDX, -c.DX);
        EXPECT_TRUE(game.PlayHeld());
        EXPECT_EQ(game.StatusText, std::to_string(c.Left) + "  " + std::to_string(c.Right));
    }
}

TEST_F(BallMove, APointResetsTheVelocityMagnitude) {
    PlaceBall(690, 200, 5, -4, 3);
    Frame();
    EXPECT_DOUBLE_EQ(game.BallDX, -1);
    EXPECT_DOUBLE_EQ(game.BallDY, -1);
    EXPECT_EQ(game.BallSpeed, 2);
    // After the hold the ball leaves toward the side that scored.
    PassHold();
    Frame();
    EXPECT_DOUBLE_EQ(game.Ball->X, 348);
    EXPECT_DOUBLE_EQ(game.Ball->Y, 173);
}

TEST_F(BallMove, NetworkClientNeverMovesTheBall) {
    game.Player1->Controller = ckRemote;
    game.Player2->Controller = ckLocal;
    PlaceBall(690, 337, 1, 1);
    Frame();
    EXPECT_DOUBLE_EQ(game.Ball->X, 690);
    EXPECT_EQ(game.Player1->Score, 0);
    EXPECT_EQ(Bangs(), 0);
}

} // namespace
} // namespace zabblo::testing
