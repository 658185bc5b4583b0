#pragma once

#include "app/music_library.h"

#include <cstdint>
#include <string>
#include <vector>

// A function table that writes down each call with its arguments and answers from the fields.
// One at a time: the table's plain functions reach it through a global.
class FakeMusicLibrary {
public:
    FakeMusicLibrary();
    ~FakeMusicLibrary();
    FakeMusicLibrary(const FakeMusicLibrary&) = delete;
    FakeMusicLibrary& operator=(const FakeMusicLibrary&) = delete;

    const MusicLibraryFunctions& Functions() const { return functions_; }

    std::uint32_t Version = MUSICLIB_VERSION;
    int InitResult = 1;
    int LoadResult = 1;
    int Volume = 100;
    bool Active = false;
    std::vector<std::string> Calls;

private:
    MusicLibraryFunctions functions_;
};
