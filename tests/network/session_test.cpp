// Two components in one process, a host and a joiner, over loopback.

#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

using namespace zabblo;

namespace {

using nettest::Drain;
using nettest::EventLog;
using nettest::Send;
using nettest::WaitUntil;

// Alice hosts and Bob joins in one process over loopback; each side logs its events through its
// own EventLog.
class TwoPlayers : public testing::Test {
protected:
    void SetUp() override {
        for (TDXPlay* play : {&host, &client}) {
            play->Port = 0; // answer searches on any free port, never the real one
        }
        hostLog.Attach(host);
        clientLog.Attach(client);
    }

    // Session port 0 makes the host pick a free TCP port, read back through SessionPort.
    void OpenHost() { host.Open(NetOpenRequest::Create("Match", "Alice", 0)); }

    void Join(TDXPlay& joiner, const QString& name) {
        joiner.Open(NetOpenRequest::Join("127.0.0.1", host.SessionPort(), name));
    }

    void Connect() {
        OpenHost();
        Join(client, "Bob");
        // Join returns when the joiner is welcomed, but the host admits Bob asynchronously, so
        // this waits for the host's list.
        ASSERT_TRUE(WaitUntil([&] { return host.PlayerCount() == 2; }));
    }

    TDXPlay host;
    TDXPlay client;
    EventLog hostLog;
    EventLog clientLog;
};

TEST_F(TwoPlayers, HandshakeFillsBothListsAndReportsEachAddOnce) {
    OpenHost();
    EXPECT_TRUE(host.Opened());
    EXPECT_TRUE(host.IsHost());
    EXPECT_EQ(hostLog.entries, QStringList{"add:Alice"});
    ASSERT_EQ(host.PlayerCount(), 1);
    EXPECT_EQ(host.Player(0).name, "Alice");
    // After creating on port 0, SessionPort reports the port actually chosen.
    EXPECT_NE(host.SessionPort(), 0);

    Join(client, "Bob");
    // The joiner sees the host without an event and itself with one, before Open returns.
    EXPECT_TRUE(client.Opened());
    EXPECT_FALSE(client.IsHost());
    EXPECT_EQ(clientLog.entries, QStringList{"add:Bob"});
    ASSERT_EQ(client.PlayerCount(), 2);
    EXPECT_EQ(client.Player(0).name, "Bob");
    // In the joiner's list its own entry comes first, followed by the host's.
    EXPECT_EQ(client.Player(0).id, client.LocalPlayer().id);
    EXPECT_EQ(client.Player(1).name, "Alice");
    EXPECT_EQ(client.Player(1).id, host.LocalPlayer().id);
    EXPECT_EQ(client.SessionName(), "Match");

    // The host learns of Bob through its event loop, after the client's Open has returned.
    ASSERT_TRUE(WaitUntil([&] { return hostLog.entries.size() == 2; }));
    EXPECT_EQ(hostLog.entries, (QStringList{"add:Alice", "add:Bob"}));
    ASSERT_EQ(host.PlayerCount(), 2);
    EXPECT_EQ(host.Player(1).name, "Bob");
    EXPECT_EQ(host.Player(1).id, client.LocalPlayer().id);
    EXPECT_EQ(host.MemberCount(), 2);
    EXPECT_EQ(client.MemberCount(), 2);
    // The host's admission of Bob causes no second add on the client.
    EXPECT_EQ(clientLog.entries, QStringList{"add:Bob"});
}

TEST_F(TwoPlayers, HostIsReachedOverIPv4AndIPv6) {
    OpenHost();
    QStringList addresses{"127.0.0.1", "localhost"};
    QTcpServer probe;
    // ::1 is tried only if this machine can listen on it; the probe server exists just for that
    // check.
    if (probe.listen(QHostAddress::LocalHostIPv6, 0)) {
        addresses << "::1";
    }
    for (const QString& address : addresses) {
        TDXPlay joiner;
        joiner.Port = 0;
        joiner.Open(NetOpenRequest::Join(address, host.SessionPort(), "Bob"));
        EXPECT_EQ(joiner.PlayerCount(), 2) << address.toStdString();
        // Each joiner leaves before the next one joins, so the two-player limit is never hit; the
        // wait lets the host count the departure first.
        joiner.Close();
        ASSERT_TRUE(WaitUntil([&] { return host.MemberCount() == 1; }));
    }
}

TEST_F(TwoPlayers, TheAddedEntryIsInTheListWhenTheHandlerRuns) {
    OpenHost();
    int countInHandler = -1;
    host.OnAddPlayer = [&](const NetPlayer&) { countInHandler = host.PlayerCount(); };
    Join(client, "Bob");
    ASSERT_TRUE(WaitUntil([&] { return countInHandler != -1; }));
    // A count of 2 shows the new entry is already in the list when OnAddPlayer runs.
    EXPECT_EQ(countInHandler, 2);
}

// Every block arrives whole, in order, once, from the right sender; blocks under 4 bytes
// never reach the handler.
TEST_F(TwoPlayers, MessagesArriveCompleteAndInOrderBothWays) {
    Connect();
    std::vector<std::pair<NetPlayer, QByteArray>> atHost;
    std::vector<std::pair<NetPlayer, QByteArray>> atClient;
    host.OnMessage = [&](const NetPlayer& from, const void* data, int size) {
        atHost.emplace_back(from, QByteArray(static_cast<const char*>(data), size));
    };
    client.OnMessage = [&](const NetPlayer& from, const void* data, int size) {
        atClient.emplace_back(from, QByteArray(static_cast<const char*>(data), size));
    };

    // Nine sizes cycle over 300 blocks: 33 full cycles keep six sizes each (198 blocks), and the
    // last three sizes, 4, 1 and 5, add two more, 200 in all. Sizes 1, 2 and 3 must never reach
    // the handlers.
    const int sizes[] = {4, 1, 5, 12, 3, 100, 1000, 2, TDXPlay::MaxMessageSize()};
    std::vector<QByteArray> sent;
    for (int i = 0; i < 300; ++i) {
        const int size = sizes[i % std::size(sizes)];
        QByteArray block(size, '\0');
        for (int b = 0; b < size; ++b) {
            // The content depends on both i and b, so a block delivered out of order or mixed with
            // another one would not compare equal.
            block[b] = static_cast<char>((i * 31 + b * 7) & 0xFF);
        }
        host.SendMessage(0, block.constData(), size);
        client.SendMessage(0, block.constData(), size);
        if (size >= 4) {
            sent.push_back(block);
        }
    }
    ASSERT_TRUE(
        WaitUntil([&] { return atHost.size() >= sent.size() && atClient.size() >= sent.size(); }));
    // Waiting for at least the sent count, then draining and comparing exactly, also catches
    // duplicates and extra blocks.
    Drain();
    ASSERT_EQ(atHost.size(), sent.size());
    ASSERT_EQ(atClient.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(atHost[i].second, sent[i]) << i;
        EXPECT_EQ(atHost[i].first.name, "Bob");
        EXPECT_EQ(atClient[i].second, sent[i]) << i;
        EXPECT_EQ(atClient[i].first.name, "Alice");
    }
}

TEST_F(TwoPlayers, BlocksTooLargeOrWithoutAGameAreNotSent) {
    const std::string text = "1234";
    // A send before any game must not fail, and nothing from it may show up after the game opens.
    Send(host, text); // no game yet
    Connect();
    const QByteArray tooLarge(TDXPlay::MaxMessageSize() + 1, 'x');
    // A block one byte over the limit is dropped. "last" arriving alone shows that later sends
    // still work and that the large block was never delivered.
    host.SendMessage(0, tooLarge.constData(), tooLarge.size());
    Send(host, "last");
    ASSERT_TRUE(WaitUntil([&] { return clientLog.Has("msg:Alice:last"); }));
    EXPECT_EQ(clientLog.entries, (QStringList{"add:Bob", "msg:Alice:last"}));
}

TEST_F(TwoPlayers, AfterClearPlayersNothingOfTheFormerPlayersReachesTheHandlers) {
    Connect();
    // ClearPlayers empties only the player list. The host's own LocalPlayer and both connections
    // remain, as MemberCount 2 shows.
    host.ClearPlayers();
    EXPECT_EQ(host.PlayerCount(), 0);
    EXPECT_EQ(host.LocalPlayer().name, "Alice");
    EXPECT_EQ(host.MemberCount(), 2);
    const QStringList before = hostLog.entries;

    Send(client, "after clearing");
    Send(client, "more");
    client.Close();
    // The goodbye follows the messages on the same connection, so once the host has
    // counted the departure it has read them too.
    ASSERT_TRUE(WaitUntil([&] { return host.MemberCount() == 1; }));
    Drain();
    EXPECT_EQ(hostLog.entries, before);
    EXPECT_TRUE(host.Opened());
}

TEST_F(TwoPlayers, JoinerThatClearedItsListIsClosedQuietlyWhenTheHostLeaves) {
    Connect();
    client.ClearPlayers();
    // After ClearPlayers the joiner gets no message and no delete for the host; it is just closed
    // when the host leaves.
    Send(host, "not for you");
    host.Close();
    ASSERT_TRUE(WaitUntil([&] { return !client.Opened(); }));
    Drain();
    EXPECT_EQ(clientLog.entries, QStringList{"add:Bob"});
}

TEST_F(TwoPlayers, JoinerThatLeavesIsReportedAndRemovedAfterTheHandler) {
    Connect();
    int countInHandler = -1;
    host.OnDeletePlayer = [&](const NetPlayer& player) {
        hostLog.entries << "delete:" + player.name;
        countInHandler = host.PlayerCount();
    };
    client.Close();
    EXPECT_FALSE(client.Opened());
    // Close empties the joiner's own list at once, without reporting anything about itself.
    EXPECT_EQ(client.PlayerCount(), 0);
    ASSERT_TRUE(WaitUntil([&] { return hostLog.Has("delete:Bob"); }));
    // Two in the handler and one afterwards: the departed entry is removed only after
    // OnDeletePlayer returns.
    EXPECT_EQ(countInHandler, 2);
    EXPECT_EQ(host.PlayerCount(), 1);
    EXPECT_TRUE(host.Opened());
    Drain();
    EXPECT_EQ(clientLog.entries, QStringList{"add:Bob"}); // no events for ourselves
}

TEST_F(TwoPlayers, HostThatLeavesSaysGoodbyeAndTheJoinerIsClosedAfterItsHandler) {
    Connect();
    bool openInHandler = false;
    int countInHandler = -1;
    client.OnDeletePlayer = [&](const NetPlayer& player) {
        clientLog.entries << "delete:" + player.name;
        openInHandler = client.Opened();
        countInHandler = client.PlayerCount();
    };
    host.Close();
    ASSERT_TRUE(WaitUntil([&] { return !client.Opened(); }));
    // The host's goodbye becomes the departure of Alice. The client stays open, with both entries,
    // inside the handler, and is closed after it.
    EXPECT_EQ(clientLog.entries, (QStringList{"add:Bob", "delete:Alice"}));
    EXPECT_TRUE(openInHandler);
    EXPECT_EQ(countInHandler, 2);
    // Closing its own game gives the host no event of its own.
    EXPECT_EQ(hostLog.entries, (QStringList{"add:Alice", "add:Bob"}));
}

TEST_F(TwoPlayers, OpeningAgainLeavesTheOldGame) {
    Connect();
    // Open on a component that is already open first leaves the old game, which the host sees as
    // Bob's departure.
    client.Open(NetOpenRequest::Create("Other", "Bob", 0));
    EXPECT_TRUE(client.IsHost());
    EXPECT_EQ(client.PlayerCount(), 1);
    ASSERT_TRUE(WaitUntil([&] { return hostLog.Has("delete:Bob"); }));
}

TEST_F(TwoPlayers, EventsArrivingWhileAHandlerRunsWaitUntilItReturns) {
    Connect();
    QStringList order;
    host.OnMessage = [&](const NetPlayer&, const void* data, int size) {
        const QString text = QString::fromLatin1(static_cast<const char*>(data), size);
        order << "begin " + text;
        if (text == "first") {
            // As a message box would: an event loop inside the handler, running until the
            // second message and Bob's departure have been read from the connection.
            EXPECT_TRUE(WaitUntil([&] { return host.MemberCount() == 1; }));
        }
        order << "end " + text;
    };
    host.OnDeletePlayer = [&](const NetPlayer& player) { order << "delete " + player.name; };
    Send(client, "first");
    Send(client, "second");
    client.Close();
    ASSERT_TRUE(WaitUntil([&] { return order.contains("delete Bob"); }));
    // "second" and the departure are read during the nested loop but wait until the handler for
    // "first" returns, and then keep their order.
    EXPECT_EQ(order, (QStringList{"begin first", "end first", "begin second", "end second",
                                  "delete Bob"}));
}

TEST_F(TwoPlayers, ThirdPlayerIsRefusedAsSessionFull) {
    // The default limit of two is already reached by Alice and Bob.
    Connect();
    TDXPlay third;
    EventLog thirdLog;
    thirdLog.Attach(third);
    try {
        Join(third, "Carol");
        // Reached only if Join did not throw.
        FAIL() << "a third player was admitted";
    } catch (const NetworkError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("session full"));
    }
    EXPECT_FALSE(third.Opened());
    EXPECT_TRUE(thirdLog.entries.isEmpty());

