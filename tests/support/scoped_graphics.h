#pragma once

#include "platform/graphics.h"

// Installs a drawing layer for the guard's lifetime; the layer installed
// before comes back at scope end.
class ScopedGraphics {
public:
  explicit ScopedGraphics(Graphics& layer) : previous_(&gfx()) { SetGraphics(&layer); }
  ~ScopedGraphics() { SetGraphics(previous_); }
  ScopedGraphics(const ScopedGraphics&) = delete;
  ScopedGraphics& operator=(const ScopedGraphics&) = delete;

private:
  Graphics* previous_;
};
