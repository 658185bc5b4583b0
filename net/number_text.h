#pragma once

// Number texts of the network messages. Positions are written in the general format with 15
// significant digits and the locale's decimal separator; on receipt "." is always the
// separator (the decoder has already turned every "," into ".").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

// Rounds to 15 significant digits and drops trailing zeros. Fixed notation when the rounded
// magnitude is at least 0.0001 and below 1E15, otherwise scientific (5E-5, 1E15, -1.5E20).
// Zero is "0"; a negative value has a leading "-", a positive one no sign. Infinities and NaN
// give "INF", "-INF" and "NAN", which no receiver parses.
std::string FormatFloat(double value, char decimalSeparator);

// Leading spaces, an optional sign, digits with at most one "." (at least one digit), then
// optionally "E" or "e", an optional sign and at least one digit. Nothing may follow. A text
// whose value is not finite (such as "1E999") does not parse; one that underflows gives zero.
std::optional<double> ParseFloat(std::string_view text);

// Leading spaces, an optional sign and decimal digits, nothing behind them, within the
// signed 32-bit range.
std::optional<int32_t> ParseInt(std::string_view text);

} // namespace net