    // The game of the two goes on.
    Send(client, "still here");
    ASSERT_TRUE(WaitUntil([&] { return hostLog.Has("msg:Bob:still here"); }));
    EXPECT_EQ(hostLog.entries, (QStringList{"add:Alice", "add:Bob", "msg:Bob:still here"}));
    EXPECT_EQ(host.MemberCount(), 2);
}

// With three allowed, the host forwards messages between joiners and announces each new joiner to
// those already present.
TEST_F(TwoPlayers, LargerSessionsRelayMessagesAndAnnounceEachJoiner) {
    host.MaxPlayers = 3;
    Connect();
    TDXPlay third;
    third.Port = 0;
    EventLog thirdLog;
    thirdLog.Attach(third);
    Join(third, "Carol");
    // Carol's list has herself first, then the host, then the joiner who was already there.
    ASSERT_EQ(third.PlayerCount(), 3);
    EXPECT_EQ(third.Player(1).name, "Alice");
    EXPECT_EQ(third.Player(2).name, "Bob");
    ASSERT_TRUE(WaitUntil([&] { return clientLog.Has("add:Carol"); }));

    Send(client, "to all");
    // The third argument sends to one player only, so the host must not report "to Carol" to its
    // own handler.
    Send(client, "to Carol", third.LocalPlayer().id);
    Send(host, "host to Bob", client.LocalPlayer().id);
    // Waits for the last message of each stream; since each arrives in order, the negative checks
    // after it mean something.
    ASSERT_TRUE(WaitUntil([&] { return thirdLog.Has("msg:Bob:to Carol"); }));
    ASSERT_TRUE(WaitUntil([&] { return clientLog.Has("msg:Alice:host to Bob"); }));
    EXPECT_EQ(thirdLog.entries, (QStringList{"add:Carol", "msg:Bob:to all", "msg:Bob:to Carol"}));
    EXPECT_TRUE(hostLog.Has("msg:Bob:to all"));
    EXPECT_FALSE(hostLog.Has("msg:Bob:to Carol"));
    EXPECT_FALSE(thirdLog.Has("msg:Alice:host to Bob"));

    client.Close();
    // Bob's departure reaches Carol through the host, and her list drops from 3 to 2.
    ASSERT_TRUE(WaitUntil([&] { return thirdLog.Has("delete:Bob"); }));
    EXPECT_EQ(third.PlayerCount(), 2);
}

