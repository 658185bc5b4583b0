/*
 * Checks the framing layer, the frame codec and the discovery datagram codec by round trips and by
 * feeding them damaged input. A frame on the stream is a two-byte little-endian body length
 * followed by the body; the body starts with a type byte, and FrameReader cuts such frames out of
 * bytes appended in any pieces. DecodeFrame takes one body without its header and must refuse
 * anything that is not exactly one well-formed frame. The discovery functions encode and decode
 * whole datagrams that start with a four-byte magic.
 */
#include "platform/network/discovery_format.h"
#include "platform/network/frame_reader.h"
#include "platform/network/wire_format.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zabblo::network {
namespace {

using namespace std::string_literals;

// Strips the length header so the result is the exact input DecodeFrame expects.
std::string Body(const Frame& frame) {
    return EncodeFrame(frame).substr(kFrameHeaderSize);
}

// Pulls frames until Next stops giving one; `last` then holds the status that stopped it, NeedMore
// or Broken, for the caller to check.
std::vector<std::string> ReadAll(FrameReader& reader, FrameReader::Status& last) {
    std::vector<std::string> bodies;
    std::string body;
    while ((last = reader.Next(body)) == FrameReader::Status::Frame) {
        bodies.push_back(body);
    }
    return bodies;
}

TEST(FrameReader, GivesTheSameFramesHoweverTheStreamIsCut) {
    // The bodies cover one byte, a length above 255 that needs both header bytes, the largest
    // allowed body and a body made only of zero bytes.
    const std::vector<std::string> bodies = {"a", std::string(300, 'b'),
                                             std::string(kMaxFrameBody, 'c'), "\0\0"s};
    std::string stream;
    for (const auto& body : bodies) {
        stream += FrameBytes(body);
    }
    // A chunk of 1 splits every header between its two bytes, 3 and 7 cut headers and bodies at
    // shifting points, 4097 cuts just past the largest body, and the full size delivers everything
    // at once.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                              std::size_t{4097}, stream.size()}) {
        FrameReader reader;
        std::vector<std::string> got;
        FrameReader::Status last{};
        // Frames are collected after each piece, so a reader that kept a frame until more bytes
        // arrived would fail here.
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            reader.Append(std::string_view(stream).substr(at, chunk));
            for (auto& body : ReadAll(reader, last)) {
                got.push_back(std::move(body));
            }
            ASSERT_NE(last, FrameReader::Status::Broken);
        }
        EXPECT_EQ(got, bodies) << "chunk " << chunk;
        // Nothing may remain buffered once the last frame has been taken.
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

// The header is read little-endian: "\x01\x10" is 0x1001 = 4097 and "\x00\x10" is 0x1000 = 4096,
// so 4096 is the largest length accepted and 0 is refused.
TEST(FrameReader, LengthOutOfBoundsBreaksTheStreamAtTheHeader) {
    struct Case {
        std::string header;
        bool broken;
    };
    const Case cases[] = {
        {"\x00\x00"s, true},  // an empty frame
        {"\x01\x10"s, true},  // 4097
        {"\xFF\xFF"s, true},  // 65535
        {"\x00\x10"s, false}, // 4096, waits for its body
    };
    for (const auto& c : cases) {
        FrameReader reader;
        reader.Append(c.header);
        std::string body;
        const auto status = reader.Next(body);
        EXPECT_EQ(status == FrameReader::Status::Broken, c.broken);
        EXPECT_EQ(reader.Broken(), c.broken);
        if (c.broken) {
            // Stays broken, whatever follows.
            reader.Append(FrameBytes("x"));
            EXPECT_EQ(reader.Next(body), FrameReader::Status::Broken);
        }
    }
}

// The first byte alone is half a header; after "\x00" the length reads 3, but only two body bytes
// have come, so the frame completes only with the "c".
TEST(FrameReader, WaitsForAHeaderSplitInTwo) {
    FrameReader reader;
    std::string body;
    reader.Append("\x03"s);
    EXPECT_EQ(reader.Next(body), FrameReader::Status::NeedMore);
    reader.Append("\x00"s
                  "ab"s);
    EXPECT_EQ(reader.Next(body), FrameReader::Status::NeedMore);
    reader.Append("c");
    EXPECT_EQ(reader.Next(body), FrameReader::Status::Frame);
    EXPECT_EQ(body, "abc");
}

// Bodies of zero bytes or above the bound throw; the two-byte body gets the header "\x02\x00".
TEST(FrameBytes, RefusesBodiesOutOfBounds) {
    EXPECT_THROW(FrameBytes(""), std::length_error);
    EXPECT_THROW(FrameBytes(std::string(kMaxFrameBody + 1, 'x')), std::length_error);
    EXPECT_EQ(FrameBytes("ab"), "\x02\x00"s
                                "ab");
}

// Covers limit values: names of the largest length, a welcome listing the most players with that
// name, an id of 0xFFFFFFFF, empty strings, an unknown refusal reason, an empty data block and the
// largest one.
TEST(WireFormat, EveryFrameReadsBackAsWritten) {
    const std::string longest(kMaxNameBytes, 'n');
    std::vector<WirePlayer> manyPlayers;
    for (uint32_t id = 1; id <= kMaxListedPlayers; ++id) {
        manyPlayers.push_back({id, longest});
    }
    const Frame frames[] = {
        HelloFrame{kProtocolVersion, "{8B17B288-0AE8-43B9-AFBD-CB94F5617631}", "Alice"},
        HelloFrame{7, "", ""},
        WelcomeFrame{kProtocolVersion, 2, "Evening match", {{1, "Alice"}}},
        WelcomeFrame{kProtocolVersion, 0xFFFFFFFF, longest, manyPlayers},
        RefusalFrame{RefusalReason::SessionFull, kProtocolVersion},
        RefusalFrame{static_cast<RefusalReason>(200), 3},
        PlayerJoinedFrame{{3, "Carol"}},
        PlayerLeftFrame{3},
        DataFrame{2, 0, "\x00\x01\x02\x03"s},
        DataFrame{1, 2, ""},
        DataFrame{1, 2, std::string(kMaxDataPayload, 'd')},
        KeepAliveFrame{},
        GoodbyeFrame{},
    };
    for (const auto& frame : frames) {
        const auto decoded = DecodeFrame(Body(frame));
        ASSERT_TRUE(decoded) << frame.index();
        EXPECT_EQ(*decoded, frame) << frame.index();
    }
}

// Body length 9 = type 1 + version 2 + one length byte and "id" 2 + one length byte and "Al" 2;
// version 0x0102 is written low byte first.
TEST(WireFormat, LaysOutAHelloLittleEndian) {
    EXPECT_EQ(EncodeFrame(HelloFrame{0x0102, "id", "Al"}), "\x09\x00"
                                                           "\x01"
                                                           "\x02\x01"
                                                           "\x02"
                                                           "id"
                                                           "\x02"
                                                           "Al"s);
}

// Each body is cut short, carries trailing bytes or states a length beyond its bound; the first
// four are an empty body, a lone type byte and type bytes with nothing after them.
TEST(WireFormat, RefusesBodiesThatAreNotExactlyOneFrame) {
    const std::string tooLongName(kMaxNameBytes + 1, 'n');
    const std::string cases[] = {
        "",
        "\x00"s,
        "\x09"s,
        "\xFF"s,
        "\x01\x01"s,                                // hello cut in its version
        "\x01\x01\x00\x02id"s,                      // hello without a name
        "\x01\x01\x00\x02id\x05Al"s,                // name shorter than its length
        "\x01\x01\x00\x00"s + "\x7D" + tooLongName, // name above the bound
        "\x01\x01\x00\x41"s + std::string(65, 'i') +
            "\x01"
            "A",                                 // identifier above the bound
        "\x02\x01\x00\x02\x00\x00\x00\x00\x11"s, // welcome listing 17 players
        "\x02\x01\x00\x02\x00\x00\x00\x00\x01"s, // welcome missing its player
        "\x03\x01"s,                             // refusal without version
        "\x05\x01\x00\x00"s,                     // player left, id cut
        "\x06\x01\x00\x00\x00\x02\x00"s,         // data, recipient cut
        "\x07\x00"s,                             // keep-alive with a byte behind it
        "\x08x"s,                                // goodbye with a byte behind it
        "\x05\x01\x00\x00\x00\x00"s,             // player left with a byte behind it
    };
    for (const auto& body : cases) {
        EXPECT_FALSE(DecodeFrame(body)) << testing::PrintToString(body);
    }
}

// The largest data block fills the largest frame body exactly, so one byte more has to throw
// instead of producing a frame the reader would refuse.
TEST(WireFormat, DataBlocksAreBoundedByTheFrame) {
    EXPECT_EQ(EncodeFrame(DataFrame{1, 0, std::string(kMaxDataPayload, 'x')}).size(),
              kFrameHeaderSize + kMaxFrameBody);
    EXPECT_THROW(EncodeFrame(DataFrame{1, 0, std::string(kMaxDataPayload + 1, 'x')}),
                 std::length_error);
}

// The third answer uses an empty identifier, port 65535 and no players.
TEST(DiscoveryFormat, QueriesAndAnswersReadBackAsWritten) {
    const DiscoveryQuery query{kProtocolVersion, "{app}"};
    EXPECT_EQ(DecodeDiscoveryQuery(EncodeDiscoveryQuery(query)), query);
    const DiscoveryAnswer answers[] = {
        {kProtocolVersion, "{app}", 6584, false, 2, "Evening", {"Alice"}},
        {kProtocolVersion, "{app}", 1, true, 16, "", {"Alice", "Bob"}},
        {9, "", 65535, false, 0, "x", {}},
    };
    for (const auto& answer : answers) {
        EXPECT_EQ(DecodeDiscoveryAnswer(EncodeDiscoveryAnswer(answer)), answer);
    }
}

// Every field is at its largest and 16 long player names are listed; the encoder has to drop
// players until the datagram fits, keeping at least one.
TEST(DiscoveryFormat, AnAnswerListsOnlyThePlayersThatFitOneDatagram) {
    DiscoveryAnswer answer{kProtocolVersion,
                           std::string(kMaxIdentifierBytes, 'i'),
                           6584,
                           true,
                           16,
                           std::string(kMaxNameBytes, 's'),
                           {}};
    for (int i = 0; i < 16; ++i) {
        answer.players.push_back(std::string(kMaxNameBytes, 'p'));
    }
    const auto datagram = EncodeDiscoveryAnswer(answer);
    EXPECT_LE(datagram.size(), kMaxDatagram);
    const auto decoded = DecodeDiscoveryAnswer(datagram);
    ASSERT_TRUE(decoded);
    EXPECT_GT(decoded->players.size(), 0u);
    EXPECT_LT(decoded->players.size(), 16u);
}

TEST(DiscoveryFormat, RefusesDatagramsThatAreNotExactlyOneMessage) {
    const std::string query = EncodeDiscoveryQuery({kProtocolVersion, "{app}"});
    const std::string answer =
        EncodeDiscoveryAnswer({kProtocolVersion, "{app}", 6584, false, 2, "S", {"A"}});
    // Offset 4 + 2 + 1 + 5 + 2 = 14 skips the magic, the version, the length byte and the five
    // bytes of "{app}", and the port, reaching the full flag; 2 is neither false nor true.
    std::string badFull = answer;
    badFull[4 + 2 + 1 + 5 + 2] = 2;
    // The queries are refused when empty, holding only a magic, carrying a byte too many or too
    // few, or with the magic in lower case, so the magic comparison is case-sensitive.
    const std::string queries[] = {"",
                                   "ZBLQ",
                                   "ZBLA\x01\x00\x00"s,
                                   query + "x",
                                   query.substr(0, query.size() - 1),
                                   "zblq" + query.substr(4)};
    for (const auto& datagram : queries) {
        EXPECT_FALSE(DecodeDiscoveryQuery(datagram)) << testing::PrintToString(datagram);
    }
    // A query is not taken for an answer, and an answer padded past kMaxDatagram is refused even
    // though its message is complete.
    const std::string answers[] = {"",           query,
                                   answer + "x", answer.substr(0, answer.size() - 1),
                                   badFull,      answer + std::string(kMaxDatagram, '\0')};
    for (const auto& datagram : answers) {
        EXPECT_FALSE(DecodeDiscoveryAnswer(datagram)) << testing::PrintToString(datagram);
    }
}

} // namespace
} // namespace zabblo::network
