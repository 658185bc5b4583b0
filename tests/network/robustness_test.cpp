// Misbehaving peers, played by raw sockets and stand-in hosts: what they send is bounded and
// checked, they lose their own connection, and the game of everyone else goes on.

#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

using namespace zabblo;

namespace {

using namespace std::string_literals;
using nettest::Drain;
using nettest::EventLog;
using nettest::FakeHost;
using nettest::RawPeer;
using nettest::Send;
using nettest::Utf8;
using nettest::WaitUntil;
using network::DataFrame;
using network::Frame;
using network::GoodbyeFrame;
using network::HelloFrame;
using network::kProtocolVersion;
using network::RefusalFrame;
using network::RefusalReason;
using network::WelcomeFrame;

// Alice hosts and Bob joins over loopback. Raw sockets then try to break the host, and each test
// checks that Bob's game is unharmed.
class HostUnderAttack : public testing::Test {
protected:
    void SetUp() override {
        host.Port = 0;
        client.Port = 0;
        hostLog.Attach(host);
        // Two players by default, so Alice and Bob fill the game and one more hello can be refused
        // as full.
        StartGame(2);
    }

    // Alice hosts a game for maxPlayers, Bob joins it.
    void StartGame(int maxPlayers) {
        // Tests may call StartGame again after SetUp. Closing both sides first leaves the old
        // game, and clearing the log makes entries start again at add:Alice.
        host.Close();
        client.Close();
        hostLog.entries.clear();
        host.MaxPlayers = maxPlayers;
        host.Open(NetOpenRequest::Create("Match", "Alice", 0));
        client.Open(NetOpenRequest::Join("127.0.0.1", host.SessionPort(), "Bob"));
        ASSERT_TRUE(WaitUntil([&] { return host.PlayerCount() == 2; }));
    }

    // The host's game with Bob still works.
    void ExpectGameGoesOn() {
        // The counter makes each ping text unique, so Has finds this call's message and not an
        // earlier one; the first call sends "ping 1".
        const std::string text = "ping " + std::to_string(++pings_);
        Send(client, text);
        ASSERT_TRUE(
            WaitUntil([&] { return hostLog.Has("msg:Bob:" + QString::fromStdString(text)); }));
        EXPECT_TRUE(host.Opened());
        EXPECT_EQ(host.PlayerCount(), 2);
    }

    // A hello the host would admit: the current protocol version and the host's own GUID,
    // differing only in the name.
    HelloFrame Hello(const std::string& name) const {
        return {kProtocolVersion, Utf8(host.GUID), name};
    }

    TDXPlay host;
    TDXPlay client;
    EventLog hostLog;
    int pings_ = 0;
};

TEST_F(HostUnderAttack, ConnectionsBreakingTheRulesBeforeHelloAreClosed) {
    // A fixed seed makes the garbage the same on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    std::string garbage(3000, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random());
    }
    // Going by the case "\x01\x10" being 4097, the length is two bytes with the low byte first, so
    // these two bytes announce a 16-byte frame.
    garbage[0] = '\x10'; // a first frame length within bounds, so the body is judged too
    garbage[1] = '\x00';
    const std::string cases[] = {
        "\x01\x10"s,                         // a frame of 4097 bytes
        "\xFF\xFF"s + std::string(100, 'x'), // 65535
        "\x00\x00"s,                         // an empty frame
        "GET / HTTP/1.1\r\nHost: x\r\n\r\n", // another protocol
        garbage,
        network::EncodeFrame(DataFrame{1, 0, "before hello"}), // data before hello
        network::EncodeFrame(GoodbyeFrame{}),
    };
    for (const auto& bytes : cases) {
        // Each case gets its own connection, which the host must close without admitting anyone.
        RawPeer peer(host.SessionPort());
        ASSERT_TRUE(peer.Connected());
        peer.Write(bytes);
        EXPECT_TRUE(peer.WaitClosed()) << testing::PrintToString(bytes.substr(0, 16));
    }
    ExpectGameGoesOn();
    // The raw peers caused no add or delete events, since none got past the hello.
    EXPECT_EQ(hostLog.entries, (QStringList{"add:Alice", "add:Bob", "msg:Bob:ping 1"}));
    // Two members means the closed raw connections are not counted.
    EXPECT_EQ(host.MemberCount(), 2);
}

