/* The game's module-playback library: plays one tracker module at a time through its own
 * audio output. The game loads it at run time by path and resolves the entry points below
 * by name, so every declaration here has C linkage and a function pointer type to match. */
#ifndef MUSICLIB_MUSICLIB_H
#define MUSICLIB_MUSICLIB_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef MUSICLIB_BUILDING
#define MUSICLIB_API __attribute__((visibility("default")))
#else
#define MUSICLIB_API
#endif

/* Version 1.0: major version in the low word, minor version in the high word. The game
 * refuses a library that reports anything else. */
#define MUSICLIB_VERSION_MAJOR 1u
#define MUSICLIB_VERSION_MINOR 0u
#define MUSICLIB_VERSION ((MUSICLIB_VERSION_MINOR << 16) | MUSICLIB_VERSION_MAJOR)

/* Codes reported by BASSMOD_ErrorGetCode for the last call made on the calling thread. */
enum {
    MUSICLIB_OK = 0,
    MUSICLIB_ERROR_MEMORY = 1,        /* out of memory, or a file too large to hold */
    MUSICLIB_ERROR_FILE = 2,          /* the file cannot be opened or read */
    MUSICLIB_ERROR_DEVICE = 3,        /* no audio output could be opened */
    MUSICLIB_ERROR_FORMAT = 4,        /* the data is not a module that can be played */
    MUSICLIB_ERROR_INIT = 5,          /* BASSMOD_Init has not succeeded yet */
    MUSICLIB_ERROR_ALREADY = 6,       /* BASSMOD_Init was already called */
    MUSICLIB_ERROR_PARAMETER = 7,     /* an argument is out of range */
    MUSICLIB_ERROR_NO_MUSIC = 8,      /* no module is loaded */
    MUSICLIB_ERROR_POSITION = 9,      /* the order or row does not exist in the module */
    MUSICLIB_ERROR_NOT_AVAILABLE = 10 /* the request is not supported */
};

/* BASSMOD_Init: the device -1 is the default output; 0, 1, ... are the playback devices
 * that BASSMOD_GetDeviceDescription names. With ZABBLO_MUSIC_DEVICE set in the environment,
 * the default output is the audio device of that name instead. */
#define MUSICLIB_DEFAULT_DEVICE (-1)
/* BASSMOD_Init flag: keep the output volume as it is instead of setting it to 100. */
#define MUSICLIB_INIT_KEEP_VOLUME 32u

/* BASSMOD_MusicLoad and BASSMOD_MusicPlayEx flags. Either ramping flag smooths sudden volume
 * changes inside the module; without one the mixer changes volumes at once. */
#define MUSICLIB_MUSIC_RAMP 1u
#define MUSICLIB_MUSIC_SENSITIVE_RAMP 2u
#define MUSICLIB_MUSIC_LOOP 4u
#define MUSICLIB_MUSIC_STOP_ON_SEEK 256u
/* BASSMOD_MusicPlayEx: keep the current flags or the current position. */
#define MUSICLIB_KEEP_FLAGS (-1)
#define MUSICLIB_KEEP_POSITION 0xFFFFFFFFu

/* Positions hold the order in the low word and the row in the high word. */
#define MUSICLIB_POSITION(order, row) ((uint32_t)(order) | ((uint32_t)(row) << 16))
#define MUSICLIB_POSITION_ORDER(pos) ((uint32_t)(pos)&0xFFFFu)
#define MUSICLIB_POSITION_ROW(pos) ((uint32_t)(pos) >> 16)

/* Returned by the calls that answer with a number when they fail. */
#define MUSICLIB_INVALID 0xFFFFFFFFu

/* BASSMOD_MusicSetSync type: the module reached its end and stopped (a looping module never
 * does). The procedure runs on the audio thread with the output locked; it must return quickly
 * and must not call BASSMOD_Free. Its data argument is 0. */
#define MUSICLIB_SYNC_END 1u
#define MUSICLIB_MAX_SYNCS 8

typedef void (*MusiclibSyncProc)(uint32_t sync, uint32_t data, void* user);

/* The 23 entry points. Booleans are int: non-zero on success; on failure BASSMOD_ErrorGetCode
 * tells why. Call them from one thread at a time; the audio thread is locked out as needed. */

/* Returns MUSICLIB_VERSION. */
MUSICLIB_API uint32_t BASSMOD_GetVersion(void);
/* The name of SDL playback device 0, 1, ..., or NULL for any other number. The text stays
 * valid until the next call. */
MUSICLIB_API const char* BASSMOD_GetDeviceDescription(int device);
/* The error code of the calling thread's last call. */
MUSICLIB_API int BASSMOD_ErrorGetCode(void);
/* Opens our own stereo output at freq Hz (8000..192000) and starts it; 0 when no output can be
 * opened. Without MUSICLIB_INIT_KEEP_VOLUME the output volume is set to 100. */
MUSICLIB_API int BASSMOD_Init(int device, uint32_t freq, uint32_t flags);
/* Closes the output and frees the module. Unloading the library does the same. */
MUSICLIB_API int BASSMOD_Free(void);
/* The time spent producing the sound, in percent of its playing time, over the last quarter
 * second; 0 before BASSMOD_Init. */
