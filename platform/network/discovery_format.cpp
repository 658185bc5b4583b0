/*
 * Encodes and decodes the session-search datagrams: a query carrying the protocol version and
 * application identifier, and an answer that adds the host's TCP port, a full flag, the player
 * limit, the session name and a list of player names. Encoders cut every text to its size limit.
 * Decoders return nullopt for a datagram that is too large, lacks the expected mark, ends early,
 * has bytes left over or holds an out-of-range field.
 */
#include "platform/network/discovery_format.h"

#include "platform/network/byte_io.h"
#include "platform/network/wire_format.h"

#include <algorithm>

namespace zabblo::network {
namespace {

constexpr std::string_view kQueryMark = "ZBLQ";
constexpr std::string_view kAnswerMark = "ZBLA";

// Reads exactly mark.size() bytes; a datagram shorter than the mark fails because Raw then yields
// no value.
bool TakeMark(ByteReader& in, std::string_view mark) {
    const auto bytes = in.Raw(mark.size());
    return bytes && *bytes == mark;
}

} // namespace

std::string EncodeDiscoveryQuery(const DiscoveryQuery& query) {
    ByteWriter out;
    out.Raw(kQueryMark);
    out.U16(query.version);
    // Truncating to kMaxIdentifierBytes keeps the text within the limit the decoder accepts.
    out.ShortText(query.identifier.substr(0, kMaxIdentifierBytes));
    return out.Take();
}

std::optional<DiscoveryQuery> DecodeDiscoveryQuery(std::string_view datagram) {
    if (datagram.size() > kMaxDatagram) {
        return std::nullopt;
    }
    ByteReader in(datagram);
    if (!TakeMark(in, kQueryMark)) {
        return std::nullopt;
    }
    const auto version = in.U16();
    // Each field is read only if the one before it succeeded, so a truncated datagram yields
    // nullopt at its first missing field.
    auto identifier = version ? in.ShortText(kMaxIdentifierBytes) : std::nullopt;
    if (!identifier || !in.AtEnd()) {
        return std::nullopt;
    }
    return DiscoveryQuery{*version, std::move(*identifier)};
}

std::string EncodeDiscoveryAnswer(const DiscoveryAnswer& answer) {
    ByteWriter out;
    out.Raw(kAnswerMark);
    out.U16(answer.version);
    out.ShortText(answer.identifier.substr(0, kMaxIdentifierBytes));
    out.U16(answer.tcpPort);
    out.U8(answer.full ? 1 : 0);
    out.U8(answer.maxPlayers);
    out.ShortText(answer.sessionName.substr(0, kMaxNameBytes));
    // The size is counted as if the count byte were already written. Each name then costs one
    // length byte plus its truncated bytes. With 40 bytes so far, size starts at 41, and a 20-byte
    // name needs 41 + 21 = 62 ≤ 1024, so it is listed. The loop stops at the first name that does
    // not fit, and no later, shorter name is tried.
    std::size_t size = out.Bytes().size() + 1;
    std::size_t count = 0;
    while (count < answer.players.size() && count < kMaxListedPlayers) {
        const auto nameSize = std::min(answer.players[count].size(), kMaxNameBytes);
        if (size + 1 + nameSize > kMaxDatagram) {
            break;
        }
        size += 1 + nameSize;
        ++count;
    }
    // The count goes before the names so the decoder knows how many to read.
    out.U8(static_cast<uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        out.ShortText(answer.players[i].substr(0, kMaxNameBytes));
    }
    return out.Take();
}

std::optional<DiscoveryAnswer> DecodeDiscoveryAnswer(std::string_view datagram) {
    if (datagram.size() > kMaxDatagram) {
        return std::nullopt;
    }
    ByteReader in(datagram);
    if (!TakeMark(in, kAnswerMark)) {
        return std::nullopt;
    }
    DiscoveryAnswer answer;
    const auto version = in.U16();
    auto identifier = version ? in.ShortText(kMaxIdentifierBytes) : std::nullopt;
    const auto port = identifier ? in.U16() : std::nullopt;
    const auto full = port ? in.U8() : std::nullopt;
    const auto maxPlayers = full ? in.U8() : std::nullopt;
    auto sessionName = maxPlayers ? in.ShortText(kMaxNameBytes) : std::nullopt;
    const auto count = sessionName ? in.U8() : std::nullopt;
    // A count value means every earlier field was read. A full byte other than 0 or 1, or more
    // names than kMaxListedPlayers, rejects the datagram before any name is read.
    if (!count || *full > 1 || *count > kMaxListedPlayers) {
        return std::nullopt;
    }
    answer.version = *version;
    answer.identifier = std::move(*identifier);
    answer.tcpPort = *port;
    answer.full = *full == 1;
    answer.maxPlayers = *maxPlayers;
    answer.sessionName = std::move(*sessionName);
    for (int i = 0; i < *count; ++i) {
        auto name = in.ShortText(kMaxNameBytes);
        if (!name) {
            return std::nullopt;
        }
        answer.players.push_back(std::move(*name));
    }
    // Trailing bytes after the last name make the whole answer invalid.
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return answer;
}

} // namespace zabblo::network
