#include "app/resource_text.h"
#include "payload_files.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace {

using zabblo::ReadResourceText;
using zabblo::ResourceType;

TEST(ReadResourceText, GivesThePayloadByteForByteWhateverTheCaseOfItsName) {
    const std::string library = ReadBytes(kBuiltMusicLibrary);
    const std::string module = ReadBytes(kGameModule);
    ASSERT_FALSE(library.empty());
    ASSERT_FALSE(module.empty());
    const struct {
        const char* name;
        const std::string& expected;
    } cases[] = {
        {"bassmod", library}, {"BASSMOD", library}, {"BassMod", library},
        {"sound", module},    {"SOUND", module},    {"sOuNd", module},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = ReadResourceText(c.name, ResourceType::RawData);
        EXPECT_EQ(text.size(), c.expected.size());
        // The library is rebuilt before the resources: a stale copy shows up here.
        EXPECT_TRUE(text == c.expected);
    }
}

TEST(ReadResourceText, KeepsZeroBytesInside) {
    const std::string expected("Z\0e\0\0r\0o", 8);
    for (const char* name : {"zerobytes", "ZeroBytes"}) {
        EXPECT_EQ(ReadResourceText(name, ResourceType::RawData), expected) << name;
    }
}

TEST(ReadResourceText, AMissingOrEmptyResourceGivesNothing) {
    // Digits are a name like any other; a path reaching into other resources is no name at all.
    for (const char* name : {"empty", "missing", "", "123", "bassmod.dll", "../images/bang.wav",
                             "/payload/sound", ":/payload/sound"}) {
        EXPECT_EQ(ReadResourceText(name, ResourceType::RawData), "") << '"' << name << '"';
    }
}

} // namespace
