/*
 * Wraps SDL's per-subsystem start and stop, setting the signal hint before each start.
 */
#include "platform/system/sdl_subsystems.h"

#include <SDL.h>

namespace zabblo {

bool StartSdlSubsystem(std::uint32_t flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(flags) == 0;
}

void StopSdlSubsystem(std::uint32_t flags) {
    SDL_QuitSubSystem(flags);
}

} // namespace zabblo
