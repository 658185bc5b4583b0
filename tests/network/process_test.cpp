// The component against a second process over loopback: how soon a killed or frozen peer is
// noticed, messages across processes, and the checks that need a private network namespace.

#include "peer_process.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zabblo;

namespace {

using nettest::EventLog;
using nettest::PeerProcess;
using nettest::Send;
using nettest::WaitUntil;

class AgainstPeerProcess : public testing::Test {
protected:
    void SetUp() override {
        // Port 0 keeps this component off the standard discovery port.
        play.Port = 0;
        log.Attach(play);
    }

    // Hosts a game here and lets the peer join it.
    std::unique_ptr<PeerProcess> PeerJoins(const QStringList& options = {}) {
        // Session port 0 lets the host pick a free TCP port, which SessionPort then reports for
        // the peer's arguments.
        play.Open(NetOpenRequest::Create("Match", "Alice", 0));
        auto peer = std::make_unique<PeerProcess>(
            QStringList{"join", QString::number(play.SessionPort()), "Peer"} + options);
        // EXPECT rather than ASSERT inside a helper that returns a value. On failure the peer's
        // report lines show whether it opened at all.
        EXPECT_TRUE(WaitUntil([&] { return log.Has("add:Peer"); }, 10000))
            << peer->Lines().join("\n").toStdString();
        return peer;
    }

    TDXPlay play;
    EventLog log;
};

TEST_F(AgainstPeerProcess, KilledJoinerIsNoticedAtOnce) {
    auto peer = PeerJoins({"--echo"});

    // Messages both ways across the processes, one round trip at a time.
    constexpr int kRoundTrips = 200;
    // Each round waits for its echo before sending the next, so the average measures latency, not
    // throughput.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRoundTrips; ++i) {
        const std::string text = "round " + std::to_string(i);
        Send(play, text);
        ASSERT_TRUE(
            WaitUntil([&] { return log.Has("msg:Peer:echo:" + QString::fromStdString(text)); }));
    }
    std::printf("[ measured ] round trip host -> peer process -> host: %.1f us on average\n",
                static_cast<double>(clock.nsecsElapsed()) / 1000.0 / kRoundTrips);

    // The kernel closes the socket of a killed process, so the host sees the connection end
    // instead of having to wait out the liveness timeout; three timeouts is only an upper bound.
    peer->Signal(SIGKILL);
    clock.restart();
    ASSERT_TRUE(WaitUntil([&] { return log.Has("delete:Peer"); }, 3 * play.Timeouts.liveness));
    std::printf("[ measured ] killed peer noticed after %.2f ms (liveness timeout %d ms)\n",
                static_cast<double>(clock.nsecsElapsed()) / 1e6, play.Timeouts.liveness);
    // Only the host's own entry remains, and its game stays open.
    EXPECT_EQ(play.PlayerCount(), 1);
    EXPECT_TRUE(play.Opened());
}

TEST_F(AgainstPeerProcess, FrozenJoinerIsDroppedAfterTheLivenessTimeout) {
    auto peer = PeerJoins();
    // A stopped process keeps its connection open but sends nothing, not even keep-alives, so only
    // the liveness timeout can detect it.
    peer->Signal(SIGSTOP);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitUntil([&] { return log.Has("delete:Peer"); }, 3 * play.Timeouts.liveness));
    const qint64 elapsed = clock.elapsed();
    std::printf("[ measured ] frozen peer dropped after %lld ms (liveness timeout %d ms)\n",
                static_cast<long long>(elapsed), play.Timeouts.liveness);
    // Silence is judged from the last bytes received, which came before the freeze.
    EXPECT_GE(elapsed, play.Timeouts.liveness - play.Timeouts.keepAlive - 300);
}

TEST_F(AgainstPeerProcess, JoinerLosesTheSessionWhenTheHostIsKilled) {
    // Ports 0 let the peer pick its own TCP and discovery ports. It reports the session port in
    // its OPEN line.
    PeerProcess peer({"host", "0", "0", "PeerHost"});
    const QString open = peer.WaitForLine("OPEN");
    ASSERT_FALSE(open.isEmpty()) << peer.Lines().join("\n").toStdString();
    // The second space-separated field of a line such as "OPEN 41234 1" is the session port,
    // 41234.
    const auto port = static_cast<quint16>(open.section(' ', 1, 1).toUInt());
    play.Open(NetOpenRequest::Join("127.0.0.1", port, "Alice"));
    ASSERT_EQ(play.PlayerCount(), 2);
    EXPECT_EQ(play.Player(1).name, "PeerHost");
    // Kills the peer only after it has admitted Alice, so the loss hits an established session and
    // not a handshake.
    ASSERT_FALSE(peer.WaitForLine("ADD Alice").isEmpty());

    peer.Signal(SIGKILL);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitUntil([&] { return log.Has("lost"); }, 3 * play.Timeouts.liveness));
    std::printf("[ measured ] killed host noticed by the joiner after %.2f ms\n",
                static_cast<double>(clock.nsecsElapsed()) / 1e6);
    // The joiner is closed only after OnSessionLost has run, so Opened can still be true just
    // after "lost" is logged.
    ASSERT_TRUE(WaitUntil([&] { return !play.Opened(); }));
}

