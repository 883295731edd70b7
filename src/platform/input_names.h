#pragma once

#include <string>
#include <string_view>

#include "platform/input.h"

// Names of keys, mouse buttons and pad buttons as the settings file keeps
// them: keys by SDL's scancode name ("W", "Left Shift"), pad buttons by SDL's
// game controller name ("a", "leftshoulder", "righttrigger"), the mouse and
// the wheel by names of the game's ("Mouse Left", "Wheel Up").

// The name to write; "" for none.
std::string InputName(InputId id);
// The key, mouse button or wheel direction of a name (any case); none when
// the name means nothing.
InputId KeyOrMouseFromName(std::string_view name);
// The pad button of a name; none when the name means nothing.
InputId PadFromName(std::string_view name);
// A short label for the screen, in the player's language ("W", "Maus links",
// "Pad A"). A key is named by what its cap shows under the keyboard layout
// in force (on a French keyboard the key at the place of W says "Z"), while
// the settings file keeps its place.
std::string InputLabel(InputId id);

// Scancodes of a few keys the shell reads itself.
int ScancodeOfName(std::string_view name);
// The game's key codes (input.h) and their scancodes; -1 for none.
int ScancodeOfKeyCode(int code);
int KeyCodeOfScancode(int scancode);
