#pragma once

#include <utility>

#include "platform/input.h"

// The platform's input as the main loop sees it, pressed by hand: D held
// while `walk_right`, P and Escape presses, clicks where the pointer is,
// any-key presses and focus losses, each taken once by the frame that reads
// it.
class HandInput : public Input {
public:
  bool KeyDown(int code) override { return code == kKeyD && walk_right; }
  int KeyHits(int code) override {
    if (code == kKeyP) return std::exchange(p_hits, 0);
    if (code == kKeyEscape) return std::exchange(escape_hits, 0);
    return 0;
  }
  int MouseX() override { return x; }
  int MouseY() override { return y; }
  int MouseHits() override { return std::exchange(clicks, 0); }
  int WheelChange() override { return 0; }
  int AnyPresses() override { return std::exchange(presses, 0); }
  int FocusLosses() override { return std::exchange(focus_losses, 0); }
  PadState Pad() override { return {}; }
  bool CloseRequested() override { return false; }

  // One press of a key or the button counted by `hits`, which is also a
  // press of any key.
  void Press(int& hits) {
    hits = 1;
    presses = 1;
  }

  bool walk_right = false;
  int x = 700, y = 500;
  int p_hits = 0, escape_hits = 0, clicks = 0, presses = 0, focus_losses = 0;
};
