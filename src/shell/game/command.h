#pragma once

#include <array>

#include "core/world.h"

// What the rules read of one frame: the player's command. It is built after
// the screen on top has taken its keys, so a key a menu takes never reaches
// the rules, and it is all a replay keeps of a frame: whatever the player
// opens over play, a replay holds everything the rules depend on.
struct PlayerCommand {
  int time = 0;  // game time, standing still while play is paused
  int mouse_x = 0, mouse_y = 0;
  int mouse_hits = 0;  // presses of what casts
  bool key_w = false, key_a = false, key_s = false, key_d = false;
  int escape_hits = 0;
  std::array<int, kSpellCount> spell_key_hits{};
  int wheel = 0;
  int pause_hits = 0;   // P, or the pad's Back button
  int any_presses = 0;  // any key, mouse button or pad button: resumes a focus pause
  bool focus_lost = false;
  bool operator==(const PlayerCommand&) const = default;
};

// The input of the shell's own screens and switches: menu steps and presses,
// the overlay, mute, fullscreen, a key being bound. The rules never see it.
struct UiInput {
  int clock = 0;  // the real millisecond clock, running while paused
  int mouse_x = 0, mouse_y = 0;
  int clicks = 0;  // left-button presses on the screen's buttons
  int escape_hits = 0;
  int pause_hits = 0;  // on a screen that takes every press: P as the screen's
  int wheel = 0;       // likewise the wheel
  int mute_hits = 0;
  int stats_hits = 0;     // F3: the frame-time overlay
  int menu_steps = 0;     // highlight moves, up negative
  int menu_sides = 0;     // left and right on a screen's highlight, right positive
  int menu_presses = 0;   // presses of the highlighted button
  int back_hits = 0;      // the pad's B on a screen: one step back
  bool pad_used = false;  // the pad, or the arrow keys and Enter, moved the highlight
  bool mouse_used = false;
  int fullscreen_hits = 0;
  int last_press = 0;  // InputId::Packed() of the latest press, for binding
};

// What the screen on top takes of a frame's input before the rules see it.
enum class InputClaim {
  kNothing,   // play: every key is the player's command
  kPointer,   // the pause sign: clicks point at its buttons
  kMenuKeys,  // the menu and the end screen: clicks and Escape are theirs
  kAll,       // a screen opened over play or the menu takes every press
};
