/*
 * Reads joystick 0 through SDL by polling and plays force-feedback effects on it. Initialize
 * starts SDL's joystick support, with haptics where it will start. Each Read refreshes SDL's
 * state, closes a device that went away and tries to open one when none is open, so a joystick
 * plugged in later is picked up. Start uploads a sine effect once per effect and replays it, and
 * falls back to a plain rumble.
 */
#include "platform/input/joystick.h"

#include "platform/system/sdl_subsystems.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>

namespace zabblo {

namespace {

constexpr int kRange = 300;
constexpr int kDeadZone = kRange / 2;
constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC;

} // namespace

int ScaleJoystickAxis(std::int16_t raw) {
    // Example: raw 24576 scales to 225, which is 75 past the dead zone of 150 and is stretched to
    // 75 * 300 / 150 = 150; raw 16384 scales to 150, inside the dead zone, so it reads 0.
    const int scaled = std::clamp(raw * kRange / 32767, -kRange, kRange);
    const int magnitude = std::abs(scaled);
    if (magnitude <= kDeadZone) {
        return 0;
    }
    const int stretched = (magnitude - kDeadZone) * kRange / (kRange - kDeadZone);
    return scaled < 0 ? -stretched : stretched;
}

void Joystick::Initialize() {
    if (ready_) {
        return;
    }
    // Joysticks are read by polling, so SDL needs no events for them.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Falls back to the joystick alone when haptics will not start; if neither starts, ready_
    // stays false and the next call tries again.
    ready_ = StartSdlSubsystem(kSubsystems) || StartSdlSubsystem(SDL_INIT_JOYSTICK);
}

Joystick::~Joystick() {
    Close();
    if (ready_) {
        StopSdlSubsystem(kSubsystems);
    }
}

void Joystick::Open() {
    if (SDL_NumJoysticks() < 1) {
        return;
    }
    joystick_ = SDL_JoystickOpen(0);
    if (joystick_ && SDL_JoystickIsHaptic(joystick_) == SDL_TRUE) {
        haptic_ = SDL_HapticOpenFromJoystick(joystick_);
    }
}

void Joystick::Close() {
    if (haptic_) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
    // Effect ids belong to the haptic device just closed, so the upload record goes with it and
    // the next Start uploads again.
    effectId_ = -1;
    uploaded_ = nullptr;
    if (joystick_) {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
}

Joystick::Reading Joystick::Read() {
    Reading reading;
    if (!ready_) {
        return reading;
    }
    SDL_JoystickUpdate();
    if (joystick_ && !SDL_JoystickGetAttached(joystick_)) {
        Close();
    }
    if (!joystick_) {
        Open();
        if (!joystick_) {
            return reading;
        }
    }
    reading.X = ScaleJoystickAxis(SDL_JoystickGetAxis(joystick_, 0));
    reading.Y = ScaleJoystickAxis(SDL_JoystickGetAxis(joystick_, 1));
    // Capped to fit the 32 bits of Reading::Buttons.
    const int buttons = std::min(SDL_JoystickNumButtons(joystick_), 32);
    for (int i = 0; i < buttons; ++i) {
        reading.Buttons.set(i, SDL_JoystickGetButton(joystick_, i) != 0);
    }
    return reading;
}

void Joystick::Start(const ForceFeedbackEffect& effect) {
    if (!joystick_) {
        return;
    }
    if (haptic_ && (SDL_HapticQuery(haptic_) & SDL_HAPTIC_SINE)) {
        // The device holds few effects: upload each one once and replay it.
        if (uploaded_ != &effect) {
            // Effects are told apart by address, so each one must stay at one place while in use;
            // switching to another effect destroys the previous upload first.
            if (effectId_ >= 0) {
                SDL_HapticDestroyEffect(haptic_, effectId_);
            }
            SDL_HapticEffect haptic{};
            haptic.type = SDL_HAPTIC_SINE;
            haptic.periodic.direction.type = SDL_HAPTIC_CARTESIAN;
            haptic.periodic.direction.dir[0] = effect.ConstantX;
            haptic.periodic.direction.dir[1] = effect.ConstantY;
            haptic.periodic.period = static_cast<Uint16>(effect.PeriodMs);
            // Power is capped at 10000 and mapped onto the 16-bit magnitude, so a power of 5000
            // gives 16383.
            haptic.periodic.magnitude =
                static_cast<Sint16>(std::min(effect.Power, 10000) * 32767 / 10000);
            haptic.periodic.length = static_cast<Uint32>(effect.TimeMs);
            effectId_ = SDL_HapticNewEffect(haptic_, &haptic);
            uploaded_ = effectId_ >= 0 ? &effect : nullptr;
        }
        if (effectId_ >= 0 && SDL_HapticRunEffect(haptic_, effectId_, 1) == 0) {
            return;
        }
    }
    // Reached without haptics, without sine support, or when upload or playback failed; a power of
    // 5000 gives a strength of 32767.
    const auto strength = static_cast<Uint16>(std::min(effect.Power, 10000) * 0xFFFF / 10000);
    SDL_JoystickRumble(joystick_, strength, strength, static_cast<Uint32>(effect.TimeMs));
}

} // namespace zabblo
