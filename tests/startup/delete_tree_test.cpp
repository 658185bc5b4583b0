/*
 * Tests DeleteTree on real folders inside a ScratchFolder. Nested trees with hidden entries must
 * go whether or not the path ends in a slash. A read-only file must survive, together with the
 * folders that hold it, without an exception. Links must be removed without being followed, and an
 * empty or missing path must delete nothing. MakeFolders creates each listed relative path
 * together with its parents.
 */
#include "app/delete_tree.h"
#include "test_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using zabblo::DeleteTree;

void MakeFolders(const ScratchFolder& scratch, std::initializer_list<const char*> folders) {
    for (const char* folder : folders) {
        std::filesystem::create_directories(scratch.File(folder));
    }
}

TEST(DeleteTree, DeletesNestedFoldersWithEverythingInThem) {
    // Each pass uses a fresh scratch folder, once with a bare path and once with a trailing slash.
    for (const char* suffix : {"", "/"}) {
        SCOPED_TRACE(std::string("path ending in \"") + suffix + "\"");
        ScratchFolder scratch;
        MakeFolders(scratch, {"run/a/b/c", "run/empty", "run/.hidden"});
        for (const char* file : {"run/top", "run/a/one", "run/a/b/c/deep", "run/.hidden/.dot"}) {
            WriteBytes(scratch.File(file), "content");
        }
        DeleteTree(scratch.File("run") + suffix);
        EXPECT_FALSE(Exists(scratch.File("run")));
    }
}

TEST(DeleteTree, KeepsAReadOnlyFileAndTheFoldersAboveItSilently) {
    ScratchFolder scratch;
    MakeFolders(scratch, {"run/kept/inner", "run/gone/inner"});
    WriteBytes(scratch.File("run/kept/inner/read-only"), "stays");
    // 0444 removes every write bit from the file only; the folders around it stay writable.
    chmod(scratch.File("run/kept/inner/read-only").c_str(), 0444);
    for (const char* file :
         {"run/kept/writable", "run/kept/inner/writable", "run/gone/inner/file"}) {
        WriteBytes(scratch.File(file), "goes");
    }

    EXPECT_NO_THROW(DeleteTree(scratch.File("run")));

    EXPECT_EQ(ReadBytes(scratch.File("run/kept/inner/read-only")), "stays");
    // run/gone holds no read-only content, so it must go whole, while the writable siblings of the
    // kept file go one by one.
    for (const char* gone : {"run/kept/writable", "run/kept/inner/writable", "run/gone"}) {
        EXPECT_FALSE(Exists(scratch.File(gone))) << gone;
    }
}

TEST(DeleteTree, DeletesLinksWithoutTouchingWhatTheyPointAt) {
    ScratchFolder scratch;
    MakeFolders(scratch, {"outside/folder", "run"});
    WriteBytes(scratch.File("outside/folder/keep"), "kept");
    WriteBytes(scratch.File("outside/file"), "kept too");
    symlink(scratch.File("outside/folder").c_str(), scratch.File("run/folder-link").c_str());
    symlink(scratch.File("outside/file").c_str(), scratch.File("run/file-link").c_str());
    // A link whose target is missing checks that deleting a link does not need its target to
    // exist.
    symlink(scratch.File("nowhere").c_str(), scratch.File("run/dangling-link").c_str());
    // A link to a read-only file is still a link, and goes.
    chmod(scratch.File("outside/file").c_str(), 0444);

    DeleteTree(scratch.File("run"));

    EXPECT_FALSE(Exists(scratch.File("run")));
    EXPECT_EQ(ReadBytes(scratch.File("outside/folder/keep")), "kept");
    EXPECT_EQ(ReadBytes(scratch.File("outside/file")), "kept too");
}

TEST(DeleteTree, AFolderGivenAsALinkIsNotFollowed) {
    ScratchFolder scratch;
    MakeFolders(scratch, {"outside"});
    WriteBytes(scratch.File("outside/keep"), "kept");
    // The link sits outside any folder being deleted and is itself the path handed over; the check
    // is only that the folder it points at keeps its content.
    symlink(scratch.File("outside").c_str(), scratch.File("link").c_str());

    DeleteTree(scratch.File("link"));

    EXPECT_EQ(ReadBytes(scratch.File("outside/keep")), "kept");
}

TEST(DeleteTree, AMissingFolderOrAnEmptyPathDeletesNothing) {
    ScratchFolder scratch;
    WriteBytes(scratch.File("keep"), "kept");
    const auto workingFolder = std::filesystem::current_path();
    // Inside the scratch folder, an empty path taken as the working folder would point at the
    // scratch contents, which the final read checks are untouched.
    std::filesystem::current_path(scratch.Path());

    EXPECT_NO_THROW(DeleteTree(""));
    EXPECT_NO_THROW(DeleteTree(scratch.File("missing")));

    // The working folder is restored before the scratch folder is deleted on leaving scope.
    std::filesystem::current_path(workingFolder);
    EXPECT_EQ(ReadBytes(scratch.File("keep")), "kept");
}

} // namespace
