#pragma once

#include <array>
#include <cstdint>
#include <functional>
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

// The mean of the pixels around (cx, cy) within `reach` (a square) that
// `keep` accepts, given their offsets from the centre: per channel 0..255,
// and as relative luminance in linear light. At least one pixel must be kept.
using PixelFilter = std::function<bool(int dx, int dy)>;
struct RegionMean {
  std::array<double, 3> rgb{};
  double linear = 0;
};
RegionMean MeanAround(int cx, int cy, int reach, const PixelFilter& keep);

// The whole back buffer as RGB rows, bottom row first, read after glFinish:
// for comparing whole frames pixel for pixel.
std::vector<std::uint8_t> ReadScreen();

// Clears the back buffer to the colour (0..255), alpha 255. For tests only:
// the game itself never clears.
void ClearScreen(int r, int g, int b);
