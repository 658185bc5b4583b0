#include "game_fixture.h"

#include <random>

namespace zabblo::testing {
namespace {

using enum TDXInputState;

class Paddles : public GameFixture {
protected:
    void SetUp() override {
        game.StartLocalMatch(false);
        PassHold();
        // Park the ball where no paddle reaches it.
        game.Ball->X = 340;
        game.Ball->Y = 170;
        game.BallDX = 0;
        game.BallDY = 0;
        sound.Played.clear();
    }
};

TEST_F(Paddles, ComputerChasesTheBallByThreePixels) {
    struct Case {
        double BallY;
        double PaddleY;
        double Expected;
    };
    const Case cases[] = {
        {170, 100, 103},                      // target 117 below: down
        {170, 150, 147},                      // target above: up
        {170, 116.5, 119.5}, {170, 117, 114}, // target equal: up, then jitters around it
        {0, 3.5, 0.5},       {0, 2.5, 2.5},   // would leave the range at the top: dropped
        {340, 241, 241},                      // would reach 244 > 243: dropped
    };
    for (const Case& c : cases) {
        game.Ball->Y = c.BallY;
        game.Player2->Y = c.PaddleY;
        Frame();
        EXPECT_DOUBLE_EQ(game.Player2->Y, c.Expected) << c.PaddleY;
    }
}

TEST_F(Paddles, KeysMoveTheLocalPaddleByTheLag) {
    struct Case {
        bool Up;
        bool Down;
        int Lag;
        double Start;
        double Expected;
    };
    const Case cases[] = {
        {true, false, 16, 100, 94.2},  // 1.0 + 0.3 x 16
        {false, true, 16, 100, 106.8}, // 2.0 + 0.3 x 16
        {true, true, 10, 100, 105},    // both held: down
        {true, false, 16, 2, 2},       // step dropped, not shortened
        {false, true, 16, 237, 237},   // 243.8 would leave the range
        {false, true, 16, 236.1, 242.9}, {false, false, 16, 100, 100},
    };
    for (const Case& c : cases) {
        game.Player1->Y = c.Start;
        primary.Reading = {};
        if (c.Up) {
            primary.Hold(isUp);
        }
        if (c.Down) {
            primary.Hold(isDown);
        }
        Frame(c.Lag);
        EXPECT_NEAR(game.Player1->Y, c.Expected, 1e-9) << c.Start;
    }
}

TEST_F(Paddles, JoystickOverridesTheKeys) {
    struct Case {
        int X;
        int Y;
        double Expected;
    };
    for (const auto& [x, y, expected] :
         {Case{0, 300, 103}, Case{0, -150, 98.5}, Case{200, 0, 100}, Case{0, 0, 94.2 + 0}}) {
        game.Player1->Y = 100;
        primary.Reading = {};
        primary.Hold(isUp);
        primary.Reading.JoystickX = x;
        primary.Reading.JoystickY = y;
        Frame(x == 0 && y == 0 ? 16 : 10);
        EXPECT_NEAR(game.Player1->Y, expected, 1e-9) << x << "," << y;
    }
}

TEST_F(Paddles, EachPaddleFollowsItsInputComponent) {
    // Two players at one keyboard: the second component steers the left paddle.
    game.StartLocalMatch(true);
    PassHold();
    game.Ball->X = 340;
    game.Player1->Y = game.Player2->Y = 100;
    secondary.Hold(isUp);
    primary.Hold(isDown);
    Frame(10);
    EXPECT_DOUBLE_EQ(game.Player1->Y, 96);
    EXPECT_DOUBLE_EQ(game.Player2->Y, 105);

    // A network client steers the right paddle with the primary component and
    // leaves the remote left paddle alone.
    game.Player1->Controller = ckRemote;
    game.Player2->Controller = ckLocal;
    Frame(10);
    EXPECT_DOUBLE_EQ(game.Player1->Y, 96);
    EXPECT_DOUBLE_EQ(game.Player2->Y, 110);
}

// The paddle at Y 100 (height 107, eighths of 13) is hit by a ball whose
// midpoint lies at `mid`.
class Deflection : public Paddles {
protected:
    void HitLeftPaddle(double mid, double dx, double dy, int speed) {
        game.Player1->Y = 100;
        game.Player1->X = 50;
        game.Ball->X = 55;
        game.Ball->Y = mid - 6;
        game.BallDX = dx;
        game.BallDY = dy;
        game.BallSpeed = speed;
        game.Player1->Collision();
    }
};

TEST_F(Deflection, ZonesSetTheVerticalMagnitudeAndSpeed) {
    struct Case {
        double Mid;
        double DY;
        int Speed;
        double ExpectedDY;
        int ExpectedSpeed;
    };
    // random 0, 0: no random change, except that a vertical 0 draws r3 = 0 (-1).
    const Case cases[] = {
        {95, 2, 2, 3, 3},                         // above the top end: zone 1
        {100, -2, 3, -3, 3},                      // level with the top end
        {113, 1, 2, 3, 3},                        // zone 1 edge
        {113.5, 1, 3, 2, 3},                      // zone 2: speed unchanged
        {126, -5, 2, -2, 2},   {139, 1, 2, 1, 2}, // zone 3
        {152, 4, 3, -1, 2},                       // zone 4: magnitude 0, slower; then 0 gets r3 - 1
        {152.5, 4, 3, 4, 3},                      // no zone: vertical velocity and speed stay
        {154.5, -4, 2, -4, 2}, {155, 4, 2, -1, 2},  // zone 4 from the bottom end
        {168, 1, 2, 1, 2},     {194, -1, 2, -3, 3}, // zone 1 at the bottom end
        {210, 1, 2, 3, 3},                          // beyond the bottom end
    };
    for (const Case& c : cases) {
        random.Next = {0, 0, 0};
        HitLeftPaddle(c.Mid, -2, c.DY, c.Speed);
        EXPECT_DOUBLE_EQ(game.BallDY, c.ExpectedDY) << c.Mid;
        EXPECT_EQ(game.BallSpeed, c.ExpectedSpeed) << c.Mid;
        EXPECT_DOUBLE_EQ(game.BallDX, 2) << c.Mid;
    }
}

TEST_F(Deflection, DirectionIsForcedAwayFromThePaddle) {
    struct Case {
        bool Left;
        double DX;
        double Expected;
    };
    for (const auto& [left, dx, expected] :
         {Case{true, -3, 3}, Case{true, 3, 3}, Case{false, 2, -2}, Case{false, -2, -2}}) {
        random.Next = {0, 0};
        game.BallDX = dx;
        game.BallDY = 1;
        TPlayerSprite& paddle = left ? *game.Player1 : *game.Player2;
        paddle.Y = 100;
        game.Ball->X = paddle.X + 3;
        game.Ball->Y = 140;
        paddle.Collision();
        EXPECT_DOUBLE_EQ(game.BallDX, expected) << left << dx;
    }
}

TEST_F(Deflection, RandomChangesDrawInOrderAndStayWithinSix) {
    struct Case {
        std::deque<int> Draws;
        double DX;
        double DY;
        double ExpectedDX;
        double ExpectedDY;
        size_t DrawsTaken;
    };
    // The ball meets zone 3 (magnitude 1) of the left paddle.
    const Case cases[] = {
        {{0, 0}, -2, 1, 2, 1, 2},    // no change; r3 not drawn
        {{1, 0}, -2, 1, 3, 1, 2},    // r1 = 1: horizontal magnitude + 1
        {{1, 0}, -6, 1, 6, 1, 2},    // limited to 6
        {{0, 1, 2}, -2, 1, 2, 2, 3}, // r2 = 1: r3 - 1 added
        {{0, 1, 0}, -2, -1, 2, -2, 3}, {{2, 1, 1}, -2, 1, 2, 1, 3}, // r3 = 1 adds nothing
    };
    for (const Case& c : cases) {
        random.Next = c.Draws;
        random.Ranges.clear();
        HitLeftPaddle(139, c.DX, c.DY, 2);
        EXPECT_DOUBLE_EQ(game.BallDX, c.ExpectedDX);
        EXPECT_DOUBLE_EQ(game.BallDY, c.ExpectedDY);
        EXPECT_EQ(random.Ranges.size(), c.DrawsTaken);
        EXPECT_EQ(random.Ranges, std::vector<int>(c.DrawsTaken, 3));
    }
    // Zone 4 sets the vertical factor to 0; r2 = 1 then draws r3 = 2, adding 1.
    random.Next = {0, 1, 2};
    HitLeftPaddle(152, -2, 6, 2);
    EXPECT_DOUBLE_EQ(game.BallDY, 1);
    // In no zone the factor stays 6, and the random step cannot take it past 6.
    random.Next = {0, 1, 2};
    HitLeftPaddle(153, -2, 6, 2);
    EXPECT_DOUBLE_EQ(game.BallDY, 6);
}

TEST_F(Deflection, AHitSoundsAndJoltsTheFirstController) {
    random.Next = {0, 0};
    HitLeftPaddle(139, -2, 1, 2);
    EXPECT_EQ(sound.Played, std::vector<std::string>{"bang"});
    EXPECT_EQ(primary.Effects, std::vector<std::string>{"eff1"});
    game.Player2->Y = 100;
    game.Ball->X = game.Player2->X + 1;
    game.Player2->Collision();
    EXPECT_EQ(primary.Effects.size(), 2u);
    EXPECT_TRUE(secondary.Effects.empty());
}

TEST_F(Deflection, NetworkClientResolvesNoHits) {
    game.Player1->Controller = ckRemote;
    HitLeftPaddle(139, -2, 1, 2);
    EXPECT_DOUBLE_EQ(game.BallDX, -2);
    EXPECT_TRUE(sound.Played.empty());
    EXPECT_TRUE(random.Ranges.empty());
}

TEST_F(Deflection, TouchingEdgesAreNoHit) {
    game.Player1->Y = 100;
    game.Ball->X = 62; // the paddle covers x 50 to 61
    game.Ball->Y = 140;
    game.Player1->Collision();
    EXPECT_TRUE(sound.Played.empty());
    game.Ball->X = 61.9; // cut to 61: overlaps
    game.Player1->Collision();
    EXPECT_EQ(sound.Played.size(), 1u);
}

// A deterministic generator for replays.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    int Random(int range) override {
        return std::uniform_int_distribution<int>(0, range - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

struct ReplayResult {
    std::string Text;
    int Frames;
    double Checksum;
};

ReplayResult ReplayMatch(unsigned seed) {
    SeededRandom random(seed);
    MatchRig rig(&random);
    ScriptedDevice& primary = rig.primary;
    Game& game = rig.game;
    game.StartLocalMatch(false);
    ReplayResult result{{}, 0, 0};
    // The left player holds Up for a second now and then; the computer plays right.
    while (!game.MatchStopped && result.Frames < 2'000'000) {
        if (result.Frames % 300 < 60) {
            primary.Hold(TDXInputState::isUp);
        } else {
            primary.Release(TDXInputState::isUp);
        }
        rig.Frame();
        ++result.Frames;
        result.Checksum += game.Ball->X * 3 + game.Ball->Y + game.Player1->Y + game.Player2->Y;
    }
    result.Text = game.StatusText;
    return result;
}

TEST(WholeMatch, ReplaysFrameByFrameToTheSameResult) {
    const ReplayResult first = ReplayMatch(1234);
    const ReplayResult second = ReplayMatch(1234);
    EXPECT_EQ(first.Text, second.Text);
    EXPECT_EQ(first.Frames, second.Frames);
    EXPECT_DOUBLE_EQ(first.Checksum, second.Checksum);
    // It ended with a result by the win rule.
    int left = -1;
    int right = -1;
    const auto at = first.Text.find(" won with ");
    ASSERT_NE(at, std::string::npos) << first.Text;
    ASSERT_EQ(std::sscanf(first.Text.c_str() + at, " won with %d to %d", &left, &right), 2);
    EXPECT_GE(std::max(left, right), 15);
    EXPECT_GE(std::abs(left - right), 2);
    EXPECT_EQ(first.Text.substr(0, at), left > right ? "You" : "Computer");
}

} // namespace
} // namespace zabblo::testing
