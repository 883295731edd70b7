#pragma once

#include <array>

#include "core/world.h"

class Input;
struct Bindings;

// One frame's sampled input: what the platform reported at the top of the
// frame. The frame runs from this alone, so tests can feed made-up frames;
// it routes it into the player's command and the screens' input.
struct FrameInput {
  int time = 0;
  int mouse_x = 0, mouse_y = 0;
  int mouse_hits = 0;
  bool key_w = false, key_a = false, key_s = false, key_d = false;
  int escape_hits = 0;
  std::array<int, kSpellCount> spell_key_hits{};
  int wheel = 0;
  int mute_hits = 0;
  int stats_hits = 0;  // F3: the frame-time overlay
  int clock = 0;       // the real millisecond clock, running while paused

  // Beyond the keyboard and mouse of old: pause, focus, the gamepad's menu
  // controls, and which device the player is using.
  int pause_hits = 0;   // P, or the pad's Back button
  int any_presses = 0;  // any key, mouse button or pad button
  bool focus_lost = false;
  int menu_steps = 0;     // highlight moves, up negative
  int menu_presses = 0;   // presses of the highlighted button
  bool pad_used = false;  // the pad, or the arrow keys and Enter, moved the highlight
  bool mouse_used = false;

  // The player's own keys and the options screen.
  int menu_sides = 0;       // left and right on a screen's highlight, right positive
  int back_hits = 0;        // the pad's B on a screen: one step back
  int fullscreen_hits = 0;  // the window's business, not the frame's
  int last_press = 0;       // InputId::Packed() of the latest press, for binding
};

// Reads the platform's input and clock, in the game's order. `watching`: a
// screen runs a game of its own (a replay being watched), so the keys, the
// mouse and the pad work as on every screen, not as in play.
FrameInput SampleInput(Input& input, int time, const Bindings& bindings, bool watching = false);
