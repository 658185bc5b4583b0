#pragma once

#include <string>

// Where the build put the real music library and the stand-in that lacks an entry point.
inline const std::string kMusicLibraryFolder = MUSICLIB_FOLDER;
inline const std::string kMusicLibraryFile = MUSICLIB_FILE;
inline const std::string kMissingEntryFolder = MISSING_ENTRY_FOLDER;
inline const std::string kMissingEntryFile = MISSING_ENTRY_FILE;

inline std::string MusicLibraryPath() {
    return kMusicLibraryFolder + "/" + kMusicLibraryFile;
}
