#include "net/extract_field.h"
#include "net/net_message.h"
#include "net/number_text.h"

#include <gtest/gtest.h>
#include <string>

namespace net {
namespace {

struct FieldCase {
    std::string text;
    int index;
    std::string separator;
    std::string expected;
};

TEST(ExtractField, FollowsTheFieldRules) {
    const FieldCase cases[] = {
        {"a; b ;c", 2, ";", "b"},
        {"abc", 1, ";", "abc"},
        {"abc", 2, ";", ""},
        {"a;;c", 2, ";", ""},
        {"1;2", 3, ";", ""},
        {"a;b;c", 255, ";", "c"},
        {"abc", 255, ";", "abc"},
        {"a;b;c", 1, ";", "a"},
        {"a;b;c", 3, ";", "c"},
        {"a;b;c", 4, ";", ""},
        {"a;b;", 255, ";", ""},
        {"", 1, ";", ""},
        {"", 255, ";", ""},
        {"  x  ", 1, ";", "x"},
        // Every code up to 32 is trimmed, bytes above 127 are not.
        {"\t\x01x\x1f\r\n", 1, ";", "x"},
        {"\xe9x\xe9", 1, ";", "\xe9x\xe9"},
        // Index 0 takes no field away: it is the first field.
        {"a;b", 0, ";", "a"},
        // Longer separators: fields are split at the whole separator; the last field starts
        // one character behind the separator's first character.
        {"a::b::c", 2, "::", "b"},
        {"a::b::c", 255, "::", ":c"},
        {"ab", 255, "abc", "ab"},
        // An empty separator never occurs in the field steps; for the last field it matches
        // behind the text.
        {"a;b", 1, "", "a;b"},
        {"a;b", 2, "", ""},
        {"a;b", 255, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractField(c.text, static_cast<uint8_t>(c.index), c.separator), c.expected)
            << "'" << c.text << "' index " << c.index << " separator '" << c.separator << "'";
    }
}

// The client's reading of a position text: each field is applied before the next one is read,
// and the first field that does not parse ends the reading.
std::vector<double> ReadPositionFields(const std::string& received) {
    const auto block = EncodeNetMessage(nmPosition, received);
    const auto decoded = DecodeNetMessage(block.data(), block.size());
    std::vector<double> applied;
    for (uint8_t k = 1; k <= 3 && decoded; ++k) {
        const auto value = ParseFloat(ExtractField(decoded->text, k, ";"));
        if (!value) {
            break;
        }
        applied.push_back(*value);
    }
    return applied;
}

TEST(PositionText, CommaLocaleTextIsReadAsPoints) {
    EXPECT_EQ(ReadPositionFields("175,5;350;12,25"), (std::vector<double>{175.5, 350, 12.25}));
}

TEST(PositionText, FirstFieldThatDoesNotParseEndsTheReading) {
    EXPECT_EQ(ReadPositionFields("100;abc;5"), (std::vector<double>{100}));
    EXPECT_EQ(ReadPositionFields("x;1;2"), (std::vector<double>{}));
    // Fields are trimmed, so a space behind a number is fine here.
    EXPECT_EQ(ReadPositionFields("12 ;1.5E-6; 3"), (std::vector<double>{12, 1.5e-6, 3}));
}

} // namespace
} // namespace net
