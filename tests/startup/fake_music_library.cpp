/*
 * Implements a recording fake of the music library's function table. Each plain function appends
 * its name and arguments to the current fake's Calls, then answers from or updates its public
 * fields. The functions reach the fake through one file-level pointer that the constructor sets
 * and the destructor clears, so only one fake may exist at a time. MusicPlay sets Active, and
 * MusicStop, MusicPause and Free clear it. SetVolume stores the value that GetVolume returns.
 */
#include "fake_music_library.h"

#include <cassert>

namespace {

FakeMusicLibrary* current = nullptr;

void Record(std::string call) {
    current->Calls.push_back(std::move(call));
}

std::uint32_t GetVersion() {
    Record("GetVersion");
    return current->Version;
}

int Init(int device, std::uint32_t rate, std::uint32_t flags) {
    Record("Init(" + std::to_string(device) + ", " + std::to_string(rate) + ", " +
           std::to_string(flags) + ")");
    return current->InitResult;
}

int Free() {
    Record("Free");
    current->Active = false;
    return 1;
}

int GetVolume() {
    Record("GetVolume");
    return current->Volume;
}

int SetVolume(std::uint32_t volume) {
    Record("SetVolume(" + std::to_string(volume) + ")");
    current->Volume = static_cast<int>(volume);
    return 1;
}

int MusicLoad(int mem, const void* file, std::uint32_t offset, std::uint32_t length,
              std::uint32_t flags) {
    // The file argument is printed as a C string, and the tests' expected call lists rely on this
    // text, for example MusicLoad(0, /tmp/4711/sound.mod, 0, 0, 262).
    Record("MusicLoad(" + std::to_string(mem) + ", " + static_cast<const char*>(file) + ", " +
           std::to_string(offset) + ", " + std::to_string(length) + ", " + std::to_string(flags) +
           ")");
    return current->LoadResult;
}

void MusicFree() {
    Record("MusicFree");
}

int MusicPlay() {
    Record("MusicPlay");
    current->Active = true;
    return 1;
}

std::uint32_t MusicIsActive() {
    Record("MusicIsActive");
    return current->Active ? 1 : 0;
}

int MusicStop() {
    Record("MusicStop");
    current->Active = false;
    return 1;
}

int MusicPause() {
    Record("MusicPause");
    current->Active = false;
    return 1;
}

} // namespace

// Only the entry points the game calls are filled in; calling another one crashes the test.
FakeMusicLibrary::FakeMusicLibrary() {
    // Catches a second live fake, which would take over the first fake's calls.
    assert(current == nullptr);
    current = this;
    functions_.BASSMOD_GetVersion = GetVersion;
    functions_.BASSMOD_Init = Init;
    functions_.BASSMOD_Free = Free;
    functions_.BASSMOD_GetVolume = GetVolume;
    functions_.BASSMOD_SetVolume = SetVolume;
    functions_.BASSMOD_MusicLoad = MusicLoad;
    functions_.BASSMOD_MusicFree = MusicFree;
    functions_.BASSMOD_MusicPlay = MusicPlay;
    functions_.BASSMOD_MusicIsActive = MusicIsActive;
    functions_.BASSMOD_MusicStop = MusicStop;
    functions_.BASSMOD_MusicPause = MusicPause;
}

FakeMusicLibrary::~FakeMusicLibrary() {
    // Clearing the pointer lets the next test build its own fake.
    current = nullptr;
}
