#include "shell/input/pad_control.h"

#include <algorithm>
#include <cmath>

#include "shell/input/bindings.h"

namespace {

// sin 22.5°: a stick inside 22.5° of an axis presses that axis's key only,
// between two axes it presses both, giving eight directions.
constexpr float kDiagonal = 0.38268343f;
// The left stick steps the menu highlight when pushed past half-way.
constexpr float kMenuStep = 0.5f;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

void PadControl::Apply(const PadState& pad, const Context& context, FrameInput& in) {
  static const Bindings kDefaults = DefaultBindings();
  bindings_ = context.bindings ? context.bindings : &kDefaults;
  const bool mouse_moved =
      seen_mouse_ && (in.mouse_x != last_mouse_x_ || in.mouse_y != last_mouse_y_);
  seen_mouse_ = true;
  last_mouse_x_ = in.mouse_x;
  last_mouse_y_ = in.mouse_y;
  in.mouse_used = mouse_moved || in.mouse_hits != 0 || in.wheel != 0;
  if (in.mouse_used) aiming_ = false;

  for (int hits : pad.hits) {
    if (hits) in.pad_used = true;
  }
  // Only a push from the centre steps; holding the stick does not repeat.
  const int zone = pad.left_y < -kMenuStep ? -1 : (pad.left_y > kMenuStep ? 1 : 0);
  const int stick_step = zone != stick_zone_ ? zone : 0;
  stick_zone_ = zone;

  const bool playing = context.game_state == kStatePlaying && !context.watching;
  if (playing) {
    Walk(pad, in);
    Aim(pad, context, in);
  }
  if (playing && !context.paused) {
    Play(pad, in);
  } else {
    Menu(pad, context, stick_step, in);
  }
  if (aiming_) in.pad_used = true;
  in.pause_hits += Hits(pad, kPauseAction);
}

int PadControl::Hits(const PadState& pad, int action) const {
  const InputId id = bindings_->At(action, kPadSlot);
  return id.kind == InputId::kPad ? pad.hits[id.code] : 0;
}

bool PadControl::Down(const PadState& pad, int action) const {
  const InputId id = bindings_->At(action, kPadSlot);
  return id.kind == InputId::kPad && pad.down[id.code];
}

void PadControl::Walk(const PadState& pad, FrameInput& in) const {
  in.key_d = in.key_d || Down(pad, kWalkRight);
  in.key_a = in.key_a || Down(pad, kWalkLeft);
  in.key_s = in.key_s || Down(pad, kWalkDown);
  in.key_w = in.key_w || Down(pad, kWalkUp);
  const float length = Length(pad.left_x, pad.left_y);
  if (length < kDeadZone) return;
  const float x = pad.left_x / length;
  const float y = pad.left_y / length;
  in.key_d = in.key_d || x > kDiagonal;
  in.key_a = in.key_a || x < -kDiagonal;
  in.key_s = in.key_s || y > kDiagonal;
  in.key_w = in.key_w || y < -kDiagonal;
}

// The pointer stands on the aim line, pulled in where the picture's edge
// is nearer than kAimDistance, so the figure's facing keeps the stick's
// direction exactly.
void PadControl::Aim(const PadState& pad, const Context& context, FrameInput& in) {
  const float length = Length(pad.right_x, pad.right_y);
  if (length >= kDeadZone) {
    aiming_ = true;
    aim_x_ = pad.right_x / length;
    aim_y_ = pad.right_y / length;
  }
  if (!aiming_ || !context.player) return;
  float reach = kAimDistance;
  const float px = context.player_x, py = context.player_y;
  if (aim_x_ > 0) reach = std::min(reach, (1023.0f - px) / aim_x_);
  if (aim_x_ < 0) reach = std::min(reach, -px / aim_x_);
  if (aim_y_ > 0) reach = std::min(reach, (767.0f - py) / aim_y_);
  if (aim_y_ < 0) reach = std::min(reach, -py / aim_y_);
  reach = std::max(reach, 0.0f);
  in.mouse_x = static_cast<int>(std::lround(px + aim_x_ * reach));
  in.mouse_y = static_cast<int>(std::lround(py + aim_y_ * reach));
}

// The pad's slots of the bindings; each face button wears the colour of its
// spell on a common pad by default: A (green) heal, B (red) light attack,
// X (blue) mana, Y (yellow) cleanse.
void PadControl::Play(const PadState& pad, FrameInput& in) const {
  in.mouse_hits += Hits(pad, kCast);
  // Like the wheel: a positive change moves one slot to the left.
  in.wheel += Hits(pad, kPreviousSpell) - Hits(pad, kNextSpell);
  for (int i = 0; i < kSpellCount; ++i) in.spell_key_hits[i] += Hits(pad, kSpellFirst + i);
  in.mute_hits += Hits(pad, kMuteAction);
  in.stats_hits += Hits(pad, kOverlayAction);
  in.fullscreen_hits += Hits(pad, kFullscreenAction);
  in.escape_hits += pad.hits[kPadStart];
}

void PadControl::Menu(const PadState& pad, const Context& context, int stick_step, FrameInput& in) {
  if (stick_step != 0) in.pad_used = true;
  in.menu_steps += stick_step + pad.hits[kPadDown] - pad.hits[kPadUp];
  in.menu_sides += pad.hits[kPadRight] - pad.hits[kPadLeft];
  if (pad.hits[kPadRight] || pad.hits[kPadLeft]) in.pad_used = true;
  in.menu_presses += pad.hits[kPadA];
  in.back_hits += pad.hits[kPadB];
  // In the main menu Start presses the highlighted button ("Spiel starten"
  // unless moved) rather than quitting the program as Escape does there;
  // elsewhere it is Escape.
  if (context.game_state == kStateMenu) {
    in.menu_presses += pad.hits[kPadStart];
  } else {
    in.escape_hits += pad.hits[kPadStart];
  }
}
