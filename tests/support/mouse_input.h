#pragma once

#include "shell/app/frame.h"

// The input of a frame at game time `time` with the mouse resting at (x, y):
// no keys, no clicks.
inline FrameInput MouseAt(int time, int x, int y) {
  FrameInput in;
  in.time = time;
  in.mouse_x = x;
  in.mouse_y = y;
  return in;
}

// A player's click on a menu button: the pointer comes to (x, y) at game
// time `time`, clicks there a second later, then rests away at (1000, 740).
inline void ClickMenuButton(int time, int x, int y) {
  RunFrame(MouseAt(time, x, y), 1);
  FrameInput click = MouseAt(time + 1000, x, y);
  click.mouse_hits = 1;
  RunFrame(click, 1);
  RunFrame(MouseAt(time + 1100, 1000, 740), 1);
}
