/*
 * Joins a game hosted elsewhere and keeps one connection to the host. Join runs synchronously: an
 * optional local-network search, the TCP connect, then the hello and its answer. Each step waits
 * in a nested event loop through WaitFor and throws NetworkError on failure. Frame and socket
 * callbacks set flags and call Wake, which quits that loop so WaitFor checks its condition again.
 * Once the host has admitted this player, HandleFrame passes data and membership changes on to the
 * session events, and End or Leave closes the link, guarded by ended_.
 */
#include "platform/network/client_session.h"

#include "platform/network/network_error.h"
#include "platform/network/peer_link.h"
#include "platform/network/player_name.h"
#include "platform/network/session_finder.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTimer>

namespace zabblo::network {
namespace {

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

std::string Where(const QString& address, quint16 port) {
    return Utf8(address) + " port " + std::to_string(port);
}

// BadHello and any unlisted reason fall through to the general refusal text.
std::string RefusalText(RefusalReason reason) {
    switch (reason) {
    case RefusalReason::SessionFull:
        return "Cannot join the game: session full";
    case RefusalReason::ForeignApplication:
        return "Cannot join: the host is not a copy of this game";
    case RefusalReason::OtherVersion:
        return "Cannot join: the host runs another version of this game";
    case RefusalReason::BadHello:
        break;
    }
    return "Cannot join: the host refused this player";
}

} // namespace

ClientSession::ClientSession(SessionEvents& events, SessionSettings settings, QObject* parent)
    : GameSession(events, std::move(settings), parent) {}

ClientSession::~ClientSession() {
    Leave();
}

void ClientSession::Wake() {
    if (waiting_ != nullptr) {
        waiting_->quit();
    }
}

bool ClientSession::WaitFor(const std::function<bool()>& done, int timeoutMs) {
    const QPointer<ClientSession> self(this);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The single-shot deadline quits the loop even when nothing calls Wake; once it has fired,
    // isActive is false and the next pass returns false.
    deadline.start(timeoutMs);
    while (!done()) {
        // Set by Leave before admission, so a Join still in progress ends with this exception.
        if (abandoned_) {
            throw NetworkError("Operation aborted");
        }
        if (!deadline.isActive()) {
            return false;
        }
        waiting_ = &loop;
        loop.exec();
        if (!self) {
            // The component went away meanwhile; nothing of it may be touched any more.
            throw NetworkError("Operation aborted");
        }
        waiting_ = nullptr;
    }
    return true;
}

void ClientSession::Join(const QString& address, quint16 port, const QString& playerName,
                         quint16 discoveryPort) {
    playerName_ = playerName;
    // An address that trims to nothing starts a search; the address and port of the session found
    // then replace the given ones, in later error texts too.
    address_ = address.trimmed();
    port_ = port;
    if (address_.isEmpty()) {
        const FoundSession found = FindOpenSession(discoveryPort);
        address_ = found.address.toString();
        port_ = found.port;
    }
    Connect(address_, port_);
    Handshake(playerName);
    StartLivenessTimer();
}

FoundSession ClientSession::FindOpenSession(quint16 discoveryPort) {
    SessionFinder finder(settings_.identifier);
    std::optional<FoundSession> chosen;
    bool sawFull = false;
    // Full sessions only choose the error text; the first open session wins, and later reports are
    // ignored.
    connect(&finder, &SessionFinder::sessionFound, this, [&](const FoundSession& session) {
        if (session.full) {
            sawFull = true;
        } else if (!chosen) {
            chosen = session;
            Wake();
        }
    });
    if (!finder.Start(discoveryPort)) {
        throw NetworkError("Cannot search the local network for games");
    }
    // The return value is not needed: chosen alone tells success from timeout.
    WaitFor([&] { return chosen.has_value(); }, settings_.timeouts.search);
    if (!chosen) {
        throw NetworkError(sawFull ? "Cannot join: every game found on the local network is "
                                     "full (session full)"
                                   : "No open game was found on the local network");
    }
    return *chosen;
}

void ClientSession::Connect(const QString& address, quint16 port) {
    QPointer<QTcpSocket> socket = new QTcpSocket(this);
    // Deletes the socket when this call ends by exception; dismissed only after it has connected.
    auto dropSocket = qScopeGuard([&socket] { delete socket.data(); });
    bool connected = false;
    std::optional<QAbstractSocket::SocketError> failure;
    connect(socket, &QTcpSocket::connected, this, [&] {
        connected = true;
        Wake();
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [&](QAbstractSocket::SocketError error) {
        failure = error;
        Wake();
    });
    socket->connectToHost(address, port);
    const bool inTime =
        WaitFor([&] { return connected || failure.has_value(); }, settings_.timeouts.handshake);
    // Cuts the lambdas off before returning, since they refer to locals of this call.
    disconnect(socket, nullptr, this, nullptr);

    if (!inTime) {
        throw NetworkError("Timed out connecting to " + Where(address, port));
    }
    if (failure) {
        switch (*failure) {
        case QAbstractSocket::HostNotFoundError:
            throw NetworkError("Address not found: " + Utf8(address));
        case QAbstractSocket::ConnectionRefusedError:
            throw NetworkError("Connection refused by " + Where(address, port) +
                               ": no game is open there");
        case QAbstractSocket::SocketTimeoutError:
            throw NetworkError("Timed out connecting to " + Where(address, port));
        default:
            throw NetworkError("Cannot connect to " + Where(address, port) + ": " +
                               Utf8(socket->errorString()));
        }
    }
    dropSocket.dismiss();
    link_ = new PeerLink(socket, this);
}

void ClientSession::Handshake(const QString& playerName) {
    link_->onFrame = [this](const Frame& frame) { HandleFrame(frame); };
    // Before admission a lost link only records why, for Handshake to report; after admission,
    // losing the link ends the session as lost.
    link_->onLost = [this](LinkLoss loss, const QString&) {
        if (joined_) {
            End(false);
            return;
        }
        (loss == LinkLoss::Garbled ? garbled_ : lost_) = true;
        Wake();
    };
    link_->Send(HelloFrame{kProtocolVersion, Utf8(settings_.identifier), Utf8(playerName)});

    // The answer arrives through HandleFrame, which sets joined_, refusal_ or garbled_ and then
    // calls Wake.
    const bool inTime = WaitFor([this] { return joined_ || refusal_ || garbled_ || lost_; },
                                settings_.timeouts.handshake);
    if (joined_) {
        return;
    }
    // link_ is a QPointer and may already be gone.
    if (link_) {
        link_->Close(false);
    }
    // Checked from the most specific reason to the least; only when none is set is the failure
    // reported as a timeout.
    if (refusal_) {
        throw NetworkError(RefusalText(*refusal_));
    }
    if (garbled_) {
        throw NetworkError("Cannot join: " + Where(address_, port_) +
                           " is another program, not a copy of this game");
    }
    if (lost_) {
        throw NetworkError("Cannot join: " + Where(address_, port_) +
                           " closed the connection without answering");
    }
    (void)inTime;
    throw NetworkError("Timed out waiting for an answer from " + Where(address_, port_));
}

void ClientSession::TakeWelcome(const WelcomeFrame& welcome) {
    if (welcome.version != kProtocolVersion) {
        refusal_ = RefusalReason::OtherVersion;
        link_->Close(false);
        return;
    }
    // A welcome with no players, or with the id 0 for this player, is treated like an answer from
    // a foreign program.
    if (welcome.players.empty() || welcome.yourId == 0) {
        garbled_ = true;
        link_->Close(false);
        return;
    }
    local_ = {welcome.yourId, playerName_};
    sessionName_ = CleanName(QString::fromStdString(welcome.sessionName));
    hostId_ = welcome.players.front().id;
    // The host is the first listed player; members_ holds this player, then everyone listed: with
    // host 1 and player 2 listed and yourId 3, it holds 3, 1, 2 and MemberCount gives 3.
    members_ = {local_.id};
    for (const auto& player : welcome.players) {
        playersAtJoin_.append({player.id, CleanName(QString::fromStdString(player.name))});
        members_.append(player.id);
    }
    joined_ = true;
}

void ClientSession::HandleFrame(const Frame& frame) {
    // Before admission any frame settles the handshake, as a welcome, a refusal or otherwise
    // garbled; Wake lets WaitFor see the result.
    if (!joined_) {
        if (const auto* welcome = std::get_if<WelcomeFrame>(&frame)) {
            TakeWelcome(*welcome);
        } else if (const auto* refusal = std::get_if<RefusalFrame>(&frame)) {
            refusal_ = refusal->reason;
            link_->Close(false);
        } else {
            garbled_ = true;
            link_->Close(false);
        }
        Wake();
        return;
    }
    if (ended_) {
        return;
    }
    if (const auto* data = std::get_if<DataFrame>(&frame)) {
        // Payloads under 4 bytes are dropped without notice.
        if (data->payload.size() >= 4) {
            events_->MessageArrived(data->from, QByteArray::fromStdString(data->payload));
        }
    } else if (const auto* joined = std::get_if<PlayerJoinedFrame>(&frame)) {
        members_.append(joined->player.id);
        events_->PlayerJoined(
            {joined->player.id, CleanName(QString::fromStdString(joined->player.name))});
    } else if (const auto* left = std::get_if<PlayerLeftFrame>(&frame)) {
        members_.removeAll(left->id);
        events_->PlayerLeft(left->id);
    } else if (std::holds_alternative<KeepAliveFrame>(frame)) {
        // Only proves the host is there.
    } else if (std::holds_alternative<GoodbyeFrame>(frame)) {
        End(true);
    } else {
        // Any other frame kind after admission ends the session as lost.
        End(false);
    }
}

void ClientSession::End(bool hostSaidGoodbye) {
    // Runs once; later calls, and calls after Leave, do nothing.
    if (ended_) {
        return;
    }
    ended_ = true;
    StopLivenessTimer();
    if (link_) {
        link_->Close(false);
    }
    members_.clear();
    if (hostSaidGoodbye) {
        events_->HostLeft(hostId_);
    } else {
        events_->SessionLost();
    }
}

void ClientSession::Send(quint32 to, const QByteArray& data) {
    // Sending before admission or after the end is dropped without notice.
    if (!joined_ || ended_ || !link_) {
        return;
    }
    link_->Send(DataFrame{local_.id, to, data.toStdString()});
}

void ClientSession::Leave() {
    // Before admission this makes a pending WaitFor throw, which ends a Join in progress.
    if (!joined_) {
        abandoned_ = true;
        Wake();
    }
    if (ended_) {
        return;
    }
    // Unlike End, reports no event.
    ended_ = true;
    StopLivenessTimer();
    if (link_) {
        link_->Close(joined_);
    }
    members_.clear();
}

int ClientSession::MemberCount() const {
    return static_cast<int>(members_.size());
}

void ClientSession::CheckLiveness(qint64 now, bool stalled) {
    // Checked only while admitted and not ended; a true result from KeepAliveAndCheckSilence ends
    // the session as lost.
    if (joined_ && !ended_ && link_ && KeepAliveAndCheckSilence(*link_, now, stalled)) {
        End(false);
    }
}

} // namespace zabblo::network
