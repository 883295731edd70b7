#pragma once

#include "shell/game/pause.h"
#include "shell/input/frame_input.h"
#include "shell/input/pad_control.h"

class Input;

// The main loop's sampling step: the platform's input with the gamepad
// folded in, and game time that stands still while play is paused.
class FrameSampler {
public:
  // Through the player's bindings (the keys' and the pad's). `watching`: a
  // screen runs a game of its own (a replay being watched); the keys and the
  // pad then drive that screen, as on every other.
  FrameInput Sample(Input& input, int clock_ms, const Bindings& bindings, bool watching = false);

private:
  GameClock clock_;
  PadControl pad_;
};
