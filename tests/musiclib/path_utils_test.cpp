/*
 * Checks that AddBackslash appends one forward slash unless the text already ends in one, and that
 * a trailing backslash does not count as one.
 */
#include "app/path_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(AddBackslash, EndsTheTextWithExactlyOneSeparator) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", "/"},
        {"/", "/"},
        {"/tmp", "/tmp/"},
        {"/tmp/", "/tmp/"},
        {"relative", "relative/"},
        {"C:\\TEMP", "C:\\TEMP/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddBackslash(c.text), c.expected) << "text \"" << c.text << '"';
    }
}

} // namespace
