// A stand-in for the music library with every entry point but another version. It counts the
// calls made to it besides the version test, which the game must not make.
#include <cstdint>

#define ENTRY extern "C" __attribute__((visibility("default")))

namespace {

int callsBesideVersion = 0;

int Count() {
    ++callsBesideVersion;
    return 1;
}

} // namespace

// Read by the tests, never by the game.
ENTRY int OtherVersionCallsBesideVersion() {
    return callsBesideVersion;
}

ENTRY uint32_t BASSMOD_GetVersion() {
    return 0x00020001u;
}
ENTRY const char* BASSMOD_GetDeviceDescription(int) {
    Count();
    return nullptr;
}
ENTRY int BASSMOD_ErrorGetCode() {
    return Count();
}
ENTRY int BASSMOD_Init(int, uint32_t, uint32_t) {
    return Count();
}
ENTRY int BASSMOD_Free() {
    return Count();
}
ENTRY float BASSMOD_GetCPU() {
    return static_cast<float>(Count());
}
ENTRY int BASSMOD_GetVolume() {
    return Count();
}
ENTRY int BASSMOD_SetVolume(uint32_t) {
    return Count();
}
ENTRY int BASSMOD_MusicLoad(int, const void*, uint32_t, uint32_t, uint32_t) {
    return Count();
}
ENTRY void BASSMOD_MusicFree() {
    Count();
}
ENTRY int BASSMOD_MusicPlay() {
    return Count();
}
ENTRY int BASSMOD_MusicPlayEx(uint32_t, int, int) {
    return Count();
}
ENTRY int BASSMOD_MusicSetAmplify(uint32_t) {
    return Count();
}
ENTRY int BASSMOD_MusicSetPanSep(uint32_t) {
    return Count();
}
ENTRY int BASSMOD_MusicSetPositionScaler(uint32_t) {
    return Count();
}
ENTRY uint32_t BASSMOD_MusicIsActive() {
    return static_cast<uint32_t>(Count());
}
ENTRY int BASSMOD_MusicStop() {
    return Count();
}
ENTRY int BASSMOD_MusicPause() {
    return Count();
}
ENTRY uint32_t BASSMOD_MusicGetLength(int) {
    return static_cast<uint32_t>(Count());
}
ENTRY int BASSMOD_MusicSetPosition(uint32_t) {
    return Count();
}
ENTRY uint32_t BASSMOD_MusicGetPosition() {
    return static_cast<uint32_t>(Count());
}
ENTRY uint32_t BASSMOD_MusicSetSync(uint32_t, uint32_t, void (*)(uint32_t, uint32_t, void*),
                                    void*) {
    return static_cast<uint32_t>(Count());
}
ENTRY int BASSMOD_MusicRemoveSync(uint32_t) {
    return Count();
}
