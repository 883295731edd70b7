#include "shell/input/input_route.h"

RoutedInput RouteInput(const FrameInput& in, InputClaim claim) {
  RoutedInput r;
  PlayerCommand& c = r.command;
  c.time = in.time;
  c.mouse_x = in.mouse_x;
  c.mouse_y = in.mouse_y;
  c.focus_lost = in.focus_lost;
  UiInput& ui = r.ui;
  ui.clock = in.clock;
  ui.mouse_x = in.mouse_x;
  ui.mouse_y = in.mouse_y;
  ui.mute_hits = in.mute_hits;
  ui.stats_hits = in.stats_hits;
  ui.menu_steps = in.menu_steps;
  ui.menu_sides = in.menu_sides;
  ui.menu_presses = in.menu_presses;
  ui.back_hits = in.back_hits;
  ui.pad_used = in.pad_used;
  ui.mouse_used = in.mouse_used;
  ui.fullscreen_hits = in.fullscreen_hits;
  ui.last_press = in.last_press;
  if (claim == InputClaim::kAll) {
    // The rules see time pass and the pointer move, and no press at all:
    // P, Escape or a key pressed on such a screen is the screen's alone.
    ui.clicks = in.mouse_hits;
    ui.escape_hits = in.escape_hits;
    ui.pause_hits = in.pause_hits;
    ui.wheel = in.wheel;
    return r;
  }
  c.key_w = in.key_w;
  c.key_a = in.key_a;
  c.key_s = in.key_s;
  c.key_d = in.key_d;
  c.spell_key_hits = in.spell_key_hits;
  c.wheel = in.wheel;
  c.pause_hits = in.pause_hits;
  c.any_presses = in.any_presses;
  c.mouse_hits = in.mouse_hits;
  c.escape_hits = in.escape_hits;
  if (claim == InputClaim::kPointer || claim == InputClaim::kMenuKeys) {
    ui.clicks = in.mouse_hits;
    c.mouse_hits = 0;
  }
  if (claim == InputClaim::kMenuKeys) {
    ui.escape_hits = in.escape_hits;
    c.escape_hits = 0;
  }
  return r;
}
