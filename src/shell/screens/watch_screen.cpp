#include "shell/screens/watch_screen.h"

#include <algorithm>
#include <cmath>

#include "core/assets.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "platform/input_names.h"
#include "shell/game/rule_hash.h"
#include "shell/replay/verify.h"
#include "shell/ui/font.h"
#include "shell/ui/menu.h"
#include "shell/ui/pause_sign.h"
#include "shell/ui/scene.h"

namespace {

// Frames run with the lights and particles when a real frame runs at most
// this many; beyond, all but the last few run through the rules alone.
constexpr int kShownSteps = 16;

// The time bar's place.
constexpr int kBarLeft = 40, kBarRight = 984, kBarTop = 44, kBarHeight = 12;

// A word in the control band that answers clicks: white under the pointer.
bool TextButton(std::string_view text, int cx, int cy, const UiInput& live) {
  const float w = font_256->GetWidth(text) + 16;
  const bool over = std::abs(live.mouse_x - cx) * 2 < w && std::abs(live.mouse_y - cy) < 14;
  Graphics& g = gfx();
  g.SetColor(255, 255, over ? 255 : 0);
  font_256->Draw(text, cx, cy, 1, 1);
  return over && live.clicks > 0;
}

std::string SpeedText(double s) {
  if (s == 0.25) return "1/4x";
  if (s == 0.5) return "1/2x";
  return std::to_string(static_cast<int>(s)) + "x";
}

// The scene of a watched replay, with the pause sign when it was paused.
void DrawWatchedScene() {
  DrawFight();
  if (game_state == kStatePlaying && pause_state != kRunning) DrawPauseSign();
}

}  // namespace

ReplayWatch::ReplayWatch(Replay replay, bool quit_after)
    : replay_(std::move(replay)), quit_after_(quit_after), saved_spell_(selected_spell) {
  length_ = replay_.Summarise().length_ms;
  Restart();
}

ReplayWatch::~ReplayWatch() {
  ResetGame();
  // The player's choices were never touched (they live in the settings);
  // the spell the player's next game begins with was the rules' to change.
  selected_spell = saved_spell_;
  game_state = kStateMenu;
}

void ReplayWatch::Restart() {
  replay_.Rewind();
  next_.reset();
  StartGameFrom(replay_.header());
  screens().ShownFrom(kStatePlaying, replay_.header().start_time);
  position_ = 0;
  finished_ = false;
  error_.clear();
}

void ReplayWatch::SetSpeedIndex(int index) { speed_ = std::clamp(index, 0, kSpeedCount - 1); }

int ReplayWatch::NextFrameAt() {
  while (!next_) {
    Replay::Record rec = replay_.Next();
    if (rec.type == Replay::Record::Type::kStop || rec.type == Replay::Record::Type::kEnd)
      return -1;
    if (rec.type == Replay::Record::Type::kCheckpoint) continue;  // of a frame already checked
    next_ = rec;
  }
  return next_->frame.command.time - replay_.header().start_time;
}

bool ReplayWatch::Step(bool shown) {
  if (finished_ || !error_.empty()) return false;
  if (NextFrameAt() < 0 || game_state != kStatePlaying) {
    finished_ = true;
    return false;
  }
  const ReplayFrame f = next_->frame;
  next_.reset();
  FightPresentation fight;
  RunRules(f.command, f.ticks, shown ? &fight : nullptr);
  position_ = f.command.time - replay_.header().start_time;
  // The checkpoints stored after this frame.
  for (;;) {
    Replay::Record rec = replay_.Next();
    if (rec.type == Replay::Record::Type::kCheckpoint) {
      if (rec.hash != RuleStateHash()) {
        error_ = DivergenceMessage(position_);
        paused_ = true;
        return false;
      }
      continue;
    }
    if (rec.type == Replay::Record::Type::kFrame) next_ = rec;
    if (rec.type != Replay::Record::Type::kFrame) finished_ = NextFrameAt() < 0;
    break;
  }
  return true;
}

void ReplayWatch::JumpTo(int ms) {
  ms = std::clamp(ms, 0, length_);
  if (ms < position_ || !error_.empty()) Restart();
  // Through the rules alone, the last tenth of a second with the lights.
  for (int at = NextFrameAt(); at >= 0 && at <= ms; at = NextFrameAt())
    if (!Step(ms - at < 100)) break;
  target_ = ms;
}

