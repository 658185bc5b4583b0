#pragma once

#include <stdexcept>
#include <string>

namespace zabblo {

// The file names the payload is written to, in the order it is written.
inline constexpr const char* kMusicLibraryFileName = "bassmod.dll";
inline constexpr const char* kMusicModuleFileName = "sound.mod";

// A file of the payload could not be created, written or closed. The description names the
// file and the system's error.
class InputOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the music library (resource "bassmod") and then the music module (resource "sound")
// into tempDir, each as a new file of mode 0600 holding exactly the resource's bytes. A file
// is never opened through a link or over anything already there. Returns the module's path,
// the music path, once both files are written; throws InputOutputError otherwise.
std::string ExtractPayload(const std::string& tempDir);

} // namespace zabblo
