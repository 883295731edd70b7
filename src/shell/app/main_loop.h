#pragma once

#include <functional>
#include <string>

#include "shell/app/command_line.h"
#include "shell/input/frame_input.h"

// Program entry: start-up, window, main loop. Returns the exit code.
int RunGame(const std::string& program_path, const CommandLine& options);

// Stands in for the player (a developer's bot): sees each frame's sampled
// input first and may put its own in its place, with the update ticks the
// frame runs; returns whether it did.
using InputStandIn = std::function<bool(FrameInput& in, int& ticks)>;
// The game in its window: sound, the window, recordings and best times in
// the player's data folder, then the main loop until the window closes.
// Returns the exit code.
int RunWindow(const std::string& gfx_dir, const CommandLine& options,
              const InputStandIn& stand_in = {});
