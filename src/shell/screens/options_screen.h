#pragma once

#include <memory>

#include "shell/screens/screen.h"

// "Optionen", opened from the main menu and from the pause sign: pages for
// the sound (volumes in 10 % steps, mute), the display (fullscreen, the
// frame-time overlay) and the controls (every action's two keyboard-or-mouse
// slots and its pad slot). Mouse, arrow keys with Enter, and the pad's d-pad
// with A move through it; Escape or B goes back a step.
std::unique_ptr<Screen> MakeOptionsScreen();
