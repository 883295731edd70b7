/*
 * Gathers one frame's input from the devices and merges the pad into it.
 */
#include "shell/frame_sampler.h"

#include "core/world.h"
#include "figures/figure_human.h"
#include "platform/input.h"

FrameInput FrameSampler::Sample(Input& input, int clock_ms) {
  FrameInput in = SampleInput(input, clock_.Time(clock_ms, pause_state != kRunning));
  // SampleInput put the pausable time here; the real clock replaces it.
  in.clock = clock_ms;
  in.pause_hits = input.KeyHits(kKeyP);
  in.any_presses = input.AnyPresses();
  in.focus_lost = input.FocusLosses() > 0;
  PadControl::Context context;
  context.game_state = game_state;
  if (player) {
    context.player = true;
    context.player_x = player->posx;
    context.player_y = player->posy;
  }
  // Comes last because it works on the input filled in above.
  pad_.Apply(input.Pad(), context, in);
  return in;
}
