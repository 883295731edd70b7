#pragma once

#include <gtest/gtest.h>

#include "clean_world.h"
#include "core/assets.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/recording_graphics.h"
#include "scoped_graphics.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"

// A freshly started game shell with the real assets, drawing into a
// recording layer; no window.
class ShellTest : public CleanWorld {
protected:
  void SetUp() override {
    SeedRnd(1234);
    StartUp(VENDRAL_GFX_DIR);
  }

  // An idle frame: no keys, the mouse parked in a corner.
  FrameInput Idle(int time = 1000) {
    FrameInput in;
    in.time = time;
    in.mouse_x = 5;
    in.mouse_y = 5;
    return in;
  }
  FrameInput Click(int x, int y, int time = 1000) {
    FrameInput in = Idle(time);
    in.mouse_x = x;
    in.mouse_y = y;
    in.mouse_hits = 1;
    return in;
  }
  FrameInput Escape(int time = 1000) {
    FrameInput in = Idle(time);
    in.escape_hits = 1;
    return in;
  }

  RecordingGraphics rec;
  ScopedGraphics layer{rec};
};
