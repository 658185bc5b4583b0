#pragma once

// The network-game component: two (or more) copies of the game meet in a session that one of
// them creates and the others join, and exchange blocks of bytes. Everything runs on the UI
// thread. Events reach the game one at a time, in arrival order, whenever the thread processes
// events; an event that arrives while a handler runs (say, inside a message box the handler
// shows) waits until that handler has returned.

#include "platform/network/net_open_request.h"
#include "platform/network/net_player.h"
#include "platform/network/net_timeouts.h"
#include "platform/network/network_error.h"
#include "platform/network/session_events.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <optional>

class QWidget;

namespace zabblo {

namespace network {
class GameSession;
}

class TDXPlay : public QObject, private network::SessionEvents {
    Q_OBJECT
public:
    // The connection dialog opens over owner, which also owns the component.
    explicit TDXPlay(QWidget* owner = nullptr);
    ~TDXPlay() override;

    // Sessions and searches match only this application identifier.
    QString GUID = QStringLiteral("{8B17B288-0AE8-43B9-AFBD-CB94F5617631}");
    // The most players a created session admits (at most 16).
    int MaxPlayers = 2;
    // The UDP port on which sessions are searched for and answer, and the TCP port the dialog
    // offers. 0 lets a host take any free port for answering searches (tests).
    quint16 Port = 6584;
    NetTimeouts Timeouts;

    // Closes a game still open, shows the connection dialog and opens what it asks for.
    // Throws NetworkError: "Operation aborted" when the dialog is cancelled or closed, otherwise
    // a text saying what failed. On success the local player exists under the name entered,
    // the players already in the session are in the list (no add event for them), IsHost()
    // is true exactly when no other player was present, OnAddPlayer has fired for the local
    // player, and messages begin to arrive.
    void Open();
    // The same without the dialog.
    void Open(const NetOpenRequest& request);
    // Leaves the game; the other players see this side leave. No events for ourselves.
    void Close();

    bool Opened() const { return opened_; }
    bool IsHost() const { return opened_ && isHost_; }

    // Entry 0 is the local player; on a joiner entry 1 is the host, on the host entry 1 is the
    // first player who joined. Player() throws std::out_of_range for a wrong index.
    int PlayerCount() const { return static_cast<int>(players_.size()); }
    const NetPlayer& Player(int index) const;
    // Empties the list. Messages and departures of players no longer in it are not reported;
    // the component keeps its own record of the session.
    void ClearPlayers() { players_.clear(); }
    const NetPlayer& LocalPlayer() const { return local_; }

    // Sends a block to player `to`, 0 = every other player: complete, in order, without a
    // delivery report. Does nothing while no game is open, and for blocks of more than
    // MaxMessageSize bytes.
    void SendMessage(quint32 to, const void* data, int size);
    static int MaxMessageSize();

    // Handlers. OnMessage: once per message of another player in the list (never for blocks
    // under 4 bytes); data is valid during the call only. OnAddPlayer: for the local player
    // while the game opens and for each player who joins later, after the entry was added.
    // OnDeletePlayer: when another player in the list leaves or is dropped; the entry leaves
    // the list after the handler returns. OnSessionLost: the host was lost without a goodbye;
    // the game is closed after the handler returns. A host that leaves cleanly is reported
    // through OnDeletePlayer, after which the game is closed quietly.
    std::function<void(const NetPlayer& from, const void* data, int size)> OnMessage;
    std::function<void(const NetPlayer& player)> OnAddPlayer;
    std::function<void(const NetPlayer& player)> OnDeletePlayer;
    std::function<void()> OnSessionLost;

    // Beyond what the game uses: the session's name, the TCP port the host listens on (on a
    // joiner, the host's port), the UDP port a host answers searches on (0 when it could not
    // bind it), the players in the session whether or not still in the list, and the request
    // the dialog last returned.
    QString SessionName() const;
    quint16 SessionPort() const;
    quint16 DiscoveryPort() const;
    int MemberCount() const;
    std::optional<NetOpenRequest> LastDialogRequest() const { return lastDialogRequest_; }

private:
    struct PendingEvent {
        enum class Kind { Message, AddPlayer, DeletePlayer, HostLeft, SessionLost };
        Kind kind;
        NetPlayer player;
        QByteArray data;
        quint64 generation;
    };

    // network::SessionEvents
    void PlayerJoined(const NetPlayer& player) override;
    void PlayerLeft(quint32 id) override;
    void MessageArrived(quint32 from, const QByteArray& data) override;
    void HostLeft(quint32 hostId) override;
    void SessionLost() override;

    void Queue(PendingEvent::Kind kind, NetPlayer player, QByteArray data = {});
    void ScheduleDelivery();
    void DeliverEvents();
    // Returns false when the component was destroyed by the handler.
    bool Deliver(const PendingEvent& event);
    // Calls one handler with delivery held, so events arriving meanwhile wait.
    template <typename Call> bool CallHandler(Call&& call);
    int IndexOf(quint32 id) const;

    QPointer<QWidget> owner_;
    network::GameSession* session_ = nullptr;
    bool opened_ = false;
    bool isHost_ = false;
    bool opening_ = false;
    QList<NetPlayer> players_;
    NetPlayer local_;
    std::optional<NetOpenRequest> lastDialogRequest_;

    std::deque<PendingEvent> queue_;
    // Closing or opening starts a new generation; queued events of an older one are dropped.
    quint64 generation_ = 0;
    bool delivering_ = false;
    bool deliveryPosted_ = false;
};

} // namespace zabblo
