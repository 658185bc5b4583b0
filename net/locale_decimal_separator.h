#pragma once

class QLocale;

namespace net {

// The decimal separator of the user's locale settings, as the number texts carry it. Read it
// again when the system announces a change of its settings.
char ReadLocaleDecimalSeparator();

// The separator an 8-bit text can carry for a locale: its decimal point when that is a single
// character of the Latin-1 range, otherwise ".".
char DecimalSeparatorOf(const QLocale& locale);

} // namespace net
