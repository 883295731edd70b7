#include "shell/input/frame_input.h"

#include "platform/input.h"
#include "shell/input/bindings.h"
#include "shell/input/bound_input.h"

FrameInput SampleInput(Input& input, int time, const Bindings& bindings, bool watching) {
  FrameInput in;
  in.time = time;
  in.mouse_x = input.MouseX();
  in.mouse_y = input.MouseY();
  BoundInput bound(input, bindings);
  // On the screens (and the pause sign, and over a replay being watched)
  // the left button points and clicks; in play it is whatever casts.
  const bool pointing = watching || game_state != kStatePlaying || pause_state != kRunning;
  in.mouse_hits = pointing ? bound.Hits(InputId{InputId::kMouse, 1}) : bound.Hits(kCast);
  in.key_a = bound.Down(kWalkLeft);
  in.key_s = bound.Down(kWalkDown);
  in.key_d = bound.Down(kWalkRight);
  in.key_w = bound.Down(kWalkUp);
  in.escape_hits = bound.Hits(MenuKeys().escape);
  for (int i = 0; i < kSpellCount; ++i) in.spell_key_hits[i] = bound.Hits(kSpellFirst + i);
  in.wheel = bound.Hits(kPreviousSpell) - bound.Hits(kNextSpell);
  in.mute_hits = bound.Hits(kMuteAction);
  in.stats_hits = bound.Hits(kOverlayAction);
  in.pause_hits = bound.Hits(kPauseAction);
  in.fullscreen_hits = bound.Hits(kFullscreenAction);
  if (pointing) {
    // The arrow keys and Enter move through a screen's buttons as the pad does.
    const MenuKeyset& k = MenuKeys();
    in.menu_steps = bound.Hits(k.down) - bound.Hits(k.up);
    in.menu_sides = bound.Hits(k.right) - bound.Hits(k.left);
    in.menu_presses = bound.Hits(k.enter) + bound.Hits(k.keypad_enter);
    in.pad_used = in.menu_steps != 0 || in.menu_sides != 0 || in.menu_presses != 0;
  }
  in.last_press = input.TakeLastPress().Packed();
  in.clock = time;
  return in;
}
