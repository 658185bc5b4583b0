/*
 * Applies a match's rules: starting it with chosen controllers, counting points, naming the
 * winner, and ending or aborting it. StartMatch zeroes the scores and sets RoundPending so the
 * frame tick holds play before the first serve. ScorePoint adds a point, sends the scores when the
 * right paddle is remote, and then either ends the match or re-centres the ball for the next
 * round. EndMatch writes the result text, picks the sound and clears MatchRunning. Every method
 * here uses the sprites that SetUpPlayfield creates.
 */
#include "game/game.h"
#include "game/texts.h"
#include "platform/core/play_display.h"

namespace zabblo {

namespace {

constexpr int kWinningScore = 15;
constexpr int kWinningLead = 2;

// A win needs at least 15 points and a lead of at least 2: 15 to 13 wins, 15 to 14 does not, and
// 16 to 14 then does.
bool HasWon(int own, int other) {
    return own >= kWinningScore && other <= own - kWinningLead;
}

} // namespace

void Game::StartLocalMatch(bool secondPlayerLocal) {
    StartMatch(ckLocal, secondPlayerLocal ? ckLocal : ckComputer, texts::kTitle);
}

void Game::StartMatch(TControllerKind left, TControllerKind right, const std::string& caption) {
    if (!HasPlayfield()) {
        return;
    }
    Player1->Score = 0;
    Player2->Score = 0;
    Player1->Controller = left;
    Player2->Controller = right;
    c_.Window.SetCaption(caption);
    StatusText = texts::kGetReady;
    RoundPending = true;
    c_.Window.FocusPlayDisplay();
    // The control's size, not the surface's: a match starts from (345, 169).
    Ball->X = c_.DXDraw.ControlWidth() / 2;
    Ball->Y = c_.DXDraw.ControlHeight() / 2;
    Connecting = false;
    MatchStopped = false;
    MatchRunning = true;
}

void Game::ScorePoint(int& score) {
    if (!MatchRunning) {
        return;
    }
    ++score;
    if (Player2->Controller == ckRemote && Network) {
        Network->SendScores(Player1->Score, Player2->Score);
    }
    if (HasWon(Player1->Score, Player2->Score)) {
        EndMatch(1);
        return;
    }
    if (HasWon(Player2->Score, Player1->Score)) {
        EndMatch(2);
        return;
    }
    // Only the signs of the direction factors carry into the next round, so a BallDX of -4.0
    // restarts at -1.0 and a BallDY of exactly 0 becomes +1.0.
    BallDX = BallDX >= 0 ? 1.0 : -1.0;
    BallDY = BallDY >= 0 ? 1.0 : -1.0;
    BallSpeed = 2;
    RoundPending = true;
    StatusText = std::to_string(Player1->Score) + "  " + std::to_string(Player2->Score);
    // The restart point is half the surface's size, while StartMatch centres the ball on the
    // control's size.
    Ball->Y = c_.DXDraw.SurfaceHeight() / 2;
    Ball->X = c_.DXDraw.SurfaceWidth() / 2;
}

std::string Game::WinnerName(int outcome) {
    const bool leftWon = outcome == 1;
    const TControllerKind left = Player1->Controller;
    const TControllerKind right = Player2->Controller;
    // The name depends on both controllers. Pairings with a remote paddle need Network, and any
    // other pairing, such as two computers, gives an empty name.
    if (left == ckLocal && right == ckComputer) {
        return leftWon ? "You" : "Computer";
    }
    if (left == ckLocal && right == ckLocal) {
        return leftWon ? "Player 1" : "Player 2";
    }
    if (!Network) {
        return {};
    }
    if (left == ckLocal && right == ckRemote) {
        return leftWon ? Network->LocalPlayerName() : Network->PlayerName(1);
    }
    if (left == ckRemote && right == ckLocal) {
        return leftWon ? Network->PlayerName(1) : Network->PlayerName(0);
    }
    return {};
}

void Game::EndMatch(int outcome) {
    if (!HasPlayfield()) {
        return;
    }
    // An abort (outcome 0) always plays "lose", and so does a win by a paddle that is not local.
    const char* sound = "lose";
    if (outcome == 0) {
        StatusText = texts::kAbortedByUser;
    } else {
        StatusText = WinnerName(outcome) + " won with " + std::to_string(Player1->Score) + " to " +
                     std::to_string(Player2->Score);
        const TPlayerSprite& winner = outcome == 1 ? *Player1 : *Player2;
        if (winner.Controller == ckLocal) {
            sound = "won";
        }
    }
    // Scores are zeroed only after the result text has used them. RoundPending makes the next
    // frame renew the hold.
    RoundPending = true;
    Player1->Score = 0;
    Player2->Score = 0;
    MatchRunning = false;
    MatchStopped = true;
    PlaySound(sound);
}

void Game::DoAbort() {
    if (!HasPlayfield()) {
        return;
    }
    // A remote left paddle sends an abort, and a remote right paddle clears the players; without
    // Network neither happens.
    if (Network) {
        if (Player1->Controller == ckRemote) {
            Network->SendAbort();
        } else if (Player2->Controller == ckRemote) {
            Network->ClearPlayers();
        }
    }
    EndMatch(0);
    MatchRunning = false;
}

} // namespace zabblo
