#pragma once

#include <string>

namespace zabblo {

class RandomSource;

// How many names CreateTempDir tries before it gives up.
inline constexpr int kTempDirAttempts = 100;

// The system's temporary path: TMPDIR, or else Qt's temporary path, or else "/tmp"; without a
// trailing separator.
std::string SystemTempPath();

// Creates the program's folder for this run under the system's temporary path, whose missing
// parents are created first. The folder is named by a random number from 0 to 65534 and made
// with mkdir, mode 0700, so it is always new and private: when the name is taken, by anything
// at all, another number is drawn, because a folder or link found there could belong to
// another user. Returns the folder's path without a trailing separator. Throws
// std::runtime_error when the folder cannot be made or no free name turned up.
std::string CreateTempDir(RandomSource& random);

} // namespace zabblo