MUSICLIB_API float BASSMOD_GetCPU(void);
/* The output volume 0..100, a linear gain on everything played. It is 100 when the library is
 * loaded and may be read and set before BASSMOD_Init. */
MUSICLIB_API int BASSMOD_GetVolume(void);
MUSICLIB_API int BASSMOD_SetVolume(uint32_t volume);
/* Loads a module in place of the current one, stopped at its start. With mem 0, file is a
 * path and length 0 means up to the end of the file; otherwise file points to length bytes
 * in memory. offset is where the module begins. Needs BASSMOD_Init. */
MUSICLIB_API int BASSMOD_MusicLoad(int mem, const void* file, uint32_t offset, uint32_t length,
                                   uint32_t flags);
/* Frees the module, if there is one. */
MUSICLIB_API void BASSMOD_MusicFree(void);
/* Starts playback, or carries on where BASSMOD_MusicStop or BASSMOD_MusicPause left it. A
 * module that ran to its end starts again from the beginning. */
MUSICLIB_API int BASSMOD_MusicPlay(void);
/* Plays from pos (or MUSICLIB_KEEP_POSITION) with new flags (or MUSICLIB_KEEP_FLAGS); reset
 * non-zero silences the notes that were sounding. */
MUSICLIB_API int BASSMOD_MusicPlayEx(uint32_t pos, int flags, int reset);
/* Amplification 0..100; 50 leaves the module's own level, 100 doubles it. */
MUSICLIB_API int BASSMOD_MusicSetAmplify(uint32_t amp);
/* Stereo separation 0..100; 0 is mono, 50 the mixer's normal separation, 100 twice that. */
MUSICLIB_API int BASSMOD_MusicSetPanSep(uint32_t pan);
/* Accepts a scaler 1..256 for callers that expect one; positions are always whole rows. */
MUSICLIB_API int BASSMOD_MusicSetPositionScaler(uint32_t scale);
/* 1 while the module plays; 0 when stopped, paused, at the end of a module that does not
 * loop, or without a module. */
MUSICLIB_API uint32_t BASSMOD_MusicIsActive(void);
/* Both hold playback where it is; the output goes on playing silence. */
MUSICLIB_API int BASSMOD_MusicStop(void);
MUSICLIB_API int BASSMOD_MusicPause(void);
/* With playlen 0 the number of orders, otherwise the playing time in whole seconds. */
MUSICLIB_API uint32_t BASSMOD_MusicGetLength(int playlen);
/* Positions are MUSICLIB_POSITION(order, row). */
MUSICLIB_API int BASSMOD_MusicSetPosition(uint32_t pos);
MUSICLIB_API uint32_t BASSMOD_MusicGetPosition(void);
/* Registers proc for the sync type (only MUSICLIB_SYNC_END) on the current module; returns a
 * handle for BASSMOD_MusicRemoveSync, or 0. Loading or freeing the module removes its syncs. */
MUSICLIB_API uint32_t BASSMOD_MusicSetSync(uint32_t type, uint32_t param, MusiclibSyncProc proc,
                                           void* user);
MUSICLIB_API int BASSMOD_MusicRemoveSync(uint32_t sync);

/* Pointer types for resolving the entry points at run time, one per entry point. */
typedef uint32_t (*BASSMOD_GetVersion_Fn)(void);
typedef const char* (*BASSMOD_GetDeviceDescription_Fn)(int device);
typedef int (*BASSMOD_ErrorGetCode_Fn)(void);
typedef int (*BASSMOD_Init_Fn)(int device, uint32_t freq, uint32_t flags);
typedef int (*BASSMOD_Free_Fn)(void);
typedef float (*BASSMOD_GetCPU_Fn)(void);
typedef int (*BASSMOD_GetVolume_Fn)(void);
typedef int (*BASSMOD_SetVolume_Fn)(uint32_t volume);
typedef int (*BASSMOD_MusicLoad_Fn)(int mem, const void* file, uint32_t offset, uint32_t length,
                                    uint32_t flags);
typedef void (*BASSMOD_MusicFree_Fn)(void);
typedef int (*BASSMOD_MusicPlay_Fn)(void);
typedef int (*BASSMOD_MusicPlayEx_Fn)(uint32_t pos, int flags, int reset);
typedef int (*BASSMOD_MusicSetAmplify_Fn)(uint32_t amp);
typedef int (*BASSMOD_MusicSetPanSep_Fn)(uint32_t pan);
typedef int (*BASSMOD_MusicSetPositionScaler_Fn)(uint32_t scale);
typedef uint32_t (*BASSMOD_MusicIsActive_Fn)(void);
typedef int (*BASSMOD_MusicStop_Fn)(void);
typedef int (*BASSMOD_MusicPause_Fn)(void);
typedef uint32_t (*BASSMOD_MusicGetLength_Fn)(int playlen);
typedef int (*BASSMOD_MusicSetPosition_Fn)(uint32_t pos);
typedef uint32_t (*BASSMOD_MusicGetPosition_Fn)(void);
typedef uint32_t (*BASSMOD_MusicSetSync_Fn)(uint32_t type, uint32_t param, MusiclibSyncProc proc,
                                            void* user);
typedef int (*BASSMOD_MusicRemoveSync_Fn)(uint32_t sync);

#ifdef __cplusplus
}
#endif

#endif