void ReplayWatch::Show(const UiInput& live, Screens& screens) {
  const int dt = first_ ? 0 : std::clamp(live.clock - last_clock_, 0, 250);
  if (first_) used_at_ = live.clock;
  first_ = false;
  last_clock_ = live.clock;
  if (live.escape_hits || live.back_hits) {
    screens.Pop();
    if (quit_after_) screens.Ask().quit = true;
    return;
  }
  FollowKeys(live);
  if (live.wheel) SetSpeedIndex(speed_ + (live.wheel > 0 ? 1 : -1));

  if (!paused_ && !finished_ && error_.empty()) {
    target_ = std::min<double>(target_ + dt * kSpeeds[speed_], length_);
    // The frames due by now: at most kShownSteps of them with the lights
    // and particles, those before through the rules alone.
    const int shown_from = static_cast<int>(target_) - kShownSteps * 17;
    for (int at = NextFrameAt(); at >= 0 && at <= target_; at = NextFrameAt())
      if (!Step(at >= shown_from)) break;
    if (finished_ || NextFrameAt() < 0) {
      finished_ = true;
      paused_ = true;
    }
  }
  // The scene as the replay left it, then the controls with the player's
  // own pointer.
  DrawWatchedScene();
  DrawControls(live);
}

// The keys and the pad: Left and Right 10 s back and on, Space (or P, Enter,
// the pad's A) pauses and goes on, + and - (the pad's up and down) change
// the speed. Each press answered once.
void ReplayWatch::FollowKeys(const UiInput& live) {
  const InputId press = InputId::Unpacked(live.last_press);
  const std::string name = press.kind == InputId::kKey ? InputName(press) : "";
  const std::string label = press.kind == InputId::kKey ? InputLabel(press) : "";
  const bool space = name == "Space";
  if (live.pause_hits || live.menu_presses || space) paused_ = !paused_;
  if (live.menu_sides) JumpTo(position_ + 10000 * live.menu_sides);
  int faster = -live.menu_steps;
  if (label == "+" || name == "Keypad +" || name == "=") faster += 1;
  if (label == "-" || name == "Keypad -") faster -= 1;
  if (faster) SetSpeedIndex(speed_ + faster);
  if (live.last_press || live.menu_steps || live.menu_sides) used_at_ = live.clock;
  if (live.mouse_used) used_at_ = live.clock;
}

// The band stays over the arena's top while the pointer is near it or for a
// moment after the latest input; then it draws back to a thin time bar, so
// the fight at the top shows.
bool ReplayWatch::BandShown(const UiInput& live) const {
  return live.mouse_y < kBandHeight + 40 || live.clock - used_at_ < kBandLingerMs || paused_ ||
         finished_ || !error_.empty();
}

void ReplayWatch::DrawControls(const UiInput& live) {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  if (!BandShown(live)) {
    const float done = length_ > 0 ? static_cast<float>(position_) / length_ : 0;
    g.SetColor(0, 0, 0);
    g.SetAlpha(0.5f);
    g.DrawRect(0, 0, 1024, 4);
    g.SetAlpha(1.0f);
    g.SetColor(255, 255, 0);
    g.DrawRect(0, 0, 1024 * done, 4);
    return;
  }
  g.SetColor(0, 0, 0);
  g.SetAlpha(0.65f);
  g.DrawRect(0, 0, 1024, kBandHeight);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 0);
  font_256->Draw("Aufzeichnung", 16, 20, 0, 1);
  g.SetColor(255, 255, 255);
  font_256->Draw(FormatGameTime(position_) + " / " + FormatGameTime(length_) + "   " +
                     (paused_ ? std::string("Pause") : SpeedText(kSpeeds[speed_])),
                 1008, 20, 2, 1);
  if (TextButton("-10 s", 330, 20, live)) JumpTo(position_ - 10000);
  if (TextButton("langsamer", 440, 20, live)) SetSpeedIndex(speed_ - 1);
  if (TextButton(paused_ ? "weiter" : "Pause", 545, 20, live)) paused_ = !paused_;
  if (TextButton("schneller", 650, 20, live)) SetSpeedIndex(speed_ + 1);
  if (TextButton("+10 s", 755, 20, live)) JumpTo(position_ + 10000);

  // The time bar: a click anywhere on it jumps there.
  g.SetColor(96, 96, 96);
  g.DrawRect(kBarLeft, kBarTop, kBarRight - kBarLeft, kBarHeight);
  const float done = length_ > 0 ? static_cast<float>(position_) / length_ : 0;
  g.SetColor(255, 255, 0);
  g.DrawRect(kBarLeft, kBarTop, (kBarRight - kBarLeft) * done, kBarHeight);
  if (live.clicks && live.mouse_x >= kBarLeft && live.mouse_x <= kBarRight &&
      live.mouse_y >= kBarTop - 8 && live.mouse_y < kBarTop + kBarHeight + 8) {
    JumpTo(static_cast<int>(static_cast<long long>(live.mouse_x - kBarLeft) * length_ /
                            (kBarRight - kBarLeft)));
  }

  std::string notice = error_;
  if (notice.empty() && finished_) notice = "Ende der Aufzeichnung";
  if (!notice.empty()) {
    DrawTextBacking(notice, 512, 384);
    g.SetAlpha(1.0f);
    g.SetColor(255, 255, 255);
    font_512_bold->Draw(notice, 512, 384, 1, 1);
  }
}

std::unique_ptr<Screen> MakeWatchScreen(Replay replay, bool quit_after) {
  return std::make_unique<ReplayWatch>(std::move(replay), quit_after);
}
