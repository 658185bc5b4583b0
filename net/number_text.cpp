/*
 * Writes and reads the number texts of network messages without relying on the C locale.
 * FormatFloat builds fixed or scientific text from the rounded digits of to_chars and a chosen
 * decimal separator. ParseFloat and ParseInt check a strict grammar by hand before converting.
 * When from_chars reports out of range, ParseFloat adds the order of the first non-zero digit to
 * the exponent to tell overflow, which is rejected, from underflow, which becomes zero.
 */
#include "net/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace net {
namespace {

constexpr int kSignificantDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view SkipLeadingSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return text;
}

// Takes an optional sign at `pos`; true when it was a minus.
bool TakeSign(std::string_view text, std::size_t& pos) {
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        return text[pos++] == '-';
    }
    return false;
}

} // namespace

std::string FormatFloat(double value, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";
    }

    // The scientific form with 14 digits behind the point gives the 15 rounded significant
    // digits and the decimal exponent of the first one, independent of the C locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto ePos = scientific.find('e');
    std::string digits;
    // Keeps only the mantissa digits and drops the point. For example, 1234.5 gives
    // "1.23450000000000e+03", digits "123450000000000" and exponent 3, trimmed below to "12345".
    for (char c : scientific.substr(0, ePos)) {
        if (IsDigit(c)) {
            digits += c;
        }
    }
    const int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string text = value < 0 ? "-" : "";
    // Exponents -4 to 14 use fixed form. Exponent 3 with digits "12345" gives four integer digits
    // "1234", the separator, then "5".
    if (exponent >= -4 && exponent < kSignificantDigits) {
        if (exponent >= 0) {
            const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
            // Fewer digits than integer places are padded with zeros: 1500 has digits "15" and
            // exponent 3, which becomes "15" plus "00".
            if (digits.size() <= integerDigits) {
                text += digits;
                text.append(integerDigits - digits.size(), '0');
            } else {
                text += digits.substr(0, integerDigits);
                text += decimalSeparator;
                text += digits.substr(integerDigits);
            }
        } else {
            // Exponent -2 with digits "5" gives "0", the separator, one zero, then "5", that is
            // 0.05.
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        }
        return text;
    }

    // Scientific form puts the first digit before the separator: 1.5E20 gives "1", separator, "5",
    // "E20"; 5E-5 has no fraction part and gives "5E-5".
    text += digits[0];
    if (digits.size() > 1) {
        text += decimalSeparator;
        text += digits.substr(1);
    }
    text += 'E';
    if (exponent < 0) {
        text += '-';
    }
    text += std::to_string(std::abs(exponent));
    return text;
}

std::optional<double> ParseFloat(std::string_view text) {
    text = SkipLeadingSpaces(text);
    std::size_t pos = 0;
    const bool negative = TakeSign(text, pos);
    const std::size_t numberStart = pos;

    // Besides checking the grammar, find the decimal order of the first non-zero digit, which
    // tells an overflow from an underflow when the value is out of range.
    std::size_t digitCount = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    long integerDigitsFromFirstNonZero = 0;
    long fractionPosition = 0;
    long firstNonZeroOrder = 0;
    // The loop stops at the first character that is neither a digit nor the first point; what
    // follows must be an exponent or the end of the text.
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        ++digitCount;
        // In "0012.5" the leading zeros are skipped and the count reaches 2, so the first non-zero
        // digit has order 1 (the tens).
        if (!seenPoint) {
            if (seenNonZero) {
                ++integerDigitsFromFirstNonZero;
            } else if (c != '0') {
                seenNonZero = true;
                integerDigitsFromFirstNonZero = 1;
            }
        } else {
            ++fractionPosition;
            if (!seenNonZero && c != '0') {
                seenNonZero = true;
                // In ".003" the 3 sits at fraction position 3, so its order is -3.
                firstNonZeroOrder = -fractionPosition;
            }
        }
    }
    if (digitCount == 0) {
        return std::nullopt;
    }
    if (integerDigitsFromFirstNonZero > 0) {
        firstNonZeroOrder = integerDigitsFromFirstNonZero - 1;
    }

    long exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        const std::size_t exponentStart = pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            // Accumulation stops past a million, far beyond the range of double, so the long
            // cannot overflow and the order test below still sees a huge magnitude.
            if (exponent < 1000000) {
                exponent = exponent * 10 + (text[pos] - '0');
            }
            ++pos;
        }
        if (pos == exponentStart) {
            return std::nullopt;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (pos != text.size()) {
        return std::nullopt;
    }

    // from_chars takes no "+" and does not depend on the C locale.
    const std::string_view number = text.substr(numberStart);
    // Only the unsigned part is converted, because from_chars takes no "+"; the sign taken earlier
    // is applied at the end.
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // An order plus exponent of 0 or more means at least 1 times a huge power of ten, so the
        // value overflowed. "1E999" gives 0 + 999 and is rejected; "1E-999" gives -999 and becomes
        // zero.
        if (seenNonZero && firstNonZeroOrder + exponent >= 0) {
            return std::nullopt;
        }
        value = 0;
    } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<int32_t> ParseInt(std::string_view text) {
    text = SkipLeadingSpaces(text);
    std::size_t pos = 0;
    const bool negative = TakeSign(text, pos);
    // An empty text or a lone sign has no digits.
    if (pos == text.size()) {
        return std::nullopt;
    }
    int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsDigit(text[pos])) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (text[pos] - '0');
        // 2147483648 is let through only so that "-2147483648" parses; the range check below
        // rejects it without a minus. Stopping here also keeps the int64 from overflowing.
        if (magnitude > int64_t{2147483648}) {
            return std::nullopt;
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace net
