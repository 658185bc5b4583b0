#pragma once

// The frames two components exchange over their TCP connection. Each frame body starts with
// its kind; all numbers are little-endian, texts are UTF-8 behind a one-byte length.
//
//   Hello        version u16, application identifier, player name        joiner -> host
//   Welcome      version u16, the joiner's id u32, session name,
//                player count u8, then per player id u32 and name (host first) host -> joiner
//   Refusal      reason u8, the host's version u16                        host -> joiner
//   PlayerJoined id u32, name                                             host -> players
//   PlayerLeft   id u32                                                   host -> players
//   Data         from u32, to u32 (0 = every other player), the block    both ways
//   KeepAlive    nothing; sent on an idle connection                      both ways
//   Goodbye      nothing; the sender leaves the game                      both ways

#include "platform/network/frame_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zabblo::network {

inline constexpr uint16_t kProtocolVersion = 1;
// Player and session names: at most this many characters, so at most four times as many bytes.
inline constexpr std::size_t kMaxNameChars = 31;
inline constexpr std::size_t kMaxNameBytes = 4 * kMaxNameChars;
inline constexpr std::size_t kMaxIdentifierBytes = 64;
// The most players a session admits, whatever MaxPlayers says; keeps a welcome within one frame.
inline constexpr std::size_t kMaxListedPlayers = 16;
// Kind, sender and recipient take 9 bytes of a data frame.
inline constexpr std::size_t kMaxDataPayload = kMaxFrameBody - 9;

enum class FrameKind : uint8_t {
    Hello = 1,
    Welcome = 2,
    Refusal = 3,
    PlayerJoined = 4,
    PlayerLeft = 5,
    Data = 6,
    KeepAlive = 7,
    Goodbye = 8,
};

enum class RefusalReason : uint8_t {
    SessionFull = 1,
    ForeignApplication = 2,
    OtherVersion = 3,
    BadHello = 4,
};

struct WirePlayer {
    uint32_t id = 0;
    std::string name;
    bool operator==(const WirePlayer&) const = default;
};

struct HelloFrame {
    uint16_t version = kProtocolVersion;
    std::string identifier;
    std::string playerName;
    bool operator==(const HelloFrame&) const = default;
};

struct WelcomeFrame {
    uint16_t version = kProtocolVersion;
    uint32_t yourId = 0;
    std::string sessionName;
    std::vector<WirePlayer> players;
    bool operator==(const WelcomeFrame&) const = default;
};

struct RefusalFrame {
    RefusalReason reason = RefusalReason::BadHello;
    uint16_t version = kProtocolVersion;
    bool operator==(const RefusalFrame&) const = default;
};

struct PlayerJoinedFrame {
    WirePlayer player;
    bool operator==(const PlayerJoinedFrame&) const = default;
};

struct PlayerLeftFrame {
    uint32_t id = 0;
    bool operator==(const PlayerLeftFrame&) const = default;
};

struct DataFrame {
    uint32_t from = 0;
    uint32_t to = 0;
    std::string payload;
    bool operator==(const DataFrame&) const = default;
};

struct KeepAliveFrame {
    bool operator==(const KeepAliveFrame&) const = default;
};

struct GoodbyeFrame {
    bool operator==(const GoodbyeFrame&) const = default;
};

using Frame = std::variant<HelloFrame, WelcomeFrame, RefusalFrame, PlayerJoinedFrame,
                           PlayerLeftFrame, DataFrame, KeepAliveFrame, GoodbyeFrame>;

// Reads one frame body. Anything that is not exactly one well-formed frame within the bounds
// above (unknown kind, short field, oversized text, bytes left over) gives nothing.
std::optional<Frame> DecodeFrame(std::string_view body);

// The frame with its length header, ready to send. Texts are cut to their bounds; a data frame
// whose block exceeds kMaxDataPayload throws std::length_error.
std::string EncodeFrame(const Frame& frame);

} // namespace zabblo::network
