/*
 * Hosts a game. A TCP server accepts connections, and each one is wrapped in a PeerLink that must
 * send a hello before it is admitted; a discovery responder describes the session to searches.
 * Admitted joiners get ids counting up from 2, the host being 1. Their data frames are delivered
 * locally and relayed to the other joiners with the sender rewritten. links_ holds guarded
 * pointers, so links that deleted themselves become null and are swept out. Leave ends everything
 * once, and the destructor calls it.
 */
#include "platform/network/host_session.h"

#include "platform/network/discovery_format.h"
#include "platform/network/discovery_responder.h"
#include "platform/network/network_error.h"
#include "platform/network/peer_link.h"
#include "platform/network/player_name.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

namespace zabblo::network {
namespace {

// Connections that have not said hello yet; more than this are turned away at once.
constexpr int kMaxPendingConnections = 8;
constexpr quint32 kHostPlayerId = 1;

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

HostSession::HostSession(SessionEvents& events, SessionSettings settings, QObject* parent)
    : GameSession(events, std::move(settings), parent) {}

HostSession::~HostSession() {
    Leave();
}

void HostSession::Start(const QString& sessionName, const QString& playerName, quint16 tcpPort,
                        quint16 discoveryPort) {
    sessionName_ = sessionName;
    local_ = {kHostPlayerId, playerName};

    server_ = new QTcpServer(this);
    server_->setMaxPendingConnections(kMaxPendingConnections);
    // Any listens on IPv6 and IPv4 together; without IPv6 on this system, IPv4 alone.
    if (!server_->listen(QHostAddress::Any, tcpPort) &&
        !server_->listen(QHostAddress::AnyIPv4, tcpPort)) {
        throw NetworkError("Cannot create the game on port " + std::to_string(tcpPort) + ": " +
                           Utf8(server_->errorString()));
    }
    connect(server_, &QTcpServer::newConnection, this, [this] { AcceptPending(); });

    responder_ = new DiscoveryResponder(settings_.identifier, this);
    // Builds the answer from the session's state at the moment it is called, so the player list
    // and the full flag are current.
    responder_->describe = [this] {
        DiscoveryAnswer answer;
        answer.version = kProtocolVersion;
        answer.identifier = Utf8(settings_.identifier);
        answer.tcpPort = TcpPort();
        answer.full = MemberCount() >= AdmissionLimit();
        answer.maxPlayers = static_cast<uint8_t>(AdmissionLimit());
        answer.sessionName = Utf8(sessionName_);
        answer.players.push_back(Utf8(local_.name));
        for (const PeerLink* link : Admitted()) {
            answer.players.push_back(Utf8(link->playerName));
        }
        return answer;
    };
    responder_->Bind(discoveryPort);
    StartLivenessTimer();
}

quint16 HostSession::TcpPort() const {
    return server_ ? server_->serverPort() : 0;
}

quint16 HostSession::DiscoveryPort() const {
    return responder_ ? responder_->Port() : 0;
}

int HostSession::AdmissionLimit() const {
    // The configured maximum, clamped to at least 1 and at most kMaxListedPlayers; a setting of 0
    // or less admits only the host, so any joiner is refused as full.
    return std::clamp(settings_.maxPlayers, 1, static_cast<int>(kMaxListedPlayers));
}

QList<PeerLink*> HostSession::Admitted() const {
    QList<PeerLink*> admitted;
    for (const auto& link : links_) {
        // Closed links and links still waiting for their hello are not members.
        if (link && !link->IsClosed() && link->admitted) {
            admitted.append(link);
        }
    }
    return admitted;
}

int HostSession::MemberCount() const {
    // The host counts as one member; after Leave the count is 0.
    return left_ ? 0 : 1 + Admitted().size();
}

void HostSession::AcceptPending() {
    while (server_->hasPendingConnections()) {
        QTcpSocket* socket = server_->nextPendingConnection();
        // Null entries are links that deleted themselves; sweeping them first keeps the pending
        // count accurate.
        links_.removeAll(nullptr);
        const auto pending = std::count_if(
            links_.begin(), links_.end(), [](const auto& link) { return link && !link->admitted; });
        // After Leave, or with 8 connections already waiting for their hello, the new socket is
        // aborted and never wrapped.
        if (left_ || pending >= kMaxPendingConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* link = new PeerLink(socket, this);
        links_.append(link);
        link->onFrame = [this, link](const Frame& frame) { HandleFrame(link, frame); };
        // Any loss drops the link; for a link never admitted, Drop only removes it.
        link->onLost = [this, link](LinkLoss, const QString&) { Drop(link); };
    }
}

void HostSession::HandleFrame(PeerLink* link, const Frame& frame) {
    // Before admission only a hello is accepted; any other frame closes the link without a reply.
    if (!link->admitted) {
        if (const auto* hello = std::get_if<HelloFrame>(&frame)) {
            Admit(link, *hello);
        } else {
            link->Close(false);
            links_.removeAll(link);
        }
        return;
    }
    if (const auto* data = std::get_if<DataFrame>(&frame)) {
        // The sender is the connection's player, whatever the frame claims.
        DataFrame relayed{link->playerId, data->to, data->payload};
        // The game gets blocks addressed to everyone or to the host only when they hold at least
        // four bytes, but shorter blocks are still relayed below.
        if (data->to == 0 || data->to == local_.id) {
            if (data->payload.size() >= 4) {
                events_->MessageArrived(link->playerId, QByteArray::fromStdString(data->payload));
            }
        }
        if (data->to == 0) {
            SendToOthers(relayed, link);
        } else {
            // A block for one joiner goes only to that joiner and never back to its sender; an
            // unknown id reaches no one.
            for (PeerLink* other : Admitted()) {
                if (other->playerId == data->to && other != link) {
                    other->Send(relayed);
                }
            }
        }
    } else if (std::holds_alternative<KeepAliveFrame>(frame)) {
        // Only proves the peer is there.
    } else if (std::holds_alternative<GoodbyeFrame>(frame)) {
        // Close clears the link's onLost, so Drop has to be called here for the others to hear the
        // player left.
        link->Close(false);
        Drop(link);
    } else {
        // Only the host speaks the other kinds.
        link->Close(false);
        Drop(link);
    }
}

// The checks run in this order: application identifier, protocol version, a name still non-empty
// after cleaning, then room; the first failure is answered with a refusal.
void HostSession::Admit(PeerLink* link, const HelloFrame& hello) {
    if (QString::fromStdString(hello.identifier) != settings_.identifier) {
        Refuse(link, RefusalReason::ForeignApplication);
        return;
    }
    if (hello.version != kProtocolVersion) {
        Refuse(link, RefusalReason::OtherVersion);
        return;
    }
    const QString name = CleanName(QString::fromUtf8(hello.playerName));
    if (name.isEmpty()) {
        Refuse(link, RefusalReason::BadHello);
        return;
    }
    // The newcomer is not admitted yet, so it is not counted; with a limit of 4 and three members,
    // it still gets in.
    if (MemberCount() >= AdmissionLimit()) {
        Refuse(link, RefusalReason::SessionFull);
        return;
    }

    WelcomeFrame welcome;
    // Ids only increase, so an id is never given out twice in a session.
    welcome.yourId = nextPlayerId_++;
    welcome.sessionName = Utf8(sessionName_);
    welcome.players.push_back({local_.id, Utf8(local_.name)});
    for (const PeerLink* other : Admitted()) {
        welcome.players.push_back({other->playerId, Utf8(other->playerName)});
    }
    // The welcome's list was built before the link was marked admitted, so it holds the host and
    // earlier joiners but not the newcomer; the others are told only after the newcomer has its
    // welcome.
    link->playerId = welcome.yourId;
    link->playerName = name;
    link->admitted = true;
    link->Send(welcome);
    SendToOthers(PlayerJoinedFrame{{link->playerId, Utf8(name)}}, link);
    events_->PlayerJoined({link->playerId, name});
}

void HostSession::Refuse(PeerLink* link, RefusalReason reason) {
    link->Send(RefusalFrame{reason, kProtocolVersion});
    link->Close(false);
    links_.removeAll(link);
}

void HostSession::Drop(PeerLink* link) {
    links_.removeAll(link);
    // Links never admitted, or dropped after Leave, are only forgotten and no one is told.
    if (left_ || !link->admitted) {
        return;
    }
    // Clearing the flag means a second Drop of the same link reports nothing.
    link->admitted = false;
    SendToOthers(PlayerLeftFrame{link->playerId}, link);
    events_->PlayerLeft(link->playerId);
}

void HostSession::SendToOthers(const Frame& frame, const PeerLink* except) {
    for (PeerLink* other : Admitted()) {
        if (other != except) {
            other->Send(frame);
        }
    }
}

void HostSession::Send(quint32 to, const QByteArray& data) {
    if (left_) {
        return;
    }
    // To 0 goes to every joiner; an id that matches no joiner sends nothing.
    const DataFrame frame{local_.id, to, data.toStdString()};
    for (PeerLink* link : Admitted()) {
        if (to == 0 || link->playerId == to) {
            link->Send(frame);
        }
    }
}

void HostSession::CheckLiveness(qint64 now, bool stalled) {
    // Iterates a copy because closing or dropping a link removes it from links_.
    const auto links = links_;
    for (const auto& link : links) {
        if (!link || link->IsClosed()) {
            continue;
        }
        if (!link->admitted) {
            // A connection that gives no hello within the handshake time is closed, unless this
            // turn came late.
            if (!stalled && link->MsSinceOpened(now) >= settings_.timeouts.handshake) {
                link->Close(false);
                links_.removeAll(link);
            }
        } else if (KeepAliveAndCheckSilence(*link, now, stalled)) {
            link->Close(false);
            Drop(link);
        }
    }
    // Links that deleted themselves during this turn are swept out.
    links_.removeAll(nullptr);
}

void HostSession::Leave() {
    if (left_) {
        return;
    }
    // Set first, so Send, MemberCount and Drop treat the session as ended from here on.
    left_ = true;
    StopLivenessTimer();
    if (server_) {
        server_->close();
    }
    if (responder_) {
        responder_->Close();
    }
    const auto links = links_;
    links_.clear();
    for (const auto& link : links) {
        if (link) {
            // Only admitted players get a goodbye; connections still in their handshake are just
            // closed.
            link->Close(link->admitted);
        }
    }
}

} // namespace zabblo::network
