#include "app/delete_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zabblo {

namespace {

// The names in the open folder, except "." and "..". The folder is read to the end before
// anything in it is deleted, so that no entry is skipped or seen twice.
std::vector<std::string> EntryNames(int folder) {
    std::vector<std::string> names;
    const int listing = dup(folder);
    if (listing < 0) {
        return names;
    }
    DIR* dir = fdopendir(listing);
    if (dir == nullptr) {
        close(listing);
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

// Works relative to the open folder, so a folder swapped for a link meanwhile is not followed.
void DeleteEntries(int folder) {
    for (const std::string& name : EntryNames(folder)) {
        struct stat info {};
        if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            const int child =
                openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) {
                DeleteEntries(child);
                close(child);
            }
            unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        } else if (S_ISLNK(info.st_mode) || (info.st_mode & S_IWUSR) != 0) {
            unlinkat(folder, name.c_str(), 0);
        }
        // A read-only file stays, as it does on Windows, and the folders above it with it.
    }
}

} // namespace

void DeleteTree(const std::string& folder) {
    if (folder.empty()) {
        return;
    }
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) {
        return;
    }
    DeleteEntries(handle);
    close(handle);
    rmdir(folder.c_str());
}

} // namespace zabblo