TEST_F(TwoPlayers, ForeignApplicationIsRefused) {
    OpenHost();
    // Only the joiner's GUID is changed, so its hello names an application other than the host's
    // and is refused.
    client.GUID = "{00000000-0000-0000-0000-000000000000}";
    try {
        Join(client, "Mallory");
        FAIL() << "a foreign application was admitted";
    } catch (const NetworkError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("not a copy of this game"));
    }
    Drain();
    // The refused joiner never appears in the host's events or member count.
    EXPECT_EQ(hostLog.entries, QStringList{"add:Alice"});
    EXPECT_EQ(host.MemberCount(), 1);
}

TEST_F(TwoPlayers, NamesAreCleanedAndMustNotBeEmpty) {
    // A player name that is empty after cleaning, and a session name made of a control character
    // only, both make Open throw and leave the host closed.
    EXPECT_THROW(host.Open(NetOpenRequest::Create("Match", " \t ", 0)), NetworkError);
    EXPECT_THROW(host.Open(NetOpenRequest::Create("\x01", "Alice", 0)), NetworkError);
    EXPECT_FALSE(host.Opened());
    OpenHost();
    Join(client, QStringLiteral("\tBo\x01"
                                "b ") +
                     QString(40, 'x'));
    ASSERT_TRUE(WaitUntil([&] { return host.PlayerCount() == 2; }));
    // Cleaning "\tBo\x01b " plus 40 'x' removes the tab and the control character, leaving "Bob "
    // plus 40 'x', 44 characters. The 31-character bound then keeps "Bob " and 27 'x'.
    const QString expected = "Bob " + QString(27, 'x');
    EXPECT_EQ(host.Player(1).name, expected);
    EXPECT_EQ(client.LocalPlayer().name, expected);
}

