#pragma once

// The session of a player who joins a game: one connection to the host.

#include "platform/network/game_session.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class QEventLoop;

namespace zabblo::network {

struct FoundSession;

class ClientSession : public GameSession {
    Q_OBJECT
public:
    ClientSession(SessionEvents& events, SessionSettings settings, QObject* parent);
    ~ClientSession() override;

    // Connects and says hello; returns once the host has admitted this player. An empty
    // address searches the local network on discoveryPort for the first open session.
    // Processes events meanwhile. Throws NetworkError saying what failed.
    void Join(const QString& address, quint16 port, const QString& playerName,
              quint16 discoveryPort);

    // The players the host listed on admission, host first.
    const QList<NetPlayer>& PlayersAtJoin() const { return playersAtJoin_; }

    void Send(quint32 to, const QByteArray& data) override;
    void Leave() override;
    int MemberCount() const override;
    quint16 TcpPort() const override { return port_; }

protected:
    void CheckLiveness(qint64 now, bool stalled) override;

private:
    FoundSession FindOpenSession(quint16 discoveryPort);
    void Connect(const QString& address, quint16 port);
    void Handshake(const QString& playerName);
    void HandleFrame(const Frame& frame);
    void TakeWelcome(const WelcomeFrame& welcome);
    void End(bool hostSaidGoodbye);
    void Wake();
    // Runs the event loop until done() holds, the time is up, or the join is abandoned.
    // Returns false when the time ran out.
    bool WaitFor(const std::function<bool()>& done, int timeoutMs);

    QPointer<PeerLink> link_;
    quint16 port_ = 0;
    quint32 hostId_ = 0;
    QList<NetPlayer> playersAtJoin_;
    QList<quint32> members_;
    QString address_;
    QString playerName_;
    QEventLoop* waiting_ = nullptr;
    bool joined_ = false;
    bool ended_ = false;
    bool abandoned_ = false;
    // Why the handshake did not finish, when it did not.
    std::optional<RefusalReason> refusal_;
    bool garbled_ = false;
    bool lost_ = false;
};

} // namespace zabblo::network