TEST_F(HostUnderAttack, HellosThatCannotBeAdmittedAreRefusedWithAReason) {
    struct Case {
        HelloFrame hello;
        RefusalReason reason;
    };
    // Each case differs from an admissible hello in one respect. The last one is a valid hello
    // that comes when Alice and Bob already fill the game.
    const Case cases[] = {
        {{kProtocolVersion, "{another}", "Mallory"}, RefusalReason::ForeignApplication},
        {{kProtocolVersion + 1, Utf8(host.GUID), "Mallory"}, RefusalReason::OtherVersion},
        {{kProtocolVersion, Utf8(host.GUID), "\x01\x02 "}, RefusalReason::BadHello},
        {Hello("Carol"), RefusalReason::SessionFull},
    };
    for (const auto& c : cases) {
        RawPeer peer(host.SessionPort());
        peer.Write(c.hello);
        const auto answer = peer.NextFrame();
        ASSERT_TRUE(answer);
        // Unlike the connections closed before hello, these get a refusal frame with its reason
        // before the connection closes.
        ASSERT_TRUE(std::holds_alternative<RefusalFrame>(*answer));
        EXPECT_EQ(std::get<RefusalFrame>(*answer).reason, c.reason);
        EXPECT_TRUE(peer.WaitClosed());
    }
    ExpectGameGoesOn();
}

TEST_F(HostUnderAttack, AdmittedPlayerBreakingTheRulesIsDropped) {
    // A limit of three leaves a slot for Mallory in each round.
    StartGame(3);
    const std::string cases[] = {
        "\x01\x10"s,
        "\x01\x00\x63"s, // unknown frame kind
        network::EncodeFrame(Hello("Again")),
        network::EncodeFrame(WelcomeFrame{kProtocolVersion, 9, "S", {{9, "X"}}}),
    };
    for (const auto& bytes : cases) {
        RawPeer peer(host.SessionPort());
        peer.Write(Hello("Mallory"));
        const auto answer = peer.NextFrame();
        ASSERT_TRUE(answer && std::holds_alternative<WelcomeFrame>(*answer));
        // Each round waits for exactly one add of Mallory. The removeAll calls below clear the
        // previous round's entries so this count can be 1 again.
        ASSERT_TRUE(WaitUntil([&] { return hostLog.entries.count("add:Mallory") == 1; }));
        // Once admitted, a joiner may not send a second hello or a welcome, and frame length or
        // kind errors still apply, so each case should end Mallory's membership.
        peer.Write(bytes);
        EXPECT_TRUE(peer.WaitClosed());
        ASSERT_TRUE(WaitUntil([&] { return hostLog.Has("delete:Mallory"); }));
        hostLog.entries.removeAll("add:Mallory");
        hostLog.entries.removeAll("delete:Mallory");
    }
    ExpectGameGoesOn();
}

TEST_F(HostUnderAttack, SenderClaimsAreReplacedAndShortBlocksDropped) {
    StartGame(3);
    RawPeer peer(host.SessionPort());
    peer.Write(Hello("Mallory"));
    ASSERT_TRUE(peer.NextFrame());
    // Claims to be Bob; a block under 4 bytes; then a proper one.
    peer.Write(DataFrame{client.LocalPlayer().id, 0, "fake"});
    peer.Write(DataFrame{0, 0, "abc"});
    peer.Write(DataFrame{0, 0, "real"});
    // Frames on one connection are handled in order, so once "real" has arrived the two earlier
    // frames have been handled too, and the negative checks below mean something.
    ASSERT_TRUE(WaitUntil([&] { return hostLog.Has("msg:Mallory:real"); }));
    EXPECT_TRUE(hostLog.Has("msg:Mallory:fake"));
    EXPECT_FALSE(hostLog.Has("msg:Bob:fake"));
    EXPECT_FALSE(hostLog.Has("msg:Mallory:abc"));
}

TEST_F(HostUnderAttack, HandshakeThatDoesNotFinishIsDropped) {
    host.Close();
    // The handshake limit is set before Open so that the new game uses it. A socket that never
    // sends a hello is then closed after about 200 ms, well within the 5 s wait.
    host.Timeouts.handshake = 200;
    host.Open(NetOpenRequest::Create("Match", "Alice", 0));
    RawPeer silent(host.SessionPort());
    ASSERT_TRUE(silent.Connected());
    EXPECT_TRUE(silent.WaitClosed(5000));
    EXPECT_TRUE(host.Opened());
}

