/*
 * Implements the network-game component. Open starts a HostSession or joins through a
 * ClientSession, and the session then reports joins, departures, messages and losses through the
 * SessionEvents overrides. Each report is queued together with the current generation and
 * delivered later from the event loop, one handler at a time, while delivering_ and opening_ hold
 * further delivery back. Open and Close start a new generation so events of an earlier game are
 * dropped, and delivery stops as soon as a handler has destroyed the component.
 */
#include "platform/network/dxplay.h"

#include "platform/network/client_session.h"
#include "platform/network/connection_dialog.h"
#include "platform/network/host_session.h"
#include "platform/network/player_name.h"
#include "platform/network/wire_format.h"

#include <QScopeGuard>
#include <QWidget>
#include <stdexcept>

namespace zabblo {

TDXPlay::TDXPlay(QWidget* owner) : QObject(owner), owner_(owner) {}

// Closing here lets the other players see this side leave.
TDXPlay::~TDXPlay() {
    Close();
}

const NetPlayer& TDXPlay::Player(int index) const {
    if (index < 0 || index >= players_.size()) {
        throw std::out_of_range("player index " + std::to_string(index) + " out of range");
    }
    return players_[index];
}

int TDXPlay::MaxMessageSize() {
    return static_cast<int>(network::kMaxDataPayload);
}

QString TDXPlay::SessionName() const {
    return session_ ? session_->SessionName() : QString();
}

quint16 TDXPlay::SessionPort() const {
    return session_ ? session_->TcpPort() : 0;
}

quint16 TDXPlay::DiscoveryPort() const {
    return session_ ? session_->DiscoveryPort() : 0;
}

int TDXPlay::MemberCount() const {
    // Stays 0 while a join is still waiting, because session_ is already set but opened_ is not.
    return opened_ && session_ ? session_->MemberCount() : 0;
}

void TDXPlay::Open() {
    Close();
    NetOpenRequest initial;
    initial.port = Port;
    // The dialog starts from the last accepted request, or else from defaults that set only the
    // port.
    network::ConnectionDialog dialog(GUID, Port, lastDialogRequest_.value_or(initial), owner_);
    if (dialog.exec() != QDialog::Accepted) {
        throw NetworkError("Operation aborted");
    }
    lastDialogRequest_ = dialog.Request();
    Open(*lastDialogRequest_);
}

void TDXPlay::Open(const NetOpenRequest& request) {
    // Rejects a nested Open while an earlier one is still inside Start or Join.
    if (opening_) {
        throw NetworkError("A network game is already being opened");
    }
    Close();
    const QString playerName = network::CleanName(request.playerName);
    if (playerName.isEmpty()) {
        throw NetworkError("The player name must not be empty");
    }
    const network::SessionSettings settings{GUID, MaxPlayers, Timeouts};

    // The new generation drops stale events, and opening_ holds delivery so events the session
    // queues during Start or Join wait until the game is set up.
    ++generation_;
    opening_ = true;
    const QPointer<TDXPlay> self(this);
    // On any throw this resets opening_, but only if the component still exists; otherwise it
    // would write to a destroyed object.
    auto endOpening = qScopeGuard([&] {
        if (self) {
            opening_ = false;
        }
    });

    if (request.mode == NetOpenRequest::Mode::Create) {
        const QString sessionName = network::CleanName(request.sessionName);
        if (sessionName.isEmpty()) {
            throw NetworkError("The session name must not be empty");
        }
        // The host is parented to this object but is deleted at once on failure, because session_
        // never held it.
        auto* host = new network::HostSession(*this, settings, this);
        try {
            host->Start(sessionName, playerName, request.port, Port);
        } catch (...) {
            delete host;
            throw;
        }
        session_ = host;
        isHost_ = true;
        players_ = {host->LocalPlayer()};
    } else {
        auto* client = new network::ClientSession(*this, settings, this);
        const QPointer<network::ClientSession> joining(client);
        // Known as the session already, so that Close() during the wait abandons the join.
        session_ = client;
        try {
            client->Join(request.address, request.port, playerName, Port);
        } catch (...) {
            // A Close during the wait may already have replaced session_ or deleted the client, so
            // each step is taken only if it still applies.
            if (self && session_ == joining) {
                session_ = nullptr;
            }
            if (joining) {
                joining->deleteLater();
            }
            throw;
        }
        // A joiner counts as host only when nobody else was in the session at join time.
        isHost_ = client->PlayersAtJoin().isEmpty();
        players_ = {client->LocalPlayer()};
        players_ += client->PlayersAtJoin();
    }
    local_ = session_->LocalPlayer();
    opened_ = true;
    endOpening.dismiss();
    // opening_ is cleared before the add handler runs so that events queued meanwhile can be
    // delivered.
    opening_ = false;

    if (OnAddPlayer) {
        const auto handler = OnAddPlayer;
        const NetPlayer added = local_;
        // If the handler destroyed the component, return without touching any member.
        if (!CallHandler([&] { handler(added); })) {
            return;
        }
    }
    // Delivers the events that piled up while opening_ held them back.
    ScheduleDelivery();
}

void TDXPlay::Close() {
    ++generation_;
    queue_.clear();
    if (session_ != nullptr) {
        network::GameSession* session = session_;
        // session_ is cleared before Leave so that anything reached from there sees no open
        // session; deletion waits for the event loop.
        session_ = nullptr;
        session->Leave();
        session->deleteLater();
    }
    opened_ = false;
    isHost_ = false;
    players_.clear();
    local_ = {};
}

void TDXPlay::SendMessage(quint32 to, const void* data, int size) {
    // Invalid or oversized blocks are dropped silently, with no error.
    if (!opened_ || session_ == nullptr || data == nullptr || size <= 0 ||
        size > MaxMessageSize()) {
        return;
    }
    session_->Send(to, QByteArray(static_cast<const char*>(data), size));
}

int TDXPlay::IndexOf(quint32 id) const {
    for (int i = 0; i < players_.size(); ++i) {
        if (players_[i].id == id) {
            return i;
        }
    }
    return -1;
}

void TDXPlay::PlayerJoined(const NetPlayer& player) {
    Queue(PendingEvent::Kind::AddPlayer, player);
}

void TDXPlay::PlayerLeft(quint32 id) {
    Queue(PendingEvent::Kind::DeletePlayer, {id, {}});
}

void TDXPlay::MessageArrived(quint32 from, const QByteArray& data) {
    Queue(PendingEvent::Kind::Message, {from, {}}, data);
}

void TDXPlay::HostLeft(quint32 hostId) {
    Queue(PendingEvent::Kind::HostLeft, {hostId, {}});
}

void TDXPlay::SessionLost() {
    Queue(PendingEvent::Kind::SessionLost, {});
}

void TDXPlay::Queue(PendingEvent::Kind kind, NetPlayer player, QByteArray data) {
    queue_.push_back({kind, std::move(player), std::move(data), generation_});
    ScheduleDelivery();
}

void TDXPlay::ScheduleDelivery() {
    // At most one delivery is posted at a time. While delivering or opening, nothing is posted,
    // because the running loop or the end of Open picks the events up.
    if (deliveryPosted_ || delivering_ || opening_ || queue_.empty()) {
        return;
    }
    deliveryPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared first so that a later Queue can post again.
            deliveryPosted_ = false;
            DeliverEvents();
        },
        Qt::QueuedConnection);
}

