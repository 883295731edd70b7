#pragma once

#include <SDL.h>

#include <array>

#include "platform/display_fit.h"
#include "platform/input.h"
#include "platform/sdl_pad.h"

// Input fed from SDL events by the window. Keys are kept by scancode; the
// game's key codes (input.h) each stand for one of them.
class SdlInput : public Input {
public:
  // Takes one event; ignores those that are not input.
  void HandleEvent(const SDL_Event& event);
  // How window points map onto the picture; the window keeps it current.
  // Until it is set, window points are picture points.
  void SetDisplayFit(const DisplayFit& fit) { fit_ = fit; }
  // The pointer at this window point.
  void SetMousePosition(int window_x, int window_y);

  bool KeyDown(int code) override;
  int KeyHits(int code) override;
  int MouseX() override { return mouse_x_; }
  int MouseY() override { return mouse_y_; }
  int MouseHits() override;
  int WheelChange() override;
  int AnyPresses() override;
  int FocusLosses() override;
  PadState Pad() override { return pads_.Take(); }
  bool CloseRequested() override { return close_requested_; }
  bool ScancodeDown(int scancode) override;
  int ScancodeHits(int scancode) override;
  bool MouseButtonDown(int button) override;
  int MouseButtonHits(int button) override;
  InputId TakeLastPress() override;

private:
  struct Key {
    bool down = false;
    int hits = 0;  // presses since the previous KeyHits query
  };
  static constexpr int kScancodes = SDL_NUM_SCANCODES;
  void Press(InputId id) { last_press_ = id; }

  DisplayFit fit_;
  SdlPads pads_;
  std::array<Key, kScancodes> keys_{};
  std::array<Key, kMouseButtons + 1> buttons_{};
  InputId last_press_;
  int mouse_x_ = 0;
  int mouse_y_ = 0;
  int mouse_hits_ = 0;
  int wheel_ = 0;
  int any_presses_ = 0;
  int focus_losses_ = 0;
  bool close_requested_ = false;
};
