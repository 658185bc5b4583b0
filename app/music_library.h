#pragma once

#include "musiclib/musiclib.h"

#include <string>

// The music library's entry points, resolved by name after the library is loaded.
struct MusicLibraryFunctions {
    BASSMOD_GetVersion_Fn BASSMOD_GetVersion = nullptr;
    BASSMOD_GetDeviceDescription_Fn BASSMOD_GetDeviceDescription = nullptr;
    BASSMOD_ErrorGetCode_Fn BASSMOD_ErrorGetCode = nullptr;
    BASSMOD_Init_Fn BASSMOD_Init = nullptr;
    BASSMOD_Free_Fn BASSMOD_Free = nullptr;
    BASSMOD_GetCPU_Fn BASSMOD_GetCPU = nullptr;
    BASSMOD_GetVolume_Fn BASSMOD_GetVolume = nullptr;
    BASSMOD_SetVolume_Fn BASSMOD_SetVolume = nullptr;
    BASSMOD_MusicLoad_Fn BASSMOD_MusicLoad = nullptr;
    BASSMOD_MusicFree_Fn BASSMOD_MusicFree = nullptr;
    BASSMOD_MusicPlay_Fn BASSMOD_MusicPlay = nullptr;
    BASSMOD_MusicPlayEx_Fn BASSMOD_MusicPlayEx = nullptr;
    BASSMOD_MusicSetAmplify_Fn BASSMOD_MusicSetAmplify = nullptr;
    BASSMOD_MusicSetPanSep_Fn BASSMOD_MusicSetPanSep = nullptr;
    BASSMOD_MusicSetPositionScaler_Fn BASSMOD_MusicSetPositionScaler = nullptr;
    BASSMOD_MusicIsActive_Fn BASSMOD_MusicIsActive = nullptr;
    BASSMOD_MusicStop_Fn BASSMOD_MusicStop = nullptr;
    BASSMOD_MusicPause_Fn BASSMOD_MusicPause = nullptr;
    BASSMOD_MusicGetLength_Fn BASSMOD_MusicGetLength = nullptr;
    BASSMOD_MusicSetPosition_Fn BASSMOD_MusicSetPosition = nullptr;
    BASSMOD_MusicGetPosition_Fn BASSMOD_MusicGetPosition = nullptr;
    BASSMOD_MusicSetSync_Fn BASSMOD_MusicSetSync = nullptr;
    BASSMOD_MusicRemoveSync_Fn BASSMOD_MusicRemoveSync = nullptr;
};

// The music library loaded at run time from the file the game wrote into its temporary folder.
// The entry points may be called only while loaded() is true.
class MusicLibrary {
public:
    MusicLibrary() = default;
    ~MusicLibrary();
    MusicLibrary(const MusicLibrary&) = delete;
    MusicLibrary& operator=(const MusicLibrary&) = delete;

    // Loads folder/file and resolves every entry point; true at once when already loaded.
    // A library that lacks an entry point is unloaded again and refused.
    bool LoadMusicLibrary(const std::string& folder, const std::string& file);
    // Frees the module and unloads the library, so that its file can be deleted.
    void UnloadMusicLibrary();

    bool loaded() const { return handle_ != nullptr; }
    const MusicLibraryFunctions& functions() const { return functions_; }

private:
    void* handle_ = nullptr;
    MusicLibraryFunctions functions_;
};
