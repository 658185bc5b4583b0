#pragma once

// The common side of a host's and a joiner's session: sending, leaving, and the timer that
// sends keep-alives and finds silent peers.

#include "platform/network/net_player.h"
#include "platform/network/net_timeouts.h"
#include "platform/network/session_events.h"
#include "platform/network/wire_format.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace zabblo::network {

class PeerLink;

struct SessionSettings {
    QString identifier;
    int maxPlayers = 2;
    NetTimeouts timeouts;
};

class GameSession : public QObject {
    Q_OBJECT
public:
    GameSession(SessionEvents& events, SessionSettings settings, QObject* parent);

    // Sends one block to player `to`, 0 = every other player; nothing once the session ended.
    virtual void Send(quint32 to, const QByteArray& data) = 0;
    // Leaves the game: the peers are told; no further events are reported.
    virtual void Leave() = 0;
    // Players in the session, the local one included, whatever the game's list holds.
    virtual int MemberCount() const = 0;
    virtual quint16 TcpPort() const = 0;
    virtual quint16 DiscoveryPort() const { return 0; }

    const NetPlayer& LocalPlayer() const { return local_; }
    const QString& SessionName() const { return sessionName_; }

protected:
    // Called every liveness turn; stalled is true when the turn came late because the thread
    // was held up, in which case no peer may be judged silent.
    virtual void CheckLiveness(qint64 now, bool stalled) = 0;
    void StartLivenessTimer();
    void StopLivenessTimer();
    // Sends a keep-alive when the link has been idle; true when the peer has been silent too
    // long and must be dropped.
    bool KeepAliveAndCheckSilence(PeerLink& link, qint64 now, bool stalled) const;

    SessionEvents* events_;
    SessionSettings settings_;
    NetPlayer local_;
    QString sessionName_;

private:
    QTimer livenessTimer_;
    qint64 lastTurn_ = 0;
};

} // namespace zabblo::network
