#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"
#include "platform/input.h"

// The game's window: SDL2 window with a compatibility OpenGL context whose
// projection maps window pixels one to one (y down), the system pointer
// hidden over it, its OpenGL drawing layer and its input.
class Window {
public:
  // Sets the title, then opens a windowed width × height window. Throws
  // std::runtime_error with SDL's reason when that fails.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
  virtual ~Window() = default;

  // Gives the window an icon from a PNG; a missing file leaves it without.
  virtual void SetIcon(const std::string& png_path) = 0;
  // Reads pending window and input events; call once per frame.
  virtual void PumpEvents() = 0;
  // Page flip without waiting for the vertical blank.
  virtual void Flip() = 0;

  // The longest texture side the OpenGL context takes.
  virtual int MaxTextureSide() const = 0;

  virtual Graphics& graphics() = 0;
  virtual Input& input() = 0;
};