TEST_F(AgainstPeerProcess, MessagesWaitWhileTheAddHandlerShowsAMessageBox) {
    play.Open(NetOpenRequest::Create("Match", "Alice", 0));
    // Replaces the add handler that the EventLog attached, and logs the add itself, because the
    // handler then blocks in QMessageBox::exec, a nested event loop.
    play.OnAddPlayer = [&](const NetPlayer& player) {
        log.entries << "add:" + player.name;
        QMessageBox box(QMessageBox::Information, "Zabblo", player.name);
        // The user reads the box until the peer has sent its messages and left.
        QTimer close;
        QObject::connect(&close, &QTimer::timeout, &box, [&] {
            // Member count 1 means the connection layer has already read the peer's chatter and
            // goodbye, even though none of those events has been delivered yet. The box closes
            // only then.
            if (play.MemberCount() == 1) {
                box.accept();
            }
        });
        close.start(10);
        box.exec();
        log.entries << "box closed";
    };
    PeerProcess peer(
        {"join", QString::number(play.SessionPort()), "Peer", "--chatter", "3", "--leave"});
    ASSERT_TRUE(WaitUntil([&] { return log.Has("delete:Peer"); }, 10000))
        << log.entries.join(", ").toStdString();
    // Messages and the departure read while the box was open are delivered only after the add
    // handler returns, and in the order they were sent.
    EXPECT_EQ(log.entries, (QStringList{"add:Alice", "add:Peer", "box closed", "msg:Peer:chat-0",
                                        "msg:Peer:chat-1", "msg:Peer:chat-2", "delete:Peer"}));
    EXPECT_TRUE(peer.WaitFinished());
}

// unshare's options that give a private network namespace here with loopback up, if any.
std::optional<QStringList> PrivateNamespaceCommand() {
    // A fresh network namespace has loopback down, so the ip command is needed as well as unshare.
    // ip is also looked for in sbin directories, which are often missing from PATH.
    const QString unshare = QStandardPaths::findExecutable("unshare");
    QString ip = QStandardPaths::findExecutable("ip");
    if (ip.isEmpty()) {
        ip = QStandardPaths::findExecutable("ip", {"/usr/sbin", "/sbin"});
    }
    if (unshare.isEmpty() || ip.isEmpty()) {
        return std::nullopt;
    }
    // Plain --net needs privilege. The second variant first creates a user namespace with the
    // caller mapped to root, which unprivileged users may be allowed to do.
    const QStringList variants[] = {{"--net"}, {"--user", "--map-root-user", "--net"}};
    for (const QStringList& variant : variants) {
        QProcess probe;
        // Each probe brings lo up inside a throwaway namespace; a normal exit with code 0 proves
        // the variant works here.
        probe.start(unshare, variant + QStringList{ip, "link", "set", "lo", "up"});
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0) {
            // The shell gets the ip path as $0 and the program the caller appends as $1. It brings
            // lo up in the new namespace and then execs that program there.
            return QStringList{unshare} + variant +
                   QStringList{"sh", "-c", "\"$0\" link set lo up && exec \"$1\"", ip};
        }
    }
    return std::nullopt;
}

TEST(PrivateNetworkNamespace, BroadcastSearchAndJoinChecks) {
    const auto command = PrivateNamespaceCommand();
    if (!command) {
        GTEST_SKIP() << "no private network namespace here (unshare --net is not permitted)";
    }
    QProcess checks;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets namespace_checks pass its own SetUp check inside the namespace.
    environment.insert("ZABBLO_PRIVATE_NETNS", "1");
    checks.setProcessEnvironment(environment);
    checks.setProcessChannelMode(QProcess::MergedChannels);
    checks.start(command->first(), command->mid(1) + QStringList{NETWORK_NAMESPACE_CHECKS});
    // Bounded at two minutes, because the whole checks program runs inside this one wait.
    ASSERT_TRUE(checks.waitForFinished(120000));
    const QByteArray output = checks.readAll();
    std::printf("%s", output.constData());
    EXPECT_EQ(checks.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(checks.exitCode(), 0);
    EXPECT_THAT(output.toStdString(), testing::HasSubstr("[  PASSED  ]"));
    // A zero exit code and PASSED also appear when every check is skipped, so any skip in the
    // namespace counts as a failure here.
    EXPECT_THAT(output.toStdString(), testing::Not(testing::HasSubstr("SKIPPED")));
}

} // namespace
