#pragma once

#include "tests/support/scratch_folder.h"

#include <string>

bool Exists(const std::string& path);
// The permission bits of the entry itself, links not followed.
unsigned Mode(const std::string& path);

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    bool hadValue_ = false;
    std::string oldValue_;
};

// Gives up the superuser's power over file permissions for the life of the object, so that a
// test run as root still meets a folder it may not write. Does nothing for other users.
class WithoutSuperuserRights {
public:
    WithoutSuperuserRights();
    ~WithoutSuperuserRights();
    WithoutSuperuserRights(const WithoutSuperuserRights&) = delete;
    WithoutSuperuserRights& operator=(const WithoutSuperuserRights&) = delete;

private:
    bool switched_ = false;
};
