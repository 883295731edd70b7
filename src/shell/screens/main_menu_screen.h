#pragma once

#include <memory>

#include "shell/screens/screen.h"

// The main menu: difficulty, steering, start and quit.
std::unique_ptr<Screen> MakeMainMenuScreen();
