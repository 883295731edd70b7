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
