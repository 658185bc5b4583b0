/*
 * Checks how a match ends through ScorePoint and DoAbort. It covers the rule of fifteen points
 * with a lead of two, and the result name and sound chosen from the controllers. It also covers
 * aborting from the title, the hold and play, and that the result text stays until the next match.
 * Each case starts its own match with StartLocalMatch before scoring, so earlier cases leave no
 * state behind.
 */
#include "game_fixture.h"

namespace zabblo::testing {
namespace {

class MatchEnd : public GameFixture {
protected:
    // Plays one point for a side from a given score.
    void PointFrom(int left, int right, bool leftScores) {
        game.Player1->Score = left;
        game.Player2->Score = right;
        // The scoring side is chosen by which player's score is passed.
        game.ScorePoint(leftScores ? game.Player1->Score : game.Player2->Score);
    }
    std::string LastSound() const { return sound.Played.back(); }
};

TEST_F(MatchEnd, WinNeedsFifteenPointsAndALeadOfTwo) {
    struct Case {
        int Left;
        int Right;
        bool LeftScores;
        bool Ends;
        const char* Text;
    };
    // After the point, 15 to 14 is a lead of one and play goes on, while 16 to 14 ends. The right
    // side scoring from 12 to 14 wins with 15.
    const Case cases[] = {
        {14, 14, true, false, "15  14"},
        {15, 14, true, true, "You won with 16 to 14"},
        {14, 14, false, false, "14  15"},
        {15, 15, true, false, "16  15"},
        {16, 15, true, true, "You won with 17 to 15"},
        {21, 22, false, true, "Computer won with 21 to 23"},
        {12, 14, false, true, "Computer won with 12 to 15"},
        {14, 0, true, true, "You won with 15 to 0"},
    };
    for (const Case& c : cases) {
        game.StartLocalMatch(false);
        PointFrom(c.Left, c.Right, c.LeftScores);
        EXPECT_EQ(game.StatusText, c.Text);
        EXPECT_EQ(game.MatchStopped, c.Ends) << c.Text;
        EXPECT_EQ(game.MatchRunning, !c.Ends) << c.Text;
        // A new round is pending whether or not the match ended.
        EXPECT_TRUE(game.RoundPending);
        if (c.Ends) {
            // Scores are cleared once the match ends; the final score survives only in the status
            // text.
            EXPECT_EQ(game.Player1->Score, 0);
            EXPECT_EQ(game.Player2->Score, 0);
        }
    }
}

TEST_F(MatchEnd, ResultNamesAndSoundsFollowTheControllers) {
    struct Case {
        bool SecondPlayerLocal;
        bool LeftWins;
        const char* Name;
        const char* Sound;
    };
    const Case cases[] = {
        {false, true, "You", "won"},
        {false, false, "Computer", "lose"},
        {true, true, "Player 1", "won"},
        {true, false, "Player 2", "won"},
    };
    for (const Case& c : cases) {
        game.StartLocalMatch(c.SecondPlayerLocal);
        PointFrom(c.LeftWins ? 14 : 3, c.LeftWins ? 3 : 14, c.LeftWins);
        // Reads the text before " won with " as the winner's name.
        EXPECT_EQ(game.StatusText.substr(0, game.StatusText.find(" won with ")), c.Name);
        // In a two-player match either winner gets "won"; against the computer, a computer win
        // plays "lose".
        EXPECT_EQ(LastSound(), c.Sound);
    }
}

TEST_F(MatchEnd, ScorePointOutsideAMatchChangesNothing) {
    game.Player1->Score = 5;
    // No match is running, so the point is ignored and the title stays.
    game.ScorePoint(game.Player1->Score);
    EXPECT_EQ(game.Player1->Score, 5);
    EXPECT_EQ(game.StatusText, texts::kTitle);
    EXPECT_FALSE(game.RoundPending);
}

TEST_F(MatchEnd, AbortBeforeDuringHoldAndDuringPlay) {
    // Aborts from the title screen, from inside the hold, and from play with a nonzero score.
    const std::function<void()> situations[] = {
        [] {},
        [this] {
            game.StartLocalMatch(false);
            Frame();
        },
        [this] {
            game.StartLocalMatch(false);
            PassHold();
            game.Player1->Score = 4;
            Frame();
        },
    };
    for (const auto& situation : situations) {
        situation();
        // Cleared so that only the abort's own sound is counted.
        sound.Played.clear();
        game.DoAbort();
        EXPECT_EQ(game.StatusText, texts::kAbortedByUser);
        EXPECT_EQ(sound.Played, std::vector<std::string>{"lose"});
        EXPECT_FALSE(game.MatchRunning);
        EXPECT_TRUE(game.MatchStopped);
        EXPECT_EQ(game.Player1->Score, 0);
        EXPECT_EQ(game.Player2->Score, 0);
        // The frame after an abort draws no sprites.
        Frame();
        EXPECT_FALSE(LastFrameShowedSprites());
    }
}

TEST_F(MatchEnd, TheResultStaysUntilTheNextMatch) {
    game.StartLocalMatch(false);
    PointFrom(14, 2, true);
    // The result text is still shown 600 frames later, and no play frame has started.
    Frames(600);
    EXPECT_EQ(game.StatusText, "You won with 15 to 2");
    EXPECT_FALSE(LastFrameShowedSprites());
}

} // namespace
} // namespace zabblo::testing
