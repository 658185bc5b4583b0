/*
 * Tests ExtractPayload, which writes the music library and the module into a given folder and
 * returns the module's path. Before each test the fixture makes a folder 4711 with mode 0700
 * inside a ScratchFolder. ExpectError runs the extraction and checks that the InputOutputError
 * text names both the file and the system's message for the expected error number. The cases cover
 * exact bytes and 0600 modes, links planted at either name, an unwritable or missing folder, and
 * an empty folder path.
 */
#include "app/payload.h"
#include "payload_files.h"
#include "test_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using zabblo::ExtractPayload;
using zabblo::InputOutputError;

class Payload : public testing::Test {
protected:
    void SetUp() override { mkdir(folder_.c_str(), 0700); }

    // The error ExtractPayload raises, checked to name the file and the system's error.
    void ExpectError(const std::string& file, int error) {
        try {
            const std::string musicPath = ExtractPayload(folder_);
            // Reaching this line means nothing was thrown, which fails the test; exceptions of
            // other types propagate out.
            ADD_FAILURE() << "no error; the music path is " << musicPath;
        } catch (const InputOutputError& raised) {
            const std::string text = raised.what();
            EXPECT_NE(text.find(file), std::string::npos) << text;
            EXPECT_NE(text.find(std::strerror(error)), std::string::npos) << text;
        }
    }

    ScratchFolder scratch_;
    const std::string folder_ = scratch_.File("4711");
};

TEST_F(Payload, WritesTheLibraryAndTheModuleWithExactlyTheirBytes) {
    // A trailing slash must give the same module path, without a doubled separator.
    for (const std::string& given : {folder_, folder_ + "/"}) {
        SCOPED_TRACE(given);
        std::filesystem::remove_all(folder_);
        mkdir(folder_.c_str(), 0700);

        EXPECT_EQ(ExtractPayload(given), folder_ + "/sound.mod");

        EXPECT_TRUE(ReadBytes(folder_ + "/bassmod.dll") == ReadBytes(kBuiltMusicLibrary));
        EXPECT_TRUE(ReadBytes(folder_ + "/sound.mod") == ReadBytes(kGameModule));
        for (const char* file : {"/bassmod.dll", "/sound.mod"}) {
            EXPECT_EQ(Mode(folder_ + file), 0600u) << file;
        }
    }
}

TEST_F(Payload, ALinkPlantedAtAFileNameFailsAndNothingIsWrittenThroughIt) {
    const struct {
        const char* linkName;
        bool targetExists;
        bool libraryWritten;
    } cases[] = {
        {"bassmod.dll", true, false},
        {"bassmod.dll", false, false},
        {"sound.mod", true, true},
        {"sound.mod", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.linkName) + (c.targetExists ? " to a file" : " to nowhere"));
        std::filesystem::remove_all(folder_);
        mkdir(folder_.c_str(), 0700);
        const std::string target = scratch_.File("target");
        std::filesystem::remove(target);
        if (c.targetExists) {
            WriteBytes(target, "untouched");
        }
        const std::string link = folder_ + "/" + c.linkName;
        // Expecting EEXIST for both a live and a dangling target means creation refuses any
        // existing name rather than following the link.
        symlink(target.c_str(), link.c_str());

        ExpectError(link, EEXIST);

        EXPECT_EQ(Exists(target), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(ReadBytes(target), "untouched");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        // A link at sound.mod fails only after the library was written; a link at bassmod.dll
        // stops before the module is tried.
        if (c.libraryWritten) {
            EXPECT_TRUE(ReadBytes(folder_ + "/bassmod.dll") == ReadBytes(kBuiltMusicLibrary));
        } else {
            EXPECT_FALSE(Exists(folder_ + "/sound.mod")); // the module is not tried
        }
    }
}

TEST_F(Payload, AFolderThatIsNotWritableIsAnInputOutputError) {
    // 0500 leaves the folder readable and searchable but not writable; superuser rights are
    // dropped for the call, since they would ignore the mode.
    chmod(folder_.c_str(), 0500);
    {
        WithoutSuperuserRights user;
        ExpectError(folder_ + "/bassmod.dll", EACCES);
    }
    // The failed attempt must leave nothing behind in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(Payload, AMissingFolderIsAnInputOutputError) {
    std::filesystem::remove(folder_);
    // With the folder gone, creating the library file fails with ENOENT.
    ExpectError(folder_ + "/bassmod.dll", ENOENT);
}

TEST_F(Payload, WithoutAFolderNothingIsWritten) {
    EXPECT_THROW(ExtractPayload(""), InputOutputError);
}

} // namespace
