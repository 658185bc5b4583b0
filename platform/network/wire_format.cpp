/*
 * Encodes and decodes the session protocol's frames. A body is one kind byte followed by fields
 * written with ByteWriter and read with ByteReader. EncodeFrame visits the Frame variant with
 * BodyWriter and wraps the body with FrameBytes. DecodeFrame checks the body's size, decodes by
 * kind, and requires that the fields use up the body exactly. Writing cuts texts and player lists
 * to the same limits that reading enforces.
 */
#include "platform/network/wire_format.h"

#include "platform/network/byte_io.h"

#include <stdexcept>

namespace zabblo::network {
namespace {

// Cuts to at most maxBytes, counted in bytes and not in characters.
std::string_view Bounded(std::string_view text, std::size_t maxBytes) {
    return text.substr(0, maxBytes);
}

std::optional<Frame> DecodeBody(FrameKind kind, ByteReader& in) {
    switch (kind) {
    case FrameKind::Hello: {
        HelloFrame hello;
        // Each read runs only if the one before it succeeded, so one check at the end catches a
        // body that stops early.
        const auto version = in.U16();
        auto identifier = version ? in.ShortText(kMaxIdentifierBytes) : std::nullopt;
        auto name = identifier ? in.ShortText(kMaxNameBytes) : std::nullopt;
        if (!name) {
            return std::nullopt;
        }
        hello.version = *version;
        hello.identifier = std::move(*identifier);
        hello.playerName = std::move(*name);
        return hello;
    }
    case FrameKind::Welcome: {
        WelcomeFrame welcome;
        const auto version = in.U16();
        const auto yourId = version ? in.U32() : std::nullopt;
        auto sessionName = yourId ? in.ShortText(kMaxNameBytes) : std::nullopt;
        const auto count = sessionName ? in.U8() : std::nullopt;
        // A count over kMaxListedPlayers is rejected before any entry is read.
        if (!count || *count > kMaxListedPlayers) {
            return std::nullopt;
        }
        welcome.version = *version;
        welcome.yourId = *yourId;
        welcome.sessionName = std::move(*sessionName);
        for (int i = 0; i < *count; ++i) {
            const auto id = in.U32();
            auto name = id ? in.ShortText(kMaxNameBytes) : std::nullopt;
            if (!name) {
                return std::nullopt;
            }
            welcome.players.push_back({*id, std::move(*name)});
        }
        return welcome;
    }
    case FrameKind::Refusal: {
        const auto reason = in.U8();
        const auto version = reason ? in.U16() : std::nullopt;
        if (!version) {
            return std::nullopt;
        }
        // Any reason byte is accepted as it stands.
        return RefusalFrame{static_cast<RefusalReason>(*reason), *version};
    }
    case FrameKind::PlayerJoined: {
        const auto id = in.U32();
        auto name = id ? in.ShortText(kMaxNameBytes) : std::nullopt;
        if (!name) {
            return std::nullopt;
        }
        return PlayerJoinedFrame{{*id, std::move(*name)}};
    }
    case FrameKind::PlayerLeft: {
        const auto id = in.U32();
        if (!id) {
            return std::nullopt;
        }
        return PlayerLeftFrame{*id};
    }
    case FrameKind::Data: {
        const auto from = in.U32();
        const auto to = from ? in.U32() : std::nullopt;
        if (!to) {
            return std::nullopt;
        }
        // The payload is everything after the two ids, so its length follows from the body's
        // length; an empty payload is allowed.
        return DataFrame{*from, *to, std::string(in.Rest())};
    }
    // These kinds have no fields, so any extra byte fails the end check in DecodeFrame.
    case FrameKind::KeepAlive:
        return KeepAliveFrame{};
    case FrameKind::Goodbye:
        return GoodbyeFrame{};
    }
    // Reached for a kind byte that matches no case.
    return std::nullopt;
}

struct BodyWriter {
    ByteWriter& out;

    void operator()(const HelloFrame& f) {
        out.U8(static_cast<uint8_t>(FrameKind::Hello));
        out.U16(f.version);
        out.ShortText(Bounded(f.identifier, kMaxIdentifierBytes));
        out.ShortText(Bounded(f.playerName, kMaxNameBytes));
    }
    void operator()(const WelcomeFrame& f) {
        out.U8(static_cast<uint8_t>(FrameKind::Welcome));
        out.U16(f.version);
        out.U32(f.yourId);
        out.ShortText(Bounded(f.sessionName, kMaxNameBytes));
        // Players past kMaxListedPlayers are left out, so the count fits in one byte and stays
        // within the decoder's limit.
        const auto count =
            f.players.size() > kMaxListedPlayers ? kMaxListedPlayers : f.players.size();
        out.U8(static_cast<uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            out.U32(f.players[i].id);
            out.ShortText(Bounded(f.players[i].name, kMaxNameBytes));
        }
    }
    void operator()(const RefusalFrame& f) {
        out.U8(static_cast<uint8_t>(FrameKind::Refusal));
        out.U8(static_cast<uint8_t>(f.reason));
        out.U16(f.version);
    }
    void operator()(const PlayerJoinedFrame& f) {
        out.U8(static_cast<uint8_t>(FrameKind::PlayerJoined));
        out.U32(f.player.id);
        out.ShortText(Bounded(f.player.name, kMaxNameBytes));
    }
    void operator()(const PlayerLeftFrame& f) {
        out.U8(static_cast<uint8_t>(FrameKind::PlayerLeft));
        out.U32(f.id);
    }
    void operator()(const DataFrame& f) {
        // Unlike texts, a payload is never cut: an oversized one throws std::length_error out of
        // EncodeFrame.
        if (f.payload.size() > kMaxDataPayload) {
            throw std::length_error("data block too large for one frame");
        }
        out.U8(static_cast<uint8_t>(FrameKind::Data));
        out.U32(f.from);
        out.U32(f.to);
        out.Raw(f.payload);
    }
    void operator()(const KeepAliveFrame&) { out.U8(static_cast<uint8_t>(FrameKind::KeepAlive)); }
    void operator()(const GoodbyeFrame&) { out.U8(static_cast<uint8_t>(FrameKind::Goodbye)); }
};

} // namespace

std::optional<Frame> DecodeFrame(std::string_view body) {
    // Refusing an empty body here means the kind byte read below always exists.
    if (body.empty() || body.size() > kMaxFrameBody) {
        return std::nullopt;
    }
    ByteReader in(body);
    const auto kind = static_cast<FrameKind>(*in.U8());
    auto frame = DecodeBody(kind, in);
    // Trailing bytes after a complete set of fields make the whole frame invalid.
    if (!frame || !in.AtEnd()) {
        return std::nullopt;
    }
    return frame;
}

std::string EncodeFrame(const Frame& frame) {
    ByteWriter out;
    std::visit(BodyWriter{out}, frame);
    return FrameBytes(out.Bytes());
}

} // namespace zabblo::network