void TDXPlay::DeliverEvents() {
    // Events that arrive while a handler runs stay queued; this loop reaches them once the
    // handler has returned.
    while (!delivering_ && !opening_ && !queue_.empty()) {
        const PendingEvent event = std::move(queue_.front());
        queue_.pop_front();
        // An event stamped with generation 5 is skipped once Close has moved generation_ to 6.
        if (event.generation != generation_) {
            continue;
        }
        // false means a handler destroyed the component, so no member may be touched.
        if (!Deliver(event)) {
            return;
        }
    }
}

template <typename Call> bool TDXPlay::CallHandler(Call&& call) {
    const QPointer<TDXPlay> self(this);
    // The previous value is restored rather than false, so a handler call made inside another
    // keeps delivery held.
    const bool wasDelivering = delivering_;
    delivering_ = true;
    auto restore = qScopeGuard([&] {
        if (self) {
            delivering_ = wasDelivering;
        }
    });
    call();
    return !self.isNull();
}

bool TDXPlay::Deliver(const PendingEvent& event) {
    using Kind = PendingEvent::Kind;
    switch (event.kind) {
    case Kind::Message: {
        const int index = IndexOf(event.player.id);
        // Messages from ids no longer in the list, or from the local player, are ignored. Each
        // handler is copied before the call so that reassigning the member inside it does not
        // destroy the function while it runs.
        if (index < 0 || event.player.id == local_.id || !OnMessage) {
            return true;
        }
        const auto handler = OnMessage;
        // The sender is copied because the handler may change the list.
        const NetPlayer from = players_[index];
        return CallHandler(
            [&] { handler(from, event.data.constData(), static_cast<int>(event.data.size())); });
    }
    case Kind::AddPlayer: {
        // A host that announces a player twice, or this one, is not believed.
        if (event.player.id == local_.id || IndexOf(event.player.id) >= 0) {
            return true;
        }
        players_.append(event.player);
        if (!OnAddPlayer) {
            return true;
        }
        const auto handler = OnAddPlayer;
        return CallHandler([&] { handler(event.player); });
    }
    case Kind::DeletePlayer:
    case Kind::HostLeft: {
        // The local player is never removed through an event.
        const int index = event.player.id == local_.id ? -1 : IndexOf(event.player.id);
        if (index >= 0) {
            const NetPlayer leaving = players_[index];
            if (OnDeletePlayer) {
                const auto handler = OnDeletePlayer;
                if (!CallHandler([&] { handler(leaving); })) {
                    return false;
                }
            }
            // The entry is removed only if the handler neither closed nor reopened the game. Its
            // index is looked up again because the handler may have changed the list, for example
            // through ClearPlayers.
            if (event.generation == generation_) {
                const int stillAt = IndexOf(leaving.id);
                if (stillAt >= 0) {
                    players_.removeAt(stillAt);
                }
            }
        }
        // A cleanly leaving host is reported as a deletion first, then the game closes without any
        // further event.
        if (event.kind == Kind::HostLeft && event.generation == generation_) {
            Close();
        }
        return true;
    }
    case Kind::SessionLost: {
        if (OnSessionLost) {
            const auto handler = OnSessionLost;
            if (!CallHandler([&] { handler(); })) {
                return false;
            }
        }
        // Closes after the handler unless the handler already closed or reopened the game.
        if (event.generation == generation_) {
            Close();
        }
        return true;
    }
    }
    return true;
}

} // namespace zabblo
