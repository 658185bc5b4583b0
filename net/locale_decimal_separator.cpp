/*
 * Reads the system locale's decimal point and narrows it to one 8-bit character, falling back to
 * "." when it does not fit.
 */
#include "net/locale_decimal_separator.h"

#include <QLocale>

namespace net {

char ReadLocaleDecimalSeparator() {
    return DecimalSeparatorOf(QLocale::system());
}

char DecimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x100) {
        return static_cast<char>(point.at(0).unicode());
    }
    return '.';
}

} // namespace net
