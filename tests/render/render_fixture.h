#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/window.h"

// Shared by every render test. The run opens one 1024 × 768 window on SDL's
// offscreen driver (render_main.cpp); a test that installs its drawing layer
// (ScopedGraphics) draws into that window's back buffer through gfx().

// The window of this run.
Window& TestWindow();

// RGBA (0..255) of the back buffer at window coordinates (y down), read after
// glFinish.
std::array<int, 4> ReadPixel(int x, int y);

// The whole back buffer as RGB rows, bottom row first, read after glFinish:
// for comparing whole frames pixel for pixel.
std::vector<std::uint8_t> ReadScreen();

// Clears the back buffer to the colour (0..255), alpha 255. For tests only:
// the game itself never clears.
void ClearScreen(int r, int g, int b);
