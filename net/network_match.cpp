/*
 * Runs a two-player network match over a NetworkComponent. OpenNetworkMatch opens the session and
 * pumps window events until a second player appears, then starts the match with host or client
 * roles. During play, SyncPositions and SendScores send semicolon-separated number texts as net
 * messages. Incoming blocks reach DXPlay1Message, are decoded and are routed by role to
 * HostMessage or ClientMessage, which write positions and scores into the Game. abortFromPeer_ is
 * true only while DoAbort runs for a peer's abort, so ClearPlayers sends no abort back during it.
 */
#include "net/network_match.h"

#include "game/game.h"
#include "game/texts.h"
#include "net/extract_field.h"
#include "net/net_message.h"
#include "net/number_text.h"

#include <exception>
#include <optional>

namespace zabblo {

namespace {

constexpr const char* kFieldSeparator = ";";

// Fields count from 1, and the index is narrowed to uint8_t, where 255 would select the last
// field.
std::string Field(const std::string& text, int index) {
    return net::ExtractField(text, static_cast<std::uint8_t>(index), kFieldSeparator);
}

} // namespace

NetworkMatch::NetworkMatch(Game& game, NetworkComponent& component, NetworkWindow& window)
    : game_(game), component_(component), window_(window) {}

std::string NetworkMatch::Number(double value) const {
    return net::FormatFloat(value, DecimalSeparator);
}

void NetworkMatch::OpenNetworkMatch() {
    try {
        component_.Open();
    } catch (const std::exception& error) {
        // Any error from Open, including a cancelled dialog, is only shown; no game state has been
        // changed yet.
        window_.ShowMessage(error.what());
        return;
    }
    game_.StatusText = component_.IsHost() ? texts::kWaitingForPlayer : texts::kConnecting;
    game_.Connecting = true;
    // Draw the waiting text once: no frame tick runs during the wait.
    game_.DXTimerTimer(0);

    waiting_ = true;
    bool windowOpen = true;
    // Each turn handles window events, so a stop can arrive meanwhile. The wait ends when a second
    // player is listed, the window closes or the match is stopped.
    do {
        windowOpen = window_.WaitTurn();
    } while (windowOpen && component_.PlayerCount() <= 1 && !game_.MatchStopped);
    waiting_ = false;

    // Only the failure paths reset Connecting here; the successful path goes on to
    // StartNetworkMatch.
    if (!windowOpen || game_.MatchStopped) {
        game_.Connecting = false;
        return;
    }
    StartNetworkMatch(component_.IsHost());
}

void NetworkMatch::StartNetworkMatch(bool host) {
    const std::string title = texts::kTitle;
    if (host) {
        game_.StartMatch(ckLocal, ckRemote, title + " HOST");
    } else {
        game_.StartMatch(ckRemote, ckLocal, title + " CLIENT");
    }
}

void NetworkMatch::SendNetMessage(std::uint32_t type, std::string_view text) {
    // With at most one allowed player there is no peer, so nothing is encoded or sent.
    if (component_.MaxPlayers() <= 1) {
        return;
    }
    component_.Send(net::EncodeNetMessage(type, text));
}

void NetworkMatch::SyncPositions() {
    std::string text;
    // Only the host, whose Player2 is remote, sends paddle and ball. The client keeps an empty
    // text, which equals LastSyncText from the start, so it never sends one.
    if (game_.Player2->Controller == ckRemote) {
        // With separator "." and Player1 Y 120.5, ball X 40 and ball Y 7.25, this gives
        // "120.5;40;7.25".
        text = Number(game_.Player1->Y) + kFieldSeparator + Number(game_.Ball->X) +
               kFieldSeparator + Number(game_.Ball->Y);
    }
    // An unchanged text is not sent again, which saves one message per idle frame.
    if (text != LastSyncText) {
        SendNetMessage(net::nmPosition, text);
    }
    LastSyncText = text;
    // Only the client, whose Player1 is remote, sends its paddle, and only when Y changed. The
    // initial -1 forces the first send unless Y really is -1.
    if (game_.Player1->Controller == ckRemote && game_.Player2->Y != LastSentPaddleY) {
        SendNetMessage(net::nmPosition, Number(game_.Player2->Y));
    }
    LastSentPaddleY = game_.Player2->Y;
}

void NetworkMatch::SendScores(int leftScore, int rightScore) {
    SendNetMessage(net::nmScore,
                   std::to_string(leftScore) + kFieldSeparator + std::to_string(rightScore));
}

void NetworkMatch::SendAbort() {
    SendNetMessage(net::nmAbort, "1");
}

void NetworkMatch::ClearPlayers() {
    // The host's own abort also ends the client's match: it tells the client
    // before it forgets the client. An abort that came from the client is not
    // sent back.
    if (!abortFromPeer_) {
        SendAbort();
    }
    component_.ClearPlayers();
}

std::string NetworkMatch::LocalPlayerName() {
    return component_.LocalPlayerName();
}

std::string NetworkMatch::PlayerName(int entry) {
    // Entries beyond the list give an empty name instead of reaching the component.
    return entry < component_.PlayerCount() ? component_.PlayerName(entry) : std::string();
}

void NetworkMatch::DXPlay1Message(const void* data, std::size_t size) {
    const std::optional<net::DecodedNetMessage> message = net::DecodeNetMessage(data, size);
    if (!message) {
        return;
    }
    // Position messages carry different fields per role, so routing depends on who hosts.
    if (component_.IsHost()) {
        HostMessage(message->type, message->text);
    } else {
        ClientMessage(message->type, message->text);
    }
}

void NetworkMatch::HostMessage(std::uint32_t type, const std::string& text) {
    if (type == net::nmAbort) {
        abortFromPeer_ = true;
        game_.DoAbort();
        abortFromPeer_ = false;
    } else if (type == net::nmPosition) {
        // The host reads the whole text, untrimmed.
        if (const auto y = net::ParseFloat(text)) {
            game_.Player2->Y = *y;
        }
    }
}

void NetworkMatch::ClientMessage(std::uint32_t type, const std::string& text) {
    if (type == net::nmScore) {
        // Each field is applied before the next is read; a side gains at most one
        // point per message.
        const auto left = net::ParseInt(Field(text, 1));
        if (!left) {
            return;
        }
        // The score is not assigned directly: a received 5 against a local 2 calls ScorePoint
        // once. A left score that fails to parse also skips the right one.
        if (*left > game_.Player1->Score) {
            game_.ScorePoint(game_.Player1->Score);
        }
        const auto right = net::ParseInt(Field(text, 2));
        if (right && *right > game_.Player2->Score) {
            game_.ScorePoint(game_.Player2->Score);
        }
    } else if (type == net::nmPosition) {
        double* const targets[] = {&game_.Player1->Y, &game_.Ball->X, &game_.Ball->Y};
        // Fields are stored as they parse, so a bad third field still leaves the first two
        // applied.
        for (int field = 1; field <= 3; ++field) {
            const auto value = net::ParseFloat(Field(text, field));
            if (!value) {
                return;
            }
            *targets[field - 1] = *value;
        }
    } else if (type == net::nmAbort && game_.Player1->Controller == ckRemote) {
        // The host aborted its match with us: ours ends too, without a message back.
        game_.EndMatch(0);
        game_.MatchRunning = false;
    }
}

void NetworkMatch::DXPlay1AddPlayer(const std::string& name) {
    window_.ShowMessage(name);
}

void NetworkMatch::DXPlay1DeletePlayer() {
    // Status text and MatchStopped are set only when not already stopped, so an earlier stop
    // reason stays shown.
    game_.MatchRunning = false;
    if (!game_.MatchStopped) {
        game_.StatusText = texts::kConnectionLost;
        game_.MatchStopped = true;
    }
}

void NetworkMatch::DXPlay1SessionLost() {
    game_.StatusText = texts::kConnectionLost;
    game_.MatchStopped = true;
    game_.MatchRunning = false;
}

} // namespace zabblo
