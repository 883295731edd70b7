#pragma once

// Helpers for this folder's tests: images made in memory, pixel checks with
// the rounding slack of an 8-bit frame buffer, and a clean drawing state.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"
#include "render_fixture.h"
#include "scoped_graphics.h"

using Rgb = std::array<int, 3>;
using Rgba = std::array<int, 4>;

// An image whose pixel (x, y) is paint(x, y).
inline ImagePtr PaintedImage(int w, int h, const std::function<Rgba(int, int)>& paint,
                             int cell_w = 0, int cell_h = 0, int count = 1) {
  std::vector<std::uint8_t> px;
  px.reserve(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int v : paint(x, y)) px.push_back(static_cast<std::uint8_t>(v));
    }
  }
  return Image::FromPixels(w, h, std::move(px), cell_w, cell_h, 0, count);
}

inline ImagePtr FilledImage(int w, int h, Rgba colour) {
  return PaintedImage(w, h, [&](int, int) { return colour; });
}

// The colour at (x, y) is within ±2 of `want` in every channel.
inline ::testing::AssertionResult PixelNear(int x, int y, Rgb want) {
  const Rgba got = ReadPixel(x, y);
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[i] - want[i]) > 2) {
      return ::testing::AssertionFailure()
             << "pixel (" << x << ", " << y << ") is (" << got[0] << ", " << got[1] << ", "
             << got[2] << "), want (" << want[0] << ", " << want[1] << ", " << want[2] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// The colour the screen is cleared to before each test.
inline constexpr Rgb kBackground = {40, 80, 120};

// Each test draws into the window through its drawing layer, and starts from
// a cleared screen and the state the game expects outside its drawing
// routines.
class RenderTest : public ::testing::Test {
protected:
  void SetUp() override {
    Graphics& g = gfx();
    g.SetBlend(kBlendAlpha);
    g.SetColor(255, 255, 255);
    g.SetAlpha(1);
    g.SetRotation(0);
    g.SetScale(1, 1);
    ClearScreen(kBackground[0], kBackground[1], kBackground[2]);
  }

  void TearDown() override {
    gfx().SetRotation(0);
    gfx().SetScale(1, 1);
  }

  ScopedGraphics layer{TestWindow().graphics()};
};