TEST_F(TwoPlayers, OpeningFailuresSayWhatFailed) {
    OpenHost();
    TDXPlay second;
    second.Port = 0;
    struct Case {
        NetOpenRequest request;
        const char* expected;
    };
    // Creating on the port the host already uses fails, and joining a port where nothing listens
    // is refused; each error names its cause.
    const Case cases[] = {
        {NetOpenRequest::Create("Again", "Carol", host.SessionPort()), "Cannot create the game"},
        {NetOpenRequest::Join("127.0.0.1", nettest::UnusedTcpPort(), "Carol"),
         "Connection refused"},
    };
    for (const auto& c : cases) {
        try {
            second.Open(c.request);
            ADD_FAILURE() << "opened: " << c.expected;
        } catch (const NetworkError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.expected));
        }
        EXPECT_FALSE(second.Opened());
    }
}

TEST(DXPlayList, PlayerOutsideTheListThrows) {
    TDXPlay play;
    play.Port = 0;
    // Before Open the list is empty, so index 0 is already out of range. Once Open has run, -1 and
    // 1 are out of range and only 0 is valid.
    EXPECT_THROW(play.Player(0), std::out_of_range);
    play.Open(NetOpenRequest::Create("Match", "Alice", 0));
    EXPECT_NO_THROW(play.Player(0));
    EXPECT_THROW(play.Player(1), std::out_of_range);
    EXPECT_THROW(play.Player(-1), std::out_of_range);
}

} // namespace
