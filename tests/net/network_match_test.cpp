// Two copies of the match in one process, joined by an in-memory network game:
// the roles, the positions and scores that flow, and how a match ends.
#include "net/net_message.h"
#include "net/network_match.h"
#include "tests/support/match_rig.h"

#include <deque>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zabblo::testing {
namespace {

// One end of a network game held in memory. Blocks sent by one end wait in the
// other end's inbox until the test delivers them.
class LinkedComponent : public NetworkComponent {
public:
    // The names that PlayerCount and PlayerName report; tests assign it directly to make a peer
    // join or leave, and ClearPlayers empties it.
    std::vector<std::string> Players;
    bool Host = false;
    // When not empty, Open throws a runtime_error with this text, which lets a test make opening
    // fail with a chosen message.
    std::string FailWith;
    // The other end of the link; null means sent blocks are only recorded in Sent.
    LinkedComponent* Peer = nullptr;
    // Blocks from the peer, oldest first, held until Side::Deliver hands them to the match.
    std::deque<std::string> Inbox;
    // Every block this end sent, in order, kept after delivery so SentTexts can read them back.
    std::vector<std::string> Sent;
    int Opens = 0;

    void Open() override {
        // Counted before the throw, so Opens also includes failed opens.
        ++Opens;
        if (!FailWith.empty()) {
            throw std::runtime_error(FailWith);
        }
    }
    bool IsHost() const override { return Host; }
    int PlayerCount() const override { return static_cast<int>(Players.size()); }
    std::string PlayerName(int index) const override { return Players.at(index); }
    // Chosen by role alone, not read from Players.
    std::string LocalPlayerName() const override { return Host ? "Alice" : "Bob"; }
    void ClearPlayers() override { Players.clear(); }
    int MaxPlayers() const override { return 2; }
    // Records the block and queues it for the peer without delivering it, so the test decides when
    // the other match sees it.
    void Send(const std::string& block) override {
        Sent.push_back(block);
        if (Peer) {
            Peer->Inbox.push_back(block);
        }
    }
};

class ScriptedWindow : public NetworkWindow {
public:
    std::vector<std::string> Messages;
    std::function<bool()> OnWait = [] { return true; };
    // Incremented before OnWait runs, so inside OnWait it holds the number of the current turn,
    // starting at 1.
    int Turns = 0;
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    bool WaitTurn() override {
        ++Turns;
        return OnWait();
    }
};

// One copy of the match on its own rig, with its own component and window; the constructor
// registers the match as the game's network handler.
struct Side : MatchRig {
    LinkedComponent component;
    ScriptedWindow netWindow;
    // Declared after component and netWindow, so both already exist when the match is built from
    // them.
    NetworkMatch match{game, component, netWindow};
    Side() { game.Network = &match; }

    // Hands every waiting block to the match, as the component's events would.
    void Deliver() {
        // Drains the inbox completely; blocks the match sends while handling one go to the peer's
        // inbox, not this one, so the loop ends.
        while (!component.Inbox.empty()) {
            // Copied rather than referenced, because pop_front destroys the element.
            const std::string block = component.Inbox.front();
            component.Inbox.pop_front();
            match.DXPlay1Message(block.data(), block.size());
        }
    }
    // Encodes a block as the peer would and passes it straight to the match, skipping the inbox.
    void Receive(std::uint32_t type, const std::string& text) {
        const std::string block = net::EncodeNetMessage(type, text);
        match.DXPlay1Message(block.data(), block.size());
    }
    std::vector<std::string> SentTexts() const {
        std::vector<std::string> texts;
        for (const std::string& block : component.Sent) {
            // A block has 8 bytes ahead of its text and 4 after it: an empty text gives a 12-byte
            // block, and a 20-byte block carries 8 characters.
            texts.push_back(block.substr(8, block.size() - 12));
        }
        return texts;
    }
};

class NetworkMatchTest : public ::testing::Test {
protected:
    // Links the two components both ways; only the host's Host flag is set, so the client keeps
    // the client role.
    void SetUp() override {
        host.component.Host = true;
        host.component.Peer = &client.component;
        client.component.Peer = &host.component;
    }