TEST_F(HostUnderAttack, SilentPlayerIsDroppedWhileKeepAlivesHoldAQuietOne) {
    for (TDXPlay* play : {&host, &client}) {
        // With keep-alives every 40 ms and a 250 ms liveness limit, Bob's component stays heard
        // while the game is quiet, but a member that sends nothing is dropped within about 250 ms.
        play->Timeouts.keepAlive = 40;
        play->Timeouts.liveness = 250;
    }
    StartGame(3);

    RawPeer silent(host.SessionPort());
    silent.Write(Hello("Mute"));
    ASSERT_TRUE(silent.NextFrame());
    // The raw peer never answers; Bob's component sends keep-alives although the game is quiet.
    ASSERT_TRUE(WaitUntil([&] { return hostLog.Has("delete:Mute"); }));
    // Runs events for three liveness periods after Mute is gone, to show that keep-alives alone
    // hold Bob.
    nettest::RunEventsFor(3 * 250);
    EXPECT_FALSE(hostLog.Has("delete:Bob"));
    EXPECT_TRUE(client.Opened());
    EXPECT_EQ(host.MemberCount(), 2);
}

// A stand-in host that welcomes the joiner and then does what the case says.
class AgainstFakeHost : public testing::Test {
protected:
    void SetUp() override {
        client.Port = 0;
        clientLog.Attach(client);
    }

    void JoinWelcomed(std::function<void(QTcpSocket&)> afterWelcome = {}) {
        // The fake host answers every accepted connection with a welcome: joiner id 2, session
        // "Fake", and the host as player 1, "Host". The case's own action follows.
        fake.onConnection = [afterWelcome](QTcpSocket& socket) {
            FakeHost::Write(socket, WelcomeFrame{kProtocolVersion, 2, "Fake", {{1, "Host"}}});
            if (afterWelcome) {
                afterWelcome(socket);
            }
        };
        client.Open(NetOpenRequest::Join("127.0.0.1", fake.Port(), "Bob"));
        // Open returns only after the welcome, so the client is open as soon as the call returns.
        ASSERT_TRUE(client.Opened());
    }

    // Also checks that a failed Open leaves the client closed.
    std::string OpenError(const std::function<void(QTcpSocket&)>& onConnection) {
        fake.onConnection = onConnection;
        try {
            client.Open(NetOpenRequest::Join("127.0.0.1", fake.Port(), "Bob"));
        } catch (const NetworkError& error) {
            EXPECT_FALSE(client.Opened());
            return error.what();
        }
        return "opened";
    }

    FakeHost fake;
    TDXPlay client;
    EventLog clientLog;
};

TEST_F(AgainstFakeHost, AnswersThatAreNotOursFailTheOpening) {
    // A short handshake limit makes the fake host that says nothing fail quickly with "Timed out".
    client.Timeouts.handshake = 300;
    // Bytes of another protocol, and a valid frame that is not a welcome or refusal, are both
    // reported as another program.
    EXPECT_THAT(OpenError([](QTcpSocket& s) { s.write("SSH-2.0-OpenSSH_9.2\r\n"); }),
                testing::HasSubstr("another program"));
    EXPECT_THAT(OpenError([](QTcpSocket& s) {
                    FakeHost::Write(s, DataFrame{1, 0, "data"});
                }),
                testing::HasSubstr("another program"));
    EXPECT_THAT(OpenError([](QTcpSocket&) {}), testing::HasSubstr("Timed out"));
    EXPECT_THAT(OpenError([](QTcpSocket& s) { s.close(); }),
                testing::HasSubstr("closed the connection"));
    EXPECT_THAT(OpenError([](QTcpSocket& s) {
                    FakeHost::Write(s, RefusalFrame{RefusalReason::OtherVersion, 2});
                }),
                testing::HasSubstr("another version"));
    EXPECT_THAT(OpenError([](QTcpSocket& s) {
                    FakeHost::Write(s, WelcomeFrame{kProtocolVersion + 1, 2, "F", {{1, "H"}}});
                }),
                testing::HasSubstr("another version"));
    // No failed opening reported any event, not even the joiner's own add.
    EXPECT_TRUE(clientLog.entries.isEmpty());
}

