#pragma once

#include <string>

// Where the build took the payload from: the music library it built and the game's module.
inline const std::string kBuiltMusicLibrary = BUILT_MUSIC_LIBRARY;
inline const std::string kGameModule = GAME_MODULE;
// A music library that is complete but reports another version.
inline const std::string kOtherVersionLibrary = OTHER_VERSION_LIBRARY;
