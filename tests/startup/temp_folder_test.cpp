/*
 * Checks how CreateTempDir picks and makes its folder under TMPDIR. It draws a number below
 * kFolderNumbers, makes the folder with that name and any missing parents, and gives it mode 0700.
 * Any name already in use is drawn again: a folder, a link to a folder, a dangling link or a plain
 * file. It stops with an error after kTempDirAttempts draws, and a folder that cannot be made is
 * an error naming that folder.
 */
#include "app/temp_folder.h"
#include "test_files.h"
#include "tests/support/scripted_random.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

using zabblo::testing::ScriptedRandom;

namespace {

using zabblo::CreateTempDir;

// The folder name is a draw below this: 0 to 65534.
constexpr int kFolderNumbers = 65535;

class TempFolder : public testing::Test {
protected:
    // Members are built in the order they are declared, and base_ is built from scratch_ and
    // tmpdir_ from base_, so this order must stay.
    ScratchFolder scratch_;
    // Parents that do not exist yet, which the folder's creation must make.
    const std::string base_ = scratch_.File("system/temp");
    ScopedEnvironment tmpdir_{"TMPDIR", base_};
};

TEST_F(TempFolder, IsAPrivateNewFolderNamedByTheDrawnNumber) {
    // Both ends of the range and one value between them; the folders pile up in the same base,
    // each under its own name.
    for (const int number : {0, 4711, 65534}) {
        SCOPED_TRACE(number);
        ScriptedRandom random({number});
        const std::string folder = CreateTempDir(random);
        EXPECT_EQ(folder, base_ + "/" + std::to_string(number));
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        EXPECT_EQ(Mode(folder), 0700u);
        // A fresh ScriptedRandom each pass, so exactly one draw per call, always asked for the
        // full range.
        EXPECT_EQ(random.Ranges, std::vector<int>{kFolderNumbers});
    }
}

TEST_F(TempFolder, ANameThatIsTakenIsNeverUsedAndAnotherNumberIsDrawn) {
    // Names 5 to 8 are each taken in a different way: a folder with contents, a link to a real
    // folder, a link to nothing and a plain file; only 9 is free.
    std::filesystem::create_directories(base_ + "/5");
    WriteBytes(base_ + "/5/planted", "someone else's");
    std::filesystem::create_directories(scratch_.File("elsewhere"));
    symlink(scratch_.File("elsewhere").c_str(), (base_ + "/6").c_str());
    symlink(scratch_.File("nowhere").c_str(), (base_ + "/7").c_str());
    WriteBytes(base_ + "/8", "a file");

    ScriptedRandom random({5, 6, 7, 8, 9});
    EXPECT_EQ(CreateTempDir(random), base_ + "/9");

    EXPECT_EQ(random.Ranges, std::vector<int>(5, kFolderNumbers));
    EXPECT_EQ(ReadBytes(base_ + "/5/planted"), "someone else's");
    // The links were not followed: the linked folder stays empty and the dangling link's target is
    // not made.
    EXPECT_TRUE(std::filesystem::is_empty(scratch_.File("elsewhere")));
    EXPECT_FALSE(Exists(scratch_.File("nowhere")));
    EXPECT_EQ(ReadBytes(base_ + "/8"), "a file");
}

TEST_F(TempFolder, GivesUpWithAnErrorWhenNameAfterNameIsTaken) {
    std::filesystem::create_directories(base_ + "/0");
    // With an empty script every draw returns 0, so each attempt hits the same taken folder.
    ScriptedRandom random; // 0 every time
    EXPECT_THROW(CreateTempDir(random), std::runtime_error);
    EXPECT_EQ(random.Ranges.size(), static_cast<std::size_t>(zabblo::kTempDirAttempts));
}

TEST_F(TempFolder, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
    // A file where a parent folder should be makes creating system/temp/12 fail with ENOTDIR.
    WriteBytes(scratch_.File("system"), "a file where the temporary path should go");
    ScriptedRandom random({12});
    try {
        CreateTempDir(random);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(base_ + "/12"), std::string::npos) << text;
        EXPECT_NE(text.find(std::strerror(ENOTDIR)), std::string::npos) << text;
    }
    // A failure other than a taken name is not retried: one draw only.
    EXPECT_EQ(random.Ranges.size(), 1u);
}

} // namespace
