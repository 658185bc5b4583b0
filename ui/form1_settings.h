#pragma once

#include "platform/input/joystick.h"
#include "platform/input/key_bindings.h"

#include <vector>

namespace zabblo {

class TDXImageList;
class TDXWaveList;

// The settings stored with the main window: the key assignments of its two
// input components, their force-feedback effects, and its pictures and clips.

// Commands and the paddle in a one-player match.
KeyBindings PrimaryKeyBindings();
// The left paddle in a match of two players at one keyboard.
KeyBindings SecondaryKeyBindings();
std::vector<ForceFeedbackEffect> JoystickEffects();

// The pictures of the play area, in their fixed order (the font is the seventh).
void LoadImageList(TDXImageList& images);
void LoadWaveList(TDXWaveList& waves);

} // namespace zabblo
