/*
 * File helpers for the startup tests. Existence and mode are read with lstat, so a link counts as
 * itself, and a dangling link exists. The two scoped classes change process state, an environment
 * variable or the effective user, and put it back in their destructors.
 */
#include "test_files.h"

#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An unprivileged user id ("nobody" on Debian).
constexpr uid_t kUnprivilegedUser = 65534;

} // namespace

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

unsigned Mode(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        return 0;
    }
    // 07777 keeps the permission bits and the set-id and sticky bits but drops the file type; a
    // missing path gives 0.
    return info.st_mode & 07777;
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // The old value is remembered only if there was one, so the destructor unsets the variable
    // rather than leaving it empty.
    if (const char* old = std::getenv(name)) {
        hadValue_ = true;
        oldValue_ = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (hadValue_) {
        setenv(name_.c_str(), oldValue_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

WithoutSuperuserRights::WithoutSuperuserRights() {
    if (geteuid() == 0) {
        // Only the effective id changes, which is why the destructor can switch back to 0.
        if (seteuid(kUnprivilegedUser) != 0) {
            throw std::runtime_error("cannot give up the superuser's rights");
        }
        switched_ = true;
    }
}

WithoutSuperuserRights::~WithoutSuperuserRights() {
    if (switched_) {
        // The real user is still root, so the rights come back.
        [[maybe_unused]] const int ignored = seteuid(0);
    }
}