TEST_F(AgainstFakeHost, HostLostWithoutGoodbyeLosesTheSessionAfterTheHandler) {
    JoinWelcomed();
    bool openInHandler = false;
    client.OnSessionLost = [&] {
        clientLog.entries << "lost";
        openInHandler = client.Opened();
    };
    // abort resets the connection without a goodbye, which the client must treat as a lost
    // session.
    fake.Connection()->abort();
    ASSERT_TRUE(WaitUntil([&] { return !client.Opened(); }));
    // OnSessionLost runs while the client is still open; closing follows after the handler.
    EXPECT_TRUE(openInHandler);
    // A lost host produces "lost" and not a delete of the host.
    EXPECT_EQ(clientLog.entries, (QStringList{"add:Bob", "lost"}));
}

TEST_F(AgainstFakeHost, HostThatFallsSilentIsLost) {
    // The fake host never sends keep-alives, so after the welcome it is silent, and the client
    // gives up after 250 ms.
    client.Timeouts.keepAlive = 40;
    client.Timeouts.liveness = 250;
    JoinWelcomed();
    ASSERT_TRUE(WaitUntil([&] { return clientLog.Has("lost"); }));
    EXPECT_FALSE(client.Opened());
}

TEST_F(AgainstFakeHost, HostGoodbyeIsADepartureOfTheHost) {
    JoinWelcomed([](QTcpSocket& s) {
        FakeHost::Write(s, DataFrame{1, 0, "last words"});
        FakeHost::Write(s, GoodbyeFrame{});
    });
    ASSERT_TRUE(WaitUntil([&] { return !client.Opened(); }));
    // A goodbye from the host is reported as the host's departure, after data sent before it. The
    // client then closes without reporting "lost".
    EXPECT_EQ(clientLog.entries, (QStringList{"add:Bob", "msg:Host:last words", "delete:Host"}));
}

TEST_F(AgainstFakeHost, MessagesArrivingWithTheWelcomeWaitForTheOpeningToFinish) {
    JoinWelcomed([](QTcpSocket& s) {
        // These frames are written right after the welcome and can arrive in the same read as the
        // welcome.
        FakeHost::Write(s, DataFrame{1, 0, "early"});
        FakeHost::Write(s, DataFrame{77, 0, "from nobody"});
        FakeHost::Write(s, DataFrame{1, 0, "abc"});
        FakeHost::Write(s, DataFrame{1, 0, "late"});
    });
    // Nothing beyond the joiner's own add is delivered while Open runs; the early frames wait for
    // the event loop.
    EXPECT_EQ(clientLog.entries, QStringList{"add:Bob"});
    ASSERT_TRUE(WaitUntil([&] { return clientLog.Has("msg:Host:late"); }));
    // Of the held frames, the one from unknown sender 77 and the 3-byte "abc" are dropped; the
    // rest keep their order.
    EXPECT_EQ(clientLog.entries, (QStringList{"add:Bob", "msg:Host:early", "msg:Host:late"}));
}

TEST_F(AgainstFakeHost, AnnouncementsAboutThisPlayerOrKnownPlayersAreNotBelieved) {
    JoinWelcomed([](QTcpSocket& s) {
        // None of these may change the list: a departure of the client's own id, a second join of
        // an id already listed, and data claiming to come from the client itself.
        FakeHost::Write(s, network::PlayerLeftFrame{2});             // this player
        FakeHost::Write(s, network::PlayerJoinedFrame{{1, "Twin"}}); // the host again
        FakeHost::Write(s, network::PlayerJoinedFrame{{2, "Me"}});   // this player again
        FakeHost::Write(s, DataFrame{2, 0, "from myself"});
        FakeHost::Write(s, DataFrame{1, 0, "done"});
    });
    ASSERT_TRUE(WaitUntil([&] { return clientLog.Has("msg:Host:done"); }));
    EXPECT_EQ(clientLog.entries, (QStringList{"add:Bob", "msg:Host:done"}));
    ASSERT_EQ(client.PlayerCount(), 2);
    EXPECT_EQ(client.Player(0).name, "Bob");
    EXPECT_EQ(client.Player(1).name, "Host");
}

} // namespace
