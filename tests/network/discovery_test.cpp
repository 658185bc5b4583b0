// Answers to session searches, sent only to loopback addresses (searching by broadcast is
// tested inside a private network namespace).

#include "platform/network/discovery_format.h"
#include "platform/network/session_finder.h"
#include "test_support.h"

#include <QNetworkDatagram>
#include <gtest/gtest.h>

using namespace zabblo;

namespace {

using nettest::Utf8;
using nettest::WaitUntil;
using network::DecodeDiscoveryAnswer;
using network::DiscoveryAnswer;
using network::EncodeDiscoveryQuery;
using network::kProtocolVersion;

class Discovery : public testing::Test {
protected:
    // Each test starts with a host opened on system-chosen ports and an asker bound to a free
    // loopback port for the answers.
    void SetUp() override {
        host.Port = 0;
        host.Open(NetOpenRequest::Create("Match", "Alice", 0));
        ASSERT_NE(host.DiscoveryPort(), 0);
        asker.bind(QHostAddress::LocalHost, 0);
    }

    // Sends to the host's discovery port on loopback.
    void Ask(QUdpSocket& socket, const std::string& datagram) {
        socket.writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()),
                             QHostAddress::LocalHost, host.DiscoveryPort());
    }

    std::string OurQuery() const {
        return EncodeDiscoveryQuery({kProtocolVersion, Utf8(host.GUID)});
    }

    // Waits for a datagram and decodes it; the result is empty if none arrives, otherwise whatever
    // decoding gives.
    std::optional<DiscoveryAnswer> NextAnswer(QUdpSocket& socket) {
        if (!WaitUntil([&] { return socket.hasPendingDatagrams(); })) {
            return std::nullopt;
        }
        const QByteArray bytes = socket.receiveDatagram().data();
        return DecodeDiscoveryAnswer(std::string_view(bytes.constData(), bytes.size()));
    }

    TDXPlay host;
    QUdpSocket asker;
};

TEST_F(Discovery, AnswerDescribesTheSession) {
    Ask(asker, OurQuery());
    const auto answer = NextAnswer(asker);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->identifier, Utf8(host.GUID));
    EXPECT_EQ(answer->sessionName, "Match");
    EXPECT_EQ(answer->players, std::vector<std::string>{"Alice"});
    // One player out of two, so the session is not full.
    EXPECT_FALSE(answer->full);
    EXPECT_EQ(answer->maxPlayers, 2);
    EXPECT_EQ(answer->tcpPort, host.SessionPort());

    TDXPlay client;
    client.Port = 0;
    client.Open(NetOpenRequest::Join("127.0.0.1", host.SessionPort(), "Bob"));
    // Waits until the host has counted the joined client before asking again.
    ASSERT_TRUE(WaitUntil([&] { return host.PlayerCount() == 2; }));
    Ask(asker, OurQuery());
    const auto full = NextAnswer(asker);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->players, (std::vector<std::string>{"Alice", "Bob"}));
    EXPECT_TRUE(full->full);
}

TEST_F(Discovery, OnlyQueriesOfOurApplicationAndVersionAreAnswered) {
    QUdpSocket stranger;
    stranger.bind(QHostAddress::LocalHost, 0);
    // A foreign identifier, the next protocol version, junk, a trailing byte and an oversized
    // datagram; none of these may be answered.
    Ask(stranger, EncodeDiscoveryQuery({kProtocolVersion, "{another application}"}));
    Ask(stranger, EncodeDiscoveryQuery({kProtocolVersion + 1, Utf8(host.GUID)}));
    Ask(stranger, "garbage");
    Ask(stranger, OurQuery() + "x");
    Ask(stranger, std::string(2000, 'Z'));
    // The host reads its queries in order and answers at once, so by the time this answer
    // is here any answer to the stranger would have been too.
    Ask(asker, OurQuery());
    ASSERT_TRUE(NextAnswer(asker));
    EXPECT_FALSE(stranger.hasPendingDatagrams());
}

TEST_F(Discovery, FinderListsTheSessionOnceWithItsAddress) {
    network::SessionFinder finder(host.GUID);
    ASSERT_TRUE(finder.Start(host.DiscoveryPort(), {QHostAddress::LocalHost}));
    ASSERT_TRUE(WaitUntil([&] { return !finder.Sessions().isEmpty(); }));
    nettest::RunEventsFor(600); // the query goes out again meanwhile
    // One entry although the answer came more than once: repeats are merged.
    ASSERT_EQ(finder.Sessions().size(), 1);
    const auto& found = finder.Sessions().front();
    EXPECT_EQ(found.address, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(found.port, host.SessionPort());
    EXPECT_EQ(found.sessionName, "Match");
    EXPECT_EQ(found.players, QStringList{"Alice"});
}

TEST_F(Discovery, FinderOfAnotherApplicationFindsNothing) {
    network::SessionFinder finder("{another application}");
    ASSERT_TRUE(finder.Start(host.DiscoveryPort(), {QHostAddress::LocalHost}));
    // Ours answers the same target meanwhile, which shows the host was asked in time.
    network::SessionFinder ours(host.GUID);
    ASSERT_TRUE(ours.Start(host.DiscoveryPort(), {QHostAddress::LocalHost}));
    ASSERT_TRUE(WaitUntil([&] { return !ours.Sessions().isEmpty(); }));
    // Runs pending events, so any late answer to the foreign finder would have arrived by now.
    nettest::Drain();
    EXPECT_TRUE(finder.Sessions().isEmpty());
}

TEST(DiscoveryPort, HostsOnOneMachineShareIt) {
    quint16 shared = 0;
    {
        // Binds and then releases a free port, which both hosts then use as their discovery port.
        QUdpSocket probe;
        probe.bind(QHostAddress::AnyIPv4, 0);
        shared = probe.localPort();
    }
    TDXPlay first;
    TDXPlay second;
    first.Port = shared;
    second.Port = shared;
    first.Open(NetOpenRequest::Create("One", "Alice", 0));
    second.Open(NetOpenRequest::Create("Two", "Bob", 0));
    EXPECT_EQ(first.DiscoveryPort(), shared);
    EXPECT_EQ(second.DiscoveryPort(), shared);
}

TEST(BroadcastTargets, IncludeTheLimitedBroadcastAndLoopback) {
    // The targets include the limited broadcast address and the loopback broadcast address.
    const auto targets = network::SessionFinder::BroadcastTargets();
    EXPECT_TRUE(targets.contains(QHostAddress(QHostAddress::Broadcast)));
    EXPECT_TRUE(targets.contains(QHostAddress("127.255.255.255")));
}

} // namespace
