#include "app/payload.h"

#include "app/path_utils.h"
#include "app/resource_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zabblo {

namespace {

[[noreturn]] void ThrowFileError(const char* action, const std::string& path, int error) {
    throw InputOutputError(std::string("Cannot ") + action + " the file \"" + path +
                           "\": " + std::strerror(error));
}

void WriteAll(int fd, const std::string& path, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            close(fd);
            ThrowFileError("write", path, error);
        }
        written += static_cast<std::size_t>(result);
    }
}

// O_EXCL refuses anything already at the path, a link included, and O_NOFOLLOW says the same
// for systems where O_EXCL alone would not.
void WriteNewFile(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        ThrowFileError("create", path, errno);
    }
    WriteAll(fd, path, bytes);
    if (close(fd) != 0) {
        ThrowFileError("close", path, errno);
    }
}

} // namespace

std::string ExtractPayload(const std::string& tempDir) {
    // Without a folder the files would land in the file system's root.
    if (tempDir.empty()) {
        throw InputOutputError("Cannot write the music files: there is no temporary folder");
    }
    const std::string folder = AddBackslash(tempDir);
    WriteNewFile(folder + kMusicLibraryFileName,
                 ReadResourceText("bassmod", ResourceType::RawData));
    WriteNewFile(folder + kMusicModuleFileName, ReadResourceText("sound", ResourceType::RawData));
    return folder + kMusicModuleFileName;
}

} // namespace zabblo
