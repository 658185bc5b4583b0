#pragma once

#include <cstddef>
#include <cstdint>
#include <libopenmpt/libopenmpt.h>
#include <vector>

namespace musiclib {

// Reads length bytes from offset in the file at path; length 0 reads to the end of the file.
// Returns MUSICLIB_OK or an error code.
int ReadModuleFile(const char* path, std::uint32_t offset, std::uint32_t length,
                   std::vector<unsigned char>& bytes);

// Creates a module from bytes, which may be dropped afterwards. Returns MUSICLIB_OK and sets
// module, or an error code.
int CreateModule(const void* data, std::size_t size, openmpt_module*& module);

// Applies the loop, ramping and stop-on-seek flags of BASSMOD_MusicLoad to module.
void ApplyPlaybackFlags(openmpt_module* module, std::uint32_t flags);

// Applies the amplification (0..100, 50 leaves the module's level alone) and the stereo
// separation (0..100, 50 is the mixer's normal separation).
void ApplyMixSettings(openmpt_module* module, std::uint32_t amplify, std::uint32_t panSeparation);

} // namespace musiclib
