#pragma once

// The session of the player who created the game: it listens for joiners (IPv4 and IPv6),
// admits at most MaxPlayers players, answers searches, and relays messages between joiners.

#include "platform/network/game_session.h"

#include <QList>
#include <QPointer>

class QTcpServer;

namespace zabblo::network {

class DiscoveryResponder;
struct HelloFrame;

class HostSession : public GameSession {
    Q_OBJECT
public:
    HostSession(SessionEvents& events, SessionSettings settings, QObject* parent);
    ~HostSession() override;

    // Starts listening on tcpPort (0 = any free port) and answering searches on
    // discoveryPort. Throws NetworkError when the port cannot be taken. A discovery port that
    // cannot be bound only means the session cannot be found by searching.
    void Start(const QString& sessionName, const QString& playerName, quint16 tcpPort,
               quint16 discoveryPort);

    void Send(quint32 to, const QByteArray& data) override;
    void Leave() override;
    int MemberCount() const override;
    quint16 TcpPort() const override;
    quint16 DiscoveryPort() const override;

protected:
    void CheckLiveness(qint64 now, bool stalled) override;

private:
    void AcceptPending();
    void HandleFrame(PeerLink* link, const Frame& frame);
    void Admit(PeerLink* link, const HelloFrame& hello);
    void Refuse(PeerLink* link, RefusalReason reason);
    void Drop(PeerLink* link);
    void SendToOthers(const Frame& frame, const PeerLink* except);
    QList<PeerLink*> Admitted() const;
    int AdmissionLimit() const;

    QTcpServer* server_ = nullptr;
    DiscoveryResponder* responder_ = nullptr;
    QList<QPointer<PeerLink>> links_;
    quint32 nextPlayerId_ = 2;
    bool left_ = false;
};

} // namespace zabblo::network
