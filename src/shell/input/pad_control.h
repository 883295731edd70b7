#pragma once

#include "platform/input.h"
#include "shell/input/frame_input.h"

// What the player's gamepad adds to a frame's input, alongside the keyboard
// and the mouse:
// - left stick: W, A, S, D, snapped to eight directions (the steering mode
//   then decides what they mean, as for the keys);
// - right stick: aims; the pointer (and with it the cursor light) stands
//   kAimDistance pixels from the figure in that direction and walks along
//   with it, until the mouse moves again;
// - right trigger: a click (casts the selected spell); shoulder buttons: the
//   wheel (left shoulder one slot to the left, right shoulder to the right);
// - face buttons: hotkeys; Start: Escape; Back: pause (all but Start as the
//   player binds them, these by default);
// - in the menu, on the end screen and on the pause sign: d-pad or left
//   stick up and down move the highlight, A (and Start, in the main menu)
//   presses it, B goes back a step on a screen opened over another.
class PadControl {
public:
  // Stick deflections below this count as the stick at rest.
  static constexpr float kDeadZone = 0.25f;
  // How far from the figure the aimed pointer stands.
  static constexpr float kAimDistance = 120.0f;

  // What the pad needs to know of the game.
  struct Context {
    int game_state = 0;
    bool player = false;  // a figure to aim from
    float player_x = 0, player_y = 0;
    bool paused = false;                 // the pause sign is a screen: the pad moves its highlight
    const Bindings* bindings = nullptr;  // the player's; none: the default bindings
    bool watching = false;  // a replay being watched: the pad drives its controls alone
  };

  // Folds the pad's state into the frame's input (keys and mouse already in).
  void Apply(const PadState& pad, const Context& context, FrameInput& in);

private:
  int Hits(const PadState& pad, int action) const;
  bool Down(const PadState& pad, int action) const;
  void Walk(const PadState& pad, FrameInput& in) const;
  void Aim(const PadState& pad, const Context& context, FrameInput& in);
  void Play(const PadState& pad, FrameInput& in) const;
  void Menu(const PadState& pad, const Context& context, int stick_step, FrameInput& in);

  bool seen_mouse_ = false;
  int last_mouse_x_ = 0, last_mouse_y_ = 0;  // the mouse as the platform last reported it
  bool aiming_ = false;                      // the right stick, not the mouse, places the pointer
  float aim_x_ = 1, aim_y_ = 0;
  int stick_zone_ = 0;  // left stick up (-1), centre (0) or down (1), for menu steps
  const Bindings* bindings_ = nullptr;  // the frame's, while Apply runs
};
