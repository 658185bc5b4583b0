/*
 * Checks that DecimalSeparatorOf returns a point for US English and the C locale and a comma for
 * German and French. It falls back to a point when the locale's decimal point does not fit in 8
 * bits.
 */
#include "net/locale_decimal_separator.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace net {
namespace {

TEST(DecimalSeparatorOf, TakesTheLocalesDecimalPoint) {
    struct Case {
        QLocale locale;
        char expected;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), '.'},
        {QLocale(QLocale::German, QLocale::Germany), ','},
        {QLocale(QLocale::French, QLocale::France), ','},
        {QLocale::c(), '.'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalSeparatorOf(c.locale), c.expected) << c.locale.name().toStdString();
    }
}

TEST(DecimalSeparatorOf, FallsBackToPointWhereAnEightBitTextCannotCarryIt) {
    // Arabic in Egypt writes U+066B as its decimal point.
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    // If this Qt gives an 8-bit decimal point, the fallback would not be exercised, so the test
    // skips.
    if (arabic.decimalPoint().at(0).unicode() < 0x100) {
        GTEST_SKIP() << "this Qt gives Arabic an 8-bit decimal point";
    }
    EXPECT_EQ(DecimalSeparatorOf(arabic), '.');
}

} // namespace
} // namespace net