    // Both sides open the game; the client joins during the host's wait.
    void Connect() {
        // The host starts alone so its open has to wait; its first wait turn adds Bob, which ends
        // the wait after one turn.
        host.component.Players = {"Alice"};
        host.netWindow.OnWait = [this] {
            host.component.Players = {"Alice", "Bob"};
            return true;
        };
        host.match.OpenNetworkMatch();
        // The client already sees both players, its own name first.
        client.component.Players = {"Bob", "Alice"};
        client.match.OpenNetworkMatch();
    }
    // One frame on each side, each followed by the delivery of what it sent.
    void Frame() {
        // Each side's frame is followed at once by delivery to the other, so within one Frame the
        // client reacts to the host's blocks and the host to the client's.
        host.Frame();
        client.Deliver();
        client.Frame();
        host.Deliver();
    }
    void PassHolds() {
        // Runs frames until neither side holds play or has a round pending; the cap of 400 stops
        // the loop if that state never clears.
        for (int i = 0; i < 400 && (host.game.PlayHeld() || client.game.PlayHeld() ||
                                    host.game.RoundPending || client.game.RoundPending);
             ++i) {
            Frame();
        }
    }

    Side host;
    Side client;
};

TEST_F(NetworkMatchTest, OpeningWaitsForThePeerThenStartsWithTheRoles) {
    host.component.Players = {"Alice"};
    std::string shownDuringWait;
    host.netWindow.OnWait = [&] {
        shownDuringWait = host.game.StatusText;
        EXPECT_TRUE(host.game.Connecting);
        // Bob joins on the third turn, so the wait lasts exactly three turns, as checked below.
        if (host.netWindow.Turns == 3) {
            host.component.Players.push_back("Bob");
        }
        return true;
    };
    const int flips = host.display.Flips;
    host.match.OpenNetworkMatch();
    EXPECT_EQ(shownDuringWait, "Waiting for Player to join...");
    EXPECT_EQ(host.display.Flips, flips + 1); // the waiting text drawn once
    EXPECT_EQ(host.netWindow.Turns, 3);
    EXPECT_EQ(host.window.Caption, "Zabblo by Quillan of Quendolin HOST");
    EXPECT_EQ(host.game.Player1->Controller, ckLocal);
    EXPECT_EQ(host.game.Player2->Controller, ckRemote);
    EXPECT_EQ(host.game.StatusText, "Get Ready...");
    EXPECT_TRUE(host.game.MatchRunning);
    EXPECT_FALSE(host.game.Connecting);

    client.component.Players = {"Bob", "Alice"};
    client.match.OpenNetworkMatch();
    EXPECT_EQ(client.netWindow.Turns, 1); // at least one turn, then two players are there
    EXPECT_EQ(client.window.Caption, "Zabblo by Quillan of Quendolin CLIENT");
    EXPECT_EQ(client.game.Player1->Controller, ckRemote);
    EXPECT_EQ(client.game.Player2->Controller, ckLocal);
    EXPECT_DOUBLE_EQ(client.game.Ball->X, 345);
}

TEST_F(NetworkMatchTest, AFailedOpenShowsItsTextAndChangesNothing) {
    // Open throws this text; the match shows it in the window and leaves the game as it was.
    host.component.FailWith = "Operation aborted";
    // Set beforehand to show that a failed open does not reset the controllers.
    host.game.Player2->Controller = ckRemote;
    host.match.OpenNetworkMatch();
    EXPECT_EQ(host.netWindow.Messages, std::vector<std::string>{"Operation aborted"});
    EXPECT_EQ(host.game.StatusText, "Zabblo by Quillan of Quendolin");
    EXPECT_FALSE(host.game.Connecting);
    EXPECT_FALSE(host.game.MatchRunning);
    EXPECT_EQ(host.game.Player2->Controller, ckRemote);
}

TEST_F(NetworkMatchTest, AStopOrTheWindowClosingEndsTheWaitWithoutAMatch) {
    host.component.Players = {"Alice"};
    host.netWindow.OnWait = [this] {
        host.game.DoAbort(); // the ABORT hot spot during the wait
        return true;
    };
    host.match.OpenNetworkMatch();
    EXPECT_FALSE(host.game.Connecting);
    EXPECT_FALSE(host.game.MatchRunning);
    EXPECT_EQ(host.game.StatusText, "Aborted by User");

    client.component.Players = {"Bob"};
    // Returning false ends the wait on its first turn even though a second player never joins.
    client.netWindow.OnWait = [] { return false; };
    client.match.OpenNetworkMatch();
    EXPECT_EQ(client.netWindow.Turns, 1);
    EXPECT_FALSE(client.game.Connecting);
    EXPECT_FALSE(client.game.MatchRunning);
}

TEST_F(NetworkMatchTest, TheClientFollowsTheHostsBallAndTheHostTheClientsPaddle) {
    Connect();
    PassHolds();
    // Holding down on the client moves the client's paddle, Player2, whose position must then
    // reach the host.
    client.primary.Hold(TDXInputState::isDown);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_DOUBLE_EQ(client.game.Ball->X, host.game.Ball->X);
    EXPECT_DOUBLE_EQ(client.game.Ball->Y, host.game.Ball->Y);
    EXPECT_DOUBLE_EQ(client.game.Player1->Y, host.game.Player1->Y);
    // Numbers travel as texts of 15 significant digits.
    EXPECT_NEAR(host.game.Player2->Y, client.game.Player2->Y, 1e-9);
    EXPECT_GT(client.game.Player2->Y, 115);
    // The host sends three numbers per play frame while the ball moves.
    const std::string last = host.SentTexts().back();
    // Two semicolons mean three fields, paddle Y, ball X and ball Y, in the order the locale test
    // shows.
    EXPECT_EQ(std::count(last.begin(), last.end(), ';'), 2) << last;
}

TEST_F(NetworkMatchTest, PointsReachTheClientAndBothEndTheMatchAlike) {
    Connect();
    PassHolds();
    // Both sides start at 14, so the next point gives 15, which ends the match.
    host.game.Player1->Score = 14;
    client.game.Player1->Score = 14;
    host.game.Ball->X = 690; // leaves at the right: a point for the left side
    host.game.Ball->Y = 100;
    // The ball moves right, off the edge of the field.
    host.game.BallDX = 1;
    Frame();
    EXPECT_EQ(host.game.StatusText, "Alice won with 15 to 0");
    EXPECT_EQ(client.game.StatusText, "Alice won with 15 to 0");
    EXPECT_EQ(host.sound.Played.back(), "won");
    // The client's local player is the right side, so it hears the losing sound.
    EXPECT_EQ(client.sound.Played.back(), "lose");
    EXPECT_TRUE(client.game.MatchStopped);
}

TEST_F(NetworkMatchTest, ClientAbortEndsBothMatches) {
    Connect();
    PassHolds();
    client.game.DoAbort();
    // The host takes the client's abort first; the client's delivery afterwards shows whether
    // anything came back.
    host.Deliver();
    client.Deliver();
    EXPECT_EQ(host.game.StatusText, "Aborted by User");
    EXPECT_EQ(client.game.StatusText, "Aborted by User");
    // Handling the remote abort empties the host's player list.
    EXPECT_TRUE(host.component.Players.empty());
    // Nothing was sent back to the client.
    EXPECT_EQ(std::count(client.sound.Played.begin(), client.sound.Played.end(), "lose"), 1);
}

TEST_F(NetworkMatchTest, HostAbortReachesTheClientToo) {
    Connect();
    PassHolds();
    host.game.DoAbort();
    client.Deliver();
    EXPECT_EQ(host.game.StatusText, "Aborted by User");
    EXPECT_TRUE(host.component.Players.empty());
    EXPECT_EQ(client.game.StatusText, "Aborted by User");
    EXPECT_FALSE(client.game.MatchRunning);
    EXPECT_EQ(client.sound.Played.back(), "lose");
    // The client's messages no longer reach the host's game: its list is empty.
    client.game.DoAbort();
    EXPECT_TRUE(client.component.Inbox.empty());
}

TEST_F(NetworkMatchTest, DeparturesAndALostSessionStopTheMatch) {
    Connect();
    PassHolds();
    // Called directly, as the component's departure event would call it.
    host.match.DXPlay1DeletePlayer();
    EXPECT_EQ(host.game.StatusText, "Connection Lost");
    EXPECT_TRUE(host.game.MatchStopped);
    EXPECT_FALSE(host.game.MatchRunning);

    // A result already shown stays through a departure, not through a session loss.
    client.game.EndMatch(2);
    const std::string result = client.game.StatusText;
    client.match.DXPlay1DeletePlayer();
    EXPECT_EQ(client.game.StatusText, result);
    client.match.DXPlay1SessionLost();
    EXPECT_EQ(client.game.StatusText, "Connection Lost");
}

TEST_F(NetworkMatchTest, ClientReadsFieldsOneByOne) {
    Connect();
    struct Case {
        std::string Text;
        double Paddle;
        double BallX;
        double BallY;
    };
    // The client reads paddle;ballX;ballY field by field and applies each until one fails; the
    // fields from the failing one onward keep their old values.
    const Case cases[] = {
        {"175,5;350;12,25", 175.5, 350, 12.25}, // a comma locale's texts
        {"100;abc;5", 100, 1, 2},               // applied up to the first bad field
        {" 7 ; 8;9 ", 7, 8, 9},                 // fields are trimmed
        {"1E999;3;4", 0, 1, 2},                 // not finite: not a number
        {"-1.5E-6;1E300;0", -1.5E-6, 1E300, 0}, // stored as they come
    };
    for (const Case& c : cases) {
        // Reset to 0, 1 and 2 before each case, so fields that were not applied show those values.
        client.game.Player1->Y = 0;
        client.game.Ball->X = 1;
        client.game.Ball->Y = 2;
        client.Receive(net::nmPosition, c.Text);
        EXPECT_DOUBLE_EQ(client.game.Player1->Y, c.Paddle) << c.Text;
        EXPECT_DOUBLE_EQ(client.game.Ball->X, c.BallX) << c.Text;
        EXPECT_DOUBLE_EQ(client.game.Ball->Y, c.BallY) << c.Text;
    }
    // A far-away ball is drawn (off the surface) without trouble.
    client.game.RoundPending = false;
    // Resume time is now, so the frame plays instead of holding.
    client.game.ResumeTime = client.clock.Now;
    client.Frame();
}

TEST_F(NetworkMatchTest, HostReadsTheWholeTextAsOneNumber) {
    Connect();
    struct Case {
        std::string Text;
        double Expected;
    };
    // The host parses the whole text as one number: a trailing space or a semicolon makes it
    // invalid and leaves the preset 50, while a leading space is accepted and a comma reads as the
    // decimal point.
    for (const auto& [text, expected] : {Case{"1.5E-6", 1.5E-6}, Case{"12 ", 50}, Case{" 12", 12},
                                         Case{"3;4", 50}, Case{"12,5", 12.5}}) {
        host.game.Player2->Y = 50;
        host.Receive(net::nmPosition, text);
        EXPECT_DOUBLE_EQ(host.game.Player2->Y, expected) << text;
    }
}

TEST_F(NetworkMatchTest, ScoreMessagesGiveAtMostOnePointASide) {
    Connect();
    struct Case {
        int Left;
        int Right;
        std::string Text;
        int ExpectedLeft;
        int ExpectedRight;
    };
    // Each side gains at most one point: 5 received against 3 held gives 4. Parsing stops at the
    // first bad field, so in "4;y" the left value still applies.
    const Case cases[] = {
        {3, 3, "5;3", 4, 3}, {3, 3, "3;9", 3, 4},
        {3, 3, "x;9", 3, 3}, // the first field does not parse: nothing changes
        {3, 3, "4;y", 4, 3}, {3, 3, "", 3, 3},
    };
    for (const Case& c : cases) {
        // Restarted for each case, so one case's scores do not carry into the next.
        client.game.StartMatch(ckRemote, ckLocal, "x");
        client.game.Player1->Score = c.Left;
        client.game.Player2->Score = c.Right;
        client.Receive(net::nmScore, c.Text);
        EXPECT_EQ(client.game.Player1->Score, c.ExpectedLeft) << c.Text;
        EXPECT_EQ(client.game.Player2->Score, c.ExpectedRight) << c.Text;
    }
}

TEST_F(NetworkMatchTest, EachSideIgnoresWhatItsRoleDoesNotActOn) {
    Connect();
    // Score messages, an empty abort and the unknown type 7 all leave the host's match unchanged.
    host.Receive(net::nmScore, "9;9");
    host.Receive(net::nmAbort, ""); // an empty text is never acted on
    host.Receive(7, "1");
    EXPECT_EQ(host.game.Player1->Score, 0);
    EXPECT_TRUE(host.game.MatchRunning);
    // A position block with empty text is 12 bytes; the host leaves Player2 at 50.
    const std::string empty = net::EncodeNetMessage(net::nmPosition, "");
    ASSERT_EQ(empty.size(), 12u);
    host.game.Player2->Y = 50;
    host.match.DXPlay1Message(empty.data(), empty.size());
    EXPECT_DOUBLE_EQ(host.game.Player2->Y, 50);
}

TEST_F(NetworkMatchTest, PaddleIsSentOnlyWhenItMoved) {
    Connect();
    PassHolds();
    Frame();
    // Only the client's paddle texts are sent by the client, so the size of its Sent list counts
    // them.
    const auto countPaddleTexts = [this] { return client.component.Sent.size(); };
    const size_t afterFirst = countPaddleTexts();
    EXPECT_GE(afterFirst, 1u); // the first play frame always sends (-1 is never a Y)
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    // The paddle did not move in ten frames, so nothing new was sent.
    EXPECT_EQ(countPaddleTexts(), afterFirst);
}

TEST_F(NetworkMatchTest, AfterHostingALocalMatchSendsOneEmptyPosition) {
    Connect();
    PassHolds();
    Frame();
    // Switching the host to a local match makes the next frames send exactly one block, with empty
    // text, and clears LastSyncText.
    host.game.StartLocalMatch(false);
    host.PassHold();
    const size_t before = host.component.Sent.size();
    host.Frames(5);
    ASSERT_EQ(host.component.Sent.size(), before + 1);
    EXPECT_EQ(host.component.Sent.back().size(), 12u);
    EXPECT_EQ(host.match.LastSyncText, "");
}

TEST_F(NetworkMatchTest, NumbersUseTheLocalesSeparator) {
    Connect();
    PassHolds();
    // Set by hand to a comma; with the ball stopped, the positions stay as assigned and the sent
    // text can be compared exactly.
    host.match.DecimalSeparator = ',';
    host.game.Player1->Y = 100.5;
    host.game.Ball->X = 200.25;
    host.game.Ball->Y = 30;
    host.game.BallDX = 0;
    host.game.BallDY = 0;
    host.Frame();
    EXPECT_EQ(host.SentTexts().back(), "100,5;200,25;30");
    client.Deliver();
    // The client reads the comma text back to the same value.
    EXPECT_DOUBLE_EQ(client.game.Ball->X, 200.25);
}

} // namespace
} // namespace zabblo::testing
