/*
 * Tests the block layout: a little-endian 4-byte type, a little-endian 4-byte TextLen, TextLen
 * bytes of text copied up to the first zero and zero-filled behind it, then four zero bytes, for
 * 12 + TextLen bytes in all. Decoding is checked against encoding, against empty, negative and
 * short blocks, for cutting text at the bytes received, at TextLen and at a zero, and for turning
 * commas into points.
 */
#include "net/net_message.h"

#include <gtest/gtest.h>
#include <string>

namespace net {
namespace {

using namespace std::string_literals;

// Builds bytes from ints so that zeros and values above 127 can be written directly.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) {
        bytes += static_cast<char>(v);
    }
    return bytes;
}

TEST(EncodeNetMessage, EmptyTextIsTwelveBytesWithZeroTextLen) {
    EXPECT_EQ(EncodeNetMessage(nmPosition, ""), std::string(12, '\0'));
}

TEST(EncodeNetMessage, LaysOutTypeLengthTextTerminatorAndZeroPadding) {
    struct Case {
        uint32_t type;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {nmAbort, "1", Bytes({2, 0, 0, 0, 1, 0, 0, 0, '1', 0, 0, 0, 0})},
        {nmScore, "15;13", Bytes({1, 0, 0, 0, 5, 0, 0, 0, '1', '5', ';', '1', '3', 0, 0, 0, 0})},
        {0x04030201, "x", Bytes({1, 2, 3, 4, 1, 0, 0, 0, 'x', 0, 0, 0, 0})},
        // A zero byte inside the text ends the copy; TextLen still counts the whole text.
        {nmPosition, "ab\0cd"s, Bytes({0, 0, 0, 0, 5, 0, 0, 0, 'a', 'b', 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeNetMessage(c.type, c.text), c.expected) << c.text;
    }
}

TEST(EncodeNetMessage, LengthFieldCountsTextBytesAboveOneByte) {
    const std::string text(300, 'a');
    const auto block = EncodeNetMessage(nmPosition, text);
    ASSERT_EQ(block.size(), 312u);
    // 300 is 0x012C, stored low byte first. The block is 8 + 300 + 4 = 312 bytes.
    EXPECT_EQ(block.substr(4, 4), Bytes({0x2C, 0x01, 0, 0}));
    EXPECT_EQ(block.substr(8, 300), text);
    EXPECT_EQ(block.substr(308), std::string(4, '\0'));
}

TEST(BoundedTextCopy, StopsAtLimitOrZeroAndTerminates) {
    struct Case {
        std::string source;
        std::size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"hello", 5, "hello"}, {"hello", 3, "hel"}, {"he\0lo"s, 5, "he"},
        {"", 4, ""},           {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        // One byte longer than the limit and filled with '#', so the terminator written at
        // target[copied] can be seen.
        std::string target(c.limit + 1, '#');
        const auto copied = BoundedTextCopy(target.data(), c.source, c.limit);
        EXPECT_EQ(copied, c.expected.size());
        EXPECT_EQ(target.substr(0, copied), c.expected);
        EXPECT_EQ(target[copied], '\0');
    }
}

TEST(DecodeNetMessage, ReadsWhatEncodeWrites) {
    for (const auto* text : {"1", "175.5;350;12.25", "-3.5E-6"}) {
        const auto block = EncodeNetMessage(nmScore, text);
        const auto decoded = DecodeNetMessage(block.data(), block.size());
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(decoded->type, nmScore);
        EXPECT_EQ(decoded->text, text);
    }
}

// The cases are a TextLen of 0, 0xFFFFFFFF read as −1, 0x80000000 as the most negative value, a
// 7-byte block shorter than the 8-byte header, and an empty block. A null pointer is refused too.
TEST(DecodeNetMessage, IgnoresEmptyNegativeAndShortMessages) {
    const std::string cases[] = {
        EncodeNetMessage(nmAbort, ""),
        Bytes({2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, '1', 0, 0, 0, 0}), // TextLen -1
        Bytes({2, 0, 0, 0, 0, 0, 0, 0x80, '1', 0, 0, 0, 0}),          // most negative
        Bytes({2, 0, 0, 0, 1, 0, 0}),                                 // 7 bytes
        "",
    };
    for (const auto& block : cases) {
        EXPECT_FALSE(DecodeNetMessage(block.data(), block.size())) << block.size();
    }
    EXPECT_FALSE(DecodeNetMessage(nullptr, 12));
}

TEST(DecodeNetMessage, CutsTheTextToTheBytesReceivedAndAtTheFirstZero) {
    struct Case {
        std::string block;
        std::string text;
    };
    const Case cases[] = {
        // TextLen 100 but only three text bytes arrived and no terminator.
        {Bytes({0, 0, 0, 0, 100, 0, 0, 0, '1', '2', '3'}), "123"},
        // A header with a positive TextLen and nothing behind it.
        {Bytes({0, 0, 0, 0, 5, 0, 0, 0}), ""},
        {Bytes({0, 0, 0, 0, 6, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 'e', 0}), "ab"},
        // TextLen shorter than the text: only TextLen bytes count.
        {Bytes({0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 'c', 0}), "ab"},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodeNetMessage(c.block.data(), c.block.size());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->text, c.text);
    }
}

// Every comma is replaced, not just the first one.
TEST(DecodeNetMessage, TurnsEveryCommaIntoAPoint) {
    const auto block = EncodeNetMessage(nmPosition, "175,5;350;12,25");
    const auto decoded = DecodeNetMessage(block.data(), block.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, "175.5;350;12.25");
}

// An unknown type such as 77 decodes with its number unchanged.
TEST(DecodeNetMessage, KeepsTypesItDoesNotKnow) {
    const auto block = EncodeNetMessage(77, "x");
    const auto decoded = DecodeNetMessage(block.data(), block.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->type, 77u);
}

} // namespace
} // namespace net
