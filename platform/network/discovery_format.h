#pragma once

// The datagrams that find open sessions: a searcher sends a query on the configuration's UDP
// port (by broadcast or to one address); each host of the same application identifier and
// protocol version answers the sender with its session. Both start with a four-byte mark.
//
//   Query   "ZBLQ", version u16, application identifier
//   Answer  "ZBLA", version u16, application identifier, TCP port u16, full u8 (0 or 1),
//           most players u8, session name, player count u8, the players' names

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zabblo::network {

// Datagrams above this size are dropped unread.
inline constexpr std::size_t kMaxDatagram = 1024;

struct DiscoveryQuery {
    uint16_t version = 0;
    std::string identifier;
    bool operator==(const DiscoveryQuery&) const = default;
};

struct DiscoveryAnswer {
    uint16_t version = 0;
    std::string identifier;
    uint16_t tcpPort = 0;
    bool full = false;
    uint8_t maxPlayers = 0;
    std::string sessionName;
    std::vector<std::string> players;
    bool operator==(const DiscoveryAnswer&) const = default;
};

std::string EncodeDiscoveryQuery(const DiscoveryQuery& query);
std::optional<DiscoveryQuery> DecodeDiscoveryQuery(std::string_view datagram);

// Lists only as many players as fit into kMaxDatagram.
std::string EncodeDiscoveryAnswer(const DiscoveryAnswer& answer);
std::optional<DiscoveryAnswer> DecodeDiscoveryAnswer(std::string_view datagram);

} // namespace zabblo::network
