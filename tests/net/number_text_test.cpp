/*
 * Checks the text form of numbers: FormatFloat writes a double with 15 significant digits, in
 * fixed notation when the value rounded to 15 digits lies from 0.0001 up to below 1E15 and
 * otherwise as a mantissa with an E exponent, and writes INF, -INF or NAN when the value is not
 * finite. ParseFloat and ParseInt read a strict grammar of leading spaces, an optional sign and
 * digits, and give an empty optional for any other text or for a result out of range. The
 * round-trip test ties the two together: the text of every finite table value reads back to a
 * double that writes the same text again.
 */
#include "net/number_text.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace net {
namespace {

// Written with a point; the separator test replaces it with a comma.
struct FormatCase {
    double value;
    std::string expected; // written with "."
};

// Covers signed zeros, rounding to 15 digits, both edges of fixed notation on the rounded value,
// the smallest denormal and values that are not finite. -0.0 is written as "0", without its sign.
const FormatCase kFormatCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1, "1"},
    {-1, "-1"},
    {175, "175"},
    {350, "350"},
    {175.5, "175.5"},
    {12.25, "12.25"},
    {-3.75, "-3.75"},
    {0.1, "0.1"},
    {0.1 + 0.2, "0.3"},
    {1.0 / 3, "0.333333333333333"},
    {2.0 / 3, "0.666666666666667"},
    {-2.0 / 3, "-0.666666666666667"},
    {12345.678901234567, "12345.6789012346"},
    {123456789012345.0, "123456789012345"},
    {1234567890123456.0, "1.23456789012346E15"},
    {123456789012345678.0, "1.23456789012346E17"},
    // The bounds of fixed notation, on the value rounded to 15 digits.
    {0.0001, "0.0001"},
    {-0.0001, "-0.0001"},
    {0.00012345, "0.00012345"},
    {0.00009999999999999999, "0.0001"},
    {0.0000999999999999999, "9.99999999999999E-5"},
    {0.00001, "1E-5"},
    {0.00005, "5E-5"},
    {1.5e-6, "1.5E-6"},
    {1e14, "100000000000000"},
    {999999999999999.0, "999999999999999"},
    {999999999999999.9, "1E15"},
    {1e15, "1E15"},
    {-1.5e20, "-1.5E20"},
    {1e300, "1E300"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {std::numeric_limits<double>::infinity(), "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
    {std::numeric_limits<double>::quiet_NaN(), "NAN"},
};

TEST(FormatFloat, GeneralFormatWithFifteenDigitsAndPoint) {
    for (const auto& c : kFormatCases) {
        EXPECT_EQ(FormatFloat(c.value, '.'), c.expected) << c.expected;
    }
}

TEST(FormatFloat, UsesTheGivenDecimalSeparator) {
    for (const auto& c : kFormatCases) {
        std::string expected = c.expected;
        // The only point in any expected text is the decimal point, so replacing every '.' yields
        // the comma form.
        std::replace(expected.begin(), expected.end(), '.', ',');
        EXPECT_EQ(FormatFloat(c.value, ','), expected) << c.expected;
    }
}

TEST(FormatFloat, TextReadsBackToTheSameText) {
    for (const auto& c : kFormatCases) {
        // Skipped because ParseFloat rejects INF and NAN.
        if (!std::isfinite(c.value)) {
            continue;
        }
        const auto parsed = ParseFloat(FormatFloat(c.value, '.'));
        ASSERT_TRUE(parsed) << c.expected;
        // Texts are compared rather than doubles, since 15 digits do not pin down a double: the
        // text for 1/3 reads back to a slightly different double that writes the same text.
        EXPECT_EQ(FormatFloat(*parsed, '.'), c.expected);
    }
}

struct FloatCase {
    std::string text;
    std::optional<double> expected;
};

TEST(ParseFloat, FollowsTheGrammar) {
    // Only spaces may lead, never tabs, and nothing may trail; "1." and ".5" are accepted, an
    // exponent needs digits, and a comma, a semicolon, hex, inf and nan are all rejected.
    const FloatCase cases[] = {
        {"12", 12},
        {" 12", 12},
        {"   -12.5", -12.5},
        {"12 ", std::nullopt},
        {"\t12", std::nullopt},
        {"+5", 5},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {".", std::nullopt},
        {"1.", 1},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1e5", 1e5},
        {"1E5", 1e5},
        {"1E+2", 100},
        {"2.5e-3", 0.0025},
        {"1.5E-6", 1.5e-6},
        {"1E", std::nullopt},
        {"1E+", std::nullopt},
        {"1E-", std::nullopt},
        {"E5", std::nullopt},
        {"1 E5", std::nullopt},
        {"1e5.5", std::nullopt},
        {"175.5", 175.5},
        {"00012", 12},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1..5", std::nullopt},
        {"1.5.", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1,5", std::nullopt},
        {"1;5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"abc", std::nullopt},
        {"1.7976931348623157E308", std::numeric_limits<double>::max()},
        {"4.9E-324", std::numeric_limits<double>::denorm_min()},
        // Values that are not finite do not parse; an underflow is zero.
        {"1E999", std::nullopt},
        {"-1E999", std::nullopt},
        {"1.8E308", std::nullopt},
        {"0.0001E99999999999999999999", std::nullopt},
        {"1E-999", 0.0},
        {"0E999", 0.0},
        {"12345E-99999999999", 0.0},
    };
    for (const auto& c : cases) {
        // Compares the optionals whole, so an empty result and a value are checked alike.
        EXPECT_EQ(ParseFloat(c.text), c.expected) << "'" << c.text << "'";
    }
}

// The largest doubles round up past the double range when written with 15 digits, so their
// texts do not read back; the largest text that does is 1.79769313486231E308.
TEST(FormatFloat, LargestDoublesWriteTextsBeyondTheRange) {
    const double largest = std::numeric_limits<double>::max();
    // The largest double rounded to 15 digits goes past the double range.
    EXPECT_EQ(FormatFloat(largest, '.'), "1.79769313486232E308");
    EXPECT_EQ(FormatFloat(-largest, '.'), "-1.79769313486232E308");
    EXPECT_FALSE(ParseFloat("1.79769313486232E308"));
    EXPECT_TRUE(ParseFloat("1.79769313486231E308"));
}

TEST(ParseFloat, KeepsTheSignOfZero) {
    // Reads as negative zero, although FormatFloat writes negative zero as "0".
    const auto value = ParseFloat("-0.0");
    ASSERT_TRUE(value);
    EXPECT_TRUE(std::signbit(*value));
}

struct IntCase {
    std::string text;
    std::optional<int32_t> expected;
};

TEST(ParseInt, FollowsTheGrammar) {
    // Decimal int32 only: one past either end, a decimal point or an exponent gives an empty
    // result.
    const IntCase cases[] = {
        {"12", 12},
        {" 12", 12},
        {"12 ", std::nullopt},
        {"+5", 5},
        {"-7", -7},
        {"-0", 0},
        {"007", 7},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"1e5", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt(c.text), c.expected) << "'" << c.text << "'";
    }
}

} // namespace
} // namespace net
