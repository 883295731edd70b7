/*
 * Clamps the layer's colour and alpha to their ranges and holds the layer in use, a pointer that
 * is never null because SetGraphics(nullptr) restores null_graphics.
 */
#include "platform/graphics.h"

#include <algorithm>

#include "platform/recording_graphics.h"

void Graphics::SetColor(float r, float g, float b) {
  color_[0] = std::clamp(r, 0.0f, 255.0f);
  color_[1] = std::clamp(g, 0.0f, 255.0f);
  color_[2] = std::clamp(b, 0.0f, 255.0f);
}

void Graphics::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

namespace {
RecordingGraphics null_graphics(false);
Graphics* current = &null_graphics;
}  // namespace

Graphics& gfx() { return *current; }

void SetGraphics(Graphics* graphics) { current = graphics ? graphics : &null_graphics; }
