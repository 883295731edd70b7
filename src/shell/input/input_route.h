#pragma once

#include "shell/game/command.h"
#include "shell/input/frame_input.h"

// A frame's sampled input split in two: the player's command, which the
// rules read and a replay stores, and the screens' own input.
struct RoutedInput {
  PlayerCommand command;
  UiInput ui;
};
RoutedInput RouteInput(const FrameInput& in, InputClaim claim);
