#pragma once

#include <string>

namespace zabblo {

// What the match rules ask of the window they run in.
class GameWindow {
public:
    virtual ~GameWindow() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    // Gives the play display the keyboard focus, if the main window is visible.
    virtual void FocusPlayDisplay() = 0;
    // The NEW command: asks for the opponent and starts a match.
    virtual void DoNew() = 0;
};

// The background music as the keys and the options see it. Used only while the
// music is ready.
class MusicControl {
public:
    virtual ~MusicControl() = default;
    virtual bool IsActive() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

// Where the match hands over to network play. Called only when a paddle's
// controller is remote, except the position sync, which runs in every play frame.
class NetworkPlay {
public:
    virtual ~NetworkPlay() = default;
    virtual void SyncPositions() = 0;
    virtual void SendScores(int leftScore, int rightScore) = 0;
    virtual void SendAbort() = 0;
    virtual void ClearPlayers() = 0;
    virtual std::string LocalPlayerName() = 0;
    // The name of an entry of the network player list, or empty where there is none.
    virtual std::string PlayerName(int entry) = 0;
};

} // namespace zabblo
