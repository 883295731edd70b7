/*
 * Builds a frame's input in a fixed order: keys and mouse through the bindings at game time, then
 * the gamepad on top, and last, while a key is being bound, an almost blank frame in its place.
 */
#include "shell/input/frame_sampler.h"

#include "core/world.h"
#include "figures/figure.h"
#include "platform/input.h"
#include "shell/input/bindings.h"

FrameInput FrameSampler::Sample(Input& input, int clock_ms, const Bindings& bindings,
                                bool watching) {
  FrameInput in = SampleInput(
      input, clock_.Time(clock_ms, pause_state != kRunning, SpeedPercentNow()), bindings, watching);
  // SampleInput filled this with game time, which stands still in a pause.
  in.clock = clock_ms;
  in.any_presses = input.AnyPresses();
  in.focus_lost = input.FocusLosses() > 0;
  PadControl::Context context;
  context.game_state = game_state;
  context.paused = pause_state != kRunning;
  context.bindings = &bindings;
  context.watching = watching;
  if (player) {
    context.player = true;
    context.player_x = player->posx;
    context.player_y = player->posy;
  }
  // Runs even while a key is being bound, so the pad's remembered stick and mouse positions stay
  // current.
  pad_.Apply(input.Pad(), context, in);
  if (ListeningForBinding()) {
    // The key being bound does nothing else.
    FrameInput quiet;
    quiet.time = in.time;
    quiet.clock = in.clock;
    quiet.mouse_x = in.mouse_x;
    quiet.mouse_y = in.mouse_y;
    quiet.last_press = in.last_press;
    return quiet;
  }
  return in;
}
