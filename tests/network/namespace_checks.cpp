// Checks that search by broadcast. They run only inside a private network namespace, where
// loopback is the only network, so no datagram leaves this machine; network_process_tests
// starts them there.

#include "peer_process.h"
#include "platform/network/session_finder.h"

#include <QNetworkInterface>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zabblo;

namespace {

using nettest::PeerProcess;
using nettest::WaitUntil;

// Every test here is skipped unless the launcher set ZABBLO_PRIVATE_NETNS. Even when it is set,
// SetUp checks the interfaces themselves before any broadcast is sent.
class InPrivateNamespace : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("ZABBLO_PRIVATE_NETNS")) {
            GTEST_SKIP() << "runs only inside a private network namespace";
        }
        // Refuse to broadcast anywhere but on an isolated loopback.
        for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
            // An ASSERT in SetUp stops the test before its body runs, so no search is broadcast
            // when any interface other than loopback exists.
            ASSERT_TRUE(interface.flags() & QNetworkInterface::IsLoopBack)
                << "not a private network namespace: " << interface.name().toStdString();
        }
    }

    // A peer process hosting on tcpPort, answering searches on the standard port.
    std::unique_ptr<PeerProcess> PeerHosts(quint16 tcpPort) {
        // Follows network_peer's host usage: the TCP port, then the discovery port, fixed at 6584
        // here so that a search on the standard port reaches the peer, then the name.
        auto peer = std::make_unique<PeerProcess>(
            QStringList{"host", QString::number(tcpPort), "6584", "PeerHost"});
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value. The peer's lines are printed to show why it did not open.
        EXPECT_FALSE(peer->WaitForLine("OPEN").isEmpty()) << peer->Lines().join("\n").toStdString();
        return peer;
    }

    // Turns a failed Open into its message so EXPECT_THAT can match text; "opened" marks an Open
    // that did not throw.
    static std::string OpenError(TDXPlay& play, const NetOpenRequest& request) {
        try {
            play.Open(request);
        } catch (const NetworkError& error) {
            return error.what();
        }
        return "opened";
    }
};

TEST_F(InPrivateNamespace, JoinWithoutAddressFindsTheHostByBroadcast) {
    auto peer = PeerHosts(6584);
    TDXPlay play; // the standard port 6584
    // An empty address makes Open search by broadcast on port 6584 and join the first host that
    // answers. The player list is already filled when Open returns.
    play.Open(NetOpenRequest::Join("", 6584, "Tester"));
    ASSERT_EQ(play.PlayerCount(), 2);
    EXPECT_EQ(play.Player(1).name, "PeerHost");
    EXPECT_FALSE(peer->WaitForLine("ADD Tester").isEmpty());
}

TEST_F(InPrivateNamespace, SearchFindsEveryHostOnThisMachine) {
    auto peer = PeerHosts(7001);
    TDXPlay local;
    local.Open(NetOpenRequest::Create("Local game", "Alice", 7002));
    network::SessionFinder finder(local.GUID);
    ASSERT_TRUE(finder.Start(6584));
    // Both the peer, on TCP port 7001, and the local host, on 7002, answer searches on 6584. The
    // local one does so through the default Port shown above.
    ASSERT_TRUE(WaitUntil([&] { return finder.Sessions().size() == 2; }));
    QStringList names;
    for (const auto& session : finder.Sessions()) {
        names << session.sessionName + "@" + QString::number(session.port) + ":" +
                     session.players.join(",");
    }
    // Sorted, because the order in which the two answers arrive is not fixed.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Local game@7002:Alice", "Peer game@7001:PeerHost"}));
}

TEST_F(InPrivateNamespace, JoinWithoutAddressSkipsFullGamesAndSaysSo) {
    auto peer = PeerHosts(6584);
    TDXPlay first;
    first.Open(NetOpenRequest::Join("", 6584, "First"));
    // The peer host keeps the default player limit, so once First is added its game has no free
    // slot left.
    ASSERT_FALSE(peer->WaitForLine("ADD First").isEmpty());
    TDXPlay second;
    // A short search time keeps the failing Open quick; the error must still say why the only game
    // found was skipped.
    second.Timeouts.search = 500;
    EXPECT_THAT(OpenError(second, NetOpenRequest::Join("", 6584, "Second")),
                testing::HasSubstr("session full"));
}

TEST_F(InPrivateNamespace, JoinWithoutAddressWhenNoGameIsOpen) {
    TDXPlay play;
    play.Timeouts.search = 300;
    EXPECT_THAT(OpenError(play, NetOpenRequest::Join("", 6584, "Tester")),
                testing::HasSubstr("No open game"));
}

// A name under .invalid never resolves, so the failure comes from the name lookup and not from a
// search.
TEST_F(InPrivateNamespace, UnknownHostNameIsAddressNotFound) {
    TDXPlay play;
    EXPECT_THAT(OpenError(play, NetOpenRequest::Join("no-such-host.invalid", 6584, "Tester")),
                testing::HasSubstr("Address not found"));
}

} // namespace
