#include "shell/game/pause.h"

#include "core/assets.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "platform/input_names.h"
#include "shell/input/bindings.h"
#include "shell/ui/font.h"
#include "shell/ui/menu.h"

int GameClock::Time(int clock_ms, bool paused) {
  if (started_ && paused) paused_ms_ += clock_ms - last_ms_;
  started_ = true;
  last_ms_ = clock_ms;
  return clock_ms - paused_ms_;
}

namespace {

// "Weiter mit P", with the key the player bound to pause.
std::string ResumeText() {
  for (int slot = 0; slot < kSlots; ++slot) {
    const InputId id = bindings().At(kPauseAction, slot);
    if (id) return "Weiter mit " + InputLabel(id);
  }
  return "Weiter mit einer Taste für Pause";
}

}  // namespace

bool UpdatePause(const PlayerCommand& in) {
  if (game_state != kStatePlaying) {
    pause_state = kRunning;
    return false;
  }
  const bool was_paused = pause_state != kRunning;
  switch (pause_state) {
    case kRunning:
      if (in.focus_lost) {
        pause_state = kPausedByFocus;
      } else if (in.pause_hits) {
        pause_state = kPausedByPlayer;
      }
      break;
    case kPausedByPlayer:
      if (in.pause_hits) pause_state = kRunning;
      break;
    default:
      if (in.any_presses) pause_state = kRunning;
      break;
  }
  return was_paused || pause_state != kRunning;
}

void DrawPauseSign() {
  // A darker band under the texts keeps them readable over the figures: the
  // same dimming twice (its order does not matter).
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetColor(0, 0, 0);
  g.SetAlpha(0.5f);
  g.DrawRect(0, 280, 1024, 112);
  DrawDarkPanel("Pause", 320, 0.5f);
  g.SetColor(255, 255, 0);
  font_256->Draw(
      pause_state == kPausedByFocus ? "Weiter mit einer beliebigen Taste" : ResumeText(), 512,
      368, 1, 1);
}
