#pragma once

#include <filesystem>
#include <string>

// A private folder under the system's temporary path, removed with everything in it at the end,
// whatever permissions a test left on its contents.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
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

// True while the shared library at path is loaded in this process.
bool IsLoaded(const std::string& path);
