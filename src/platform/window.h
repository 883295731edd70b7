#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"
#include "platform/input.h"

// The game's window: SDL2 window with an OpenGL 1.x context, the
// system pointer hidden over it, its OpenGL drawing layer and its input.
// The game draws and points in a picture of a fixed size; the window shows
// that picture scaled to fit whatever size the player gives it (bars in
// black), and Alt+Enter toggles borderless fullscreen (the game adds its own
// key for it); the Enter of Alt+Enter never reaches the game's input.
class Window {
public:
  // Sets the title, then opens a resizable window for a width × height
  // picture, at the largest whole multiple of that size that fits the
  // screen, or smaller, of the picture's shape, on a screen too small for
  // it (display_fit.h). A window size the player chose before (`open_w` ×
  // `open_h`) is taken instead when it is at least the smallest size
  // allowed and fits the screen. The OpenGL context is asked for step by
  // step (the drawing needs OpenGL 1.2) and checked. Throws
  // std::runtime_error saying what failed and, where it can, what to try.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                      int open_w = 0, int open_h = 0);
  virtual ~Window() = default;

  // Gives the window an icon from a PNG; a missing file leaves it without.
  virtual void SetIcon(const std::string& png_path) = 0;
  // Reads pending window and input events; call once per frame.
  virtual void PumpEvents() = 0;
  // Draws the frame to its end: the bars beside the picture, then everything
  // handed to the renderer, waiting until it is drawn. Called before the
  // wait for the next tick, so that the flip after it shows the frame at
  // once and frames reach the screen at even intervals.
  virtual void FinishFrame() = 0;
  // Page flip without waiting for the vertical blank (the frame finished
  // first if FinishFrame was not called since the last flip).
  virtual void Flip() = 0;
  // Whether the picture must be drawn anew although nothing in the game
  // changed (the window was resized or uncovered, the keyboard layout
  // changed the keys' labels); true once per such event.
  virtual bool TakeRedrawRequest() = 0;

  // Borderless fullscreen on the screen the window is on, or the window.
  // Where the desktop cannot show it fullscreen (X11 without a window
  // manager) the window stays as it is, and stderr says so once.
  virtual void SetFullscreen(bool on) = 0;
  virtual bool Fullscreen() const = 0;
  // The window's size in screen points while it is not fullscreen (the
  // size it comes back to).
  virtual void WindowedSize(int& w, int& h) const = 0;

  // The longest texture side the OpenGL context takes.
  virtual int MaxTextureSide() const = 0;

  virtual Graphics& graphics() = 0;
  virtual Input& input() = 0;
};
