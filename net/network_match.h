#pragma once

#include "game/game_shell.h"
#include "net/network_component.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zabblo {

class Game;

// A match between two copies of the game. The copy that created the session hosts:
// it plays the left paddle, moves the ball and scores, and sends the positions and
// scores; the copy that joined plays the right paddle, sends it, and follows.
class NetworkMatch : public NetworkPlay {
public:
    NetworkMatch(Game& game, NetworkComponent& component, NetworkWindow& window);

    // The position text of the last play frame, and the right paddle's Y then.
    std::string LastSyncText;
    double LastSentPaddleY = -1.0;
    // The decimal separator numbers are written with: the user's locale's, read at
    // start and whenever the locale changes.
    char DecimalSeparator = '.';

    // Opens the network game, waits for the peer and starts the match.
    void OpenNetworkMatch();
    void StartNetworkMatch(bool host);
    bool Waiting() const { return waiting_; }

    void SendNetMessage(std::uint32_t type, std::string_view text);

    // Handlers of the component's events.
    void DXPlay1Message(const void* data, std::size_t size);
    void DXPlay1AddPlayer(const std::string& name);
    void DXPlay1DeletePlayer();
    void DXPlay1SessionLost();

    // NetworkPlay
    void SyncPositions() override;
    void SendScores(int leftScore, int rightScore) override;
    void SendAbort() override;
    void ClearPlayers() override;
    std::string LocalPlayerName() override;
    std::string PlayerName(int entry) override;

private:
    void HostMessage(std::uint32_t type, const std::string& text);
    void ClientMessage(std::uint32_t type, const std::string& text);
    std::string Number(double value) const;

    Game& game_;
    NetworkComponent& component_;
    NetworkWindow& window_;
    bool waiting_ = false;
    bool abortFromPeer_ = false;
};

} // namespace zabblo
