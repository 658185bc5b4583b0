#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

void WriteBytes(const std::string& path, std::string_view bytes);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

// True while the shared library at path is loaded in this process.
bool IsLoaded(const std::string& path);
