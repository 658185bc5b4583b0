/*
 * Loads the music library with dlopen and looks up each entry point with dlsym. The handle and the
 * function table are kept only when every lookup succeeds; otherwise the library is closed again
 * and nothing is kept. Unloading frees the module, closes the library and clears the table, so
 * loaded() is false and no stale pointer stays behind. The destructor unloads as well.
 */
#include "app/music_library.h"

#include "app/path_utils.h"

#include <dlfcn.h>

namespace {

template <typename Function> bool Resolve(void* handle, const char* name, Function& function) {
    // Casts the dlsym result to the member's function-pointer type; the result is null when the
    // name is missing.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// Each entry point is looked up by its own member's name, so the two cannot drift apart.
#define RESOLVE_ENTRY_POINT(name) Resolve(handle, #name, functions.name)

bool ResolveEntryPoints(void* handle, MusicLibraryFunctions& functions) {
    // && stops at the first name that is missing, so the result is false and the later lookups are
    // skipped.
    return RESOLVE_ENTRY_POINT(BASSMOD_GetVersion) &&
           RESOLVE_ENTRY_POINT(BASSMOD_GetDeviceDescription) &&
           RESOLVE_ENTRY_POINT(BASSMOD_ErrorGetCode) && RESOLVE_ENTRY_POINT(BASSMOD_Init) &&
           RESOLVE_ENTRY_POINT(BASSMOD_Free) && RESOLVE_ENTRY_POINT(BASSMOD_GetCPU) &&
           RESOLVE_ENTRY_POINT(BASSMOD_GetVolume) && RESOLVE_ENTRY_POINT(BASSMOD_SetVolume) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicLoad) && RESOLVE_ENTRY_POINT(BASSMOD_MusicFree) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicPlay) && RESOLVE_ENTRY_POINT(BASSMOD_MusicPlayEx) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicSetAmplify) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicSetPanSep) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicSetPositionScaler) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicIsActive) && RESOLVE_ENTRY_POINT(BASSMOD_MusicStop) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicPause) && RESOLVE_ENTRY_POINT(BASSMOD_MusicGetLength) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicSetPosition) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicGetPosition) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicSetSync) &&
           RESOLVE_ENTRY_POINT(BASSMOD_MusicRemoveSync);
}

#undef RESOLVE_ENTRY_POINT

} // namespace

MusicLibrary::~MusicLibrary() {
    UnloadMusicLibrary();
}

bool MusicLibrary::LoadMusicLibrary(const std::string& folder, const std::string& file) {
    if (loaded()) {
        return true;
    }
    const std::string path = AddBackslash(folder) + file;
    // Local binding keeps the library's names away from everything else in the process, and
    // binding now finds a library with unresolved names before any of it runs.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return false;
    }
    // A local table, so a partly resolved one never reaches functions_.
    MusicLibraryFunctions functions;
    if (!ResolveEntryPoints(handle, functions)) {
        dlclose(handle);
        return false;
    }
    handle_ = handle;
    functions_ = functions;
    return true;
}

void MusicLibrary::UnloadMusicLibrary() {
    if (!loaded()) {
        return;
    }
    // Called before dlclose, while the function pointers still point into loaded code.
    functions_.BASSMOD_MusicFree();
    dlclose(handle_);
    handle_ = nullptr;
    functions_ = MusicLibraryFunctions{};
}
