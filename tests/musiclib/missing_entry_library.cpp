// A stand-in for the music library that has every entry point except BASSMOD_MusicRemoveSync,
// the last one the loader resolves. The loader must refuse it and unload it again.
#include <cstdint>

#define STUB extern "C" __attribute__((visibility("default")))

STUB uint32_t BASSMOD_GetVersion() {
    return 0;
}
STUB const char* BASSMOD_GetDeviceDescription(int) {
    return nullptr;
}
STUB int BASSMOD_ErrorGetCode() {
    return 0;
}
STUB int BASSMOD_Init(int, uint32_t, uint32_t) {
    return 0;
}
STUB int BASSMOD_Free() {
    return 0;
}
STUB float BASSMOD_GetCPU() {
    return 0.0f;
}
STUB int BASSMOD_GetVolume() {
    return 0;
}
STUB int BASSMOD_SetVolume(uint32_t) {
    return 0;
}
STUB int BASSMOD_MusicLoad(int, const void*, uint32_t, uint32_t, uint32_t) {
    return 0;
}
STUB void BASSMOD_MusicFree() {}
STUB int BASSMOD_MusicPlay() {
    return 0;
}
STUB int BASSMOD_MusicPlayEx(uint32_t, int, int) {
    return 0;
}
STUB int BASSMOD_MusicSetAmplify(uint32_t) {
    return 0;
}
STUB int BASSMOD_MusicSetPanSep(uint32_t) {
    return 0;
}
STUB int BASSMOD_MusicSetPositionScaler(uint32_t) {
    return 0;
}
STUB uint32_t BASSMOD_MusicIsActive() {
    return 0;
}
STUB int BASSMOD_MusicStop() {
    return 0;
}
STUB int BASSMOD_MusicPause() {
    return 0;
}
STUB uint32_t BASSMOD_MusicGetLength(int) {
    return 0;
}
STUB int BASSMOD_MusicSetPosition(uint32_t) {
    return 0;
}
STUB uint32_t BASSMOD_MusicGetPosition() {
    return 0;
}
STUB uint32_t BASSMOD_MusicSetSync(uint32_t, uint32_t, void (*)(uint32_t, uint32_t, void*), void*) {
    return 0;
}
