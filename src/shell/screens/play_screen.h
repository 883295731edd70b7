#pragma once

#include <memory>

#include "shell/screens/screen.h"

// Play: nothing beyond the scene and the HUD, and the pause sign while play
// stands still.
std::unique_ptr<Screen> MakePlayScreen();
