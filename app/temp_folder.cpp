#include "app/temp_folder.h"

#include "app/path_utils.h"
#include "platform/core/clock_and_random.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

namespace zabblo {

namespace {

// Folder names are the numbers below this.
constexpr int kFolderNumbers = 65535;

} // namespace

std::string SystemTempPath() {
    // QDir::tempPath() gives nothing for a TMPDIR that does not exist yet, but that one is made.
    QString path = qEnvironmentVariable("TMPDIR");
    if (path.isEmpty()) {
        path = QDir::tempPath();
    }
    path = QDir::cleanPath(path);
    return path.isEmpty() ? std::string("/tmp") : path.toStdString();
}

std::string CreateTempDir(RandomSource& random) {
    const std::string base = SystemTempPath();
    // A failure here shows up as the mkdir failure below, which names the folder.
    QDir().mkpath(QString::fromStdString(base));
    for (int attempt = 0; attempt < kTempDirAttempts; ++attempt) {
        const std::string folder =
            AddBackslash(base) + std::to_string(random.Random(kFolderNumbers));
        if (mkdir(folder.c_str(), 0700) == 0) {
            return folder;
        }
        if (errno != EEXIST) {
            throw std::runtime_error("Cannot create the folder \"" + folder +
                                     "\": " + std::strerror(errno));
        }
    }
    throw std::runtime_error("Cannot create a temporary folder in \"" + base +
                             "\": " + std::to_string(kTempDirAttempts) + " names were all taken");
}

} // namespace zabblo
