#pragma once

#include <string>

namespace zabblo {

// The network-game component as the network match uses it: a session of two
// players, its player list and synchronous sending of blocks.
class NetworkComponent {
public:
    virtual ~NetworkComponent() = default;
    // Closes a game still open and opens a new one through the connection dialog.
    // Raises an error whose text says what failed ("Operation aborted" when the
    // dialog was cancelled).
    virtual void Open() = 0;
    virtual bool IsHost() const = 0;
    virtual int PlayerCount() const = 0;
    // The name of an entry of the player list; entry 0 is the local player.
    virtual std::string PlayerName(int index) const = 0;
    virtual std::string LocalPlayerName() const = 0;
    virtual void ClearPlayers() = 0;
    virtual int MaxPlayers() const = 0;
    // Sends a block to every other player; does nothing while no game is open.
    virtual void Send(const std::string& block) = 0;
};

// What the network match asks of the window it runs in.
class NetworkWindow {
public:
    virtual ~NetworkWindow() = default;
    // Shows a text in a message box and returns once the user has closed it.
    virtual void ShowMessage(const std::string& text) = 0;
    // One turn of the wait for the peer: handles the pending window events, then
    // sleeps 10 ms. Returns false when the main window is closing, which ends the wait.
    virtual bool WaitTurn() = 0;
};

} // namespace zabblo
