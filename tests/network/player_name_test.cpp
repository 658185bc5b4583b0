/*
 * Checks network::CleanName against a table of inputs. Control characters (C0, DEL, C1 and the
 * line separator) are removed wherever they stand, including tabs in the middle of a name. Outer
 * spaces are trimmed. The result is bounded to 31 characters, counted by code point rather than
 * UTF-16 unit.
 */
#include "platform/network/player_name.h"

#include <gtest/gtest.h>

using namespace zabblo;

namespace {

TEST(CleanName, RemovesControlsTrimsAndBounds) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x93"); // outside the BMP
    struct Case {
        QString name;
        QString expected;
    };
    // The bounds in the table: 40 'x' become 31. 30 'x' plus " y" is cut to 30 'x' and a space,
    // and the trailing space is then trimmed. 30 'x' plus the emoji plus "y" is 33 UTF-16 units
    // but keeps 30 'x' and the emoji, and 40 emoji keep 31, so the limit counts code points.
    const Case cases[] = {
        {"Alice", "Alice"},
        {"  Bob  ", "Bob"},
        {"Bo\tb", "Bob"},
        {"A\nB\r", "AB"},
        {QString::fromUtf8("\x01\x7f\xC2\x85"), ""}, // C0, DEL, C1
        {QString::fromUtf8("A\xE2\x80\xA8"
                           "B"),
         "AB"}, // line separator
        {QString::fromUtf8("Zo\xC3\xAB"), QString::fromUtf8("Zo\xC3\xAB")},
        {QString(40, 'x'), QString(31, 'x')},
        {QString(30, 'x') + " y", QString(30, 'x')},
        {QString(30, 'x') + emoji + "y", QString(30, 'x') + emoji},
        {emoji.repeated(40), emoji.repeated(31)},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Appends the raw input to the failure message so a failing row can be found.
        EXPECT_EQ(network::CleanName(c.name), c.expected) << c.name.toStdString();
    }
}

} // namespace
