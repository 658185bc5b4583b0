#pragma once

// The texts the game shows: the window title and the status lines of the play area.
namespace zabblo::texts {

inline constexpr const char* kTitle = "Zabblo by Quillan of Quendolin";
inline constexpr const char* kGetReady = "Get Ready...";
inline constexpr const char* kAbortedByUser = "Aborted by User";
inline constexpr const char* kConnectionLost = "Connection Lost";
inline constexpr const char* kWaitingForPlayer = "Waiting for Player to join...";
inline constexpr const char* kConnecting = "Connecting...";

// The bitmap font's alphabet: cell p - 1 of the font picture holds the p-th character.
inline constexpr const char* kAlphabets =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ     0123456789...               ";

} // namespace zabblo::texts
