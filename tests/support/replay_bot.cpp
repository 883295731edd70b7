#include "replay_bot.h"

#include <cmath>

#include "core/world.h"
#include "figures/figure.h"
#include "minds/figure_ai.h"
#include "minds/figure_human.h"
#include "shell/profile/settings.h"
#include "shell/replay/recorder.h"

namespace {

// The alerted minion nearest to the player, or the boss.
const TFigure* Target() {
  const TFigure* best = boss.get();
  float best_d = 1e9f;
  figure_list.ForEach([&](TFigure& f) {
    auto* ai = dynamic_cast<TFigureAI*>(&f);
    if (!ai || ai == boss.get() || !ai->target) return;
    const float d = std::hypot(f.posx - player->posx, f.posy - player->posy);
    if (d < best_d) {
      best_d = d;
      best = &f;
    }
  });
  return best;
}

}  // namespace

FrameInput ReplayBot::Next(int* ticks) {
  FrameInput in;
  *ticks = frame_ % 97 == 96 ? 2 : 1;
  const int step = *ticks == 2 ? 33 : (frame_ % 3 == 0 ? 16 : 17);
  ++frame_;
  clock_ += step;
  // Game time stands still while paused, as the game's clock keeps it.
  if (pause_state == kRunning) time_ += step;
  const int played = time_ - start_;
  in.clock = clock_;
  in.time = time_;
  if (paused_) {
    // Two seconds later the pause ends: P again, or any key after a focus loss.
    if (clock_ - paused_at_ >= 2000) {
      if (pause_state == kPausedByPlayer) in.pause_hits = 1;
      if (pause_state == kPausedByFocus) in.any_presses = 1;
      paused_ = false;
    }
    in.mouse_x = mouse_x;
    in.mouse_y = mouse_y;
    return in;
  }
  if (plan_.pauses && !pause_done_ && played > 5000) {
    in.pause_hits = 1;
    pause_done_ = paused_ = true;
    paused_at_ = clock_;
  } else if (plan_.pauses && !focus_done_ && played > 9000) {
    in.focus_lost = true;
    focus_done_ = paused_ = true;
    paused_at_ = clock_;
  }
  if (played > plan_.give_up_ms) in.escape_hits = 1;
  if (!player) return in;

  const int phase = played / 1500;
  if (played < plan_.walk_ms) {
    // A stroll in the south-west, clear of the groups.
    in.mouse_x = static_cast<int>(player->posx) + 100;
    in.mouse_y = static_cast<int>(player->posy) - 40;
    in.key_w = phase % 4 == 0;
    in.key_d = phase % 4 == 1;
    in.key_s = phase % 4 == 2;
    in.key_a = phase % 4 == 3;
    in.wheel = frame_ % 600 == 300 ? 1 : (frame_ % 600 == 0 ? -1 : 0);
    return in;
  }
  const TFigure* target = Target();
  if (target) {
    in.mouse_x = static_cast<int>(target->posx);
    in.mouse_y = static_cast<int>(target->posy);
  }
  const float dx = target ? target->posx - player->posx : 0;
  const float dy = target ? target->posy - player->posy : 0;
  if (dx * dx + dy * dy > 200.0f * 200.0f) {
    // Closes in: towards the pointer, or along the screen's axes.
    if (plan_.control_mode == 1) {
      in.key_w = true;
    } else {
      in.key_d = dx > 20;
      in.key_a = dx < -20;
      in.key_s = dy > 20;
      in.key_w = dy < -20;
    }
  } else {
    // Sidesteps, left and right in turn.
    in.key_a = phase % 2 == 0 && frame_ % 4 != 0;
    in.key_d = phase % 2 == 1 && frame_ % 4 != 0;
  }
  // Minions with the light bolt, clicked; the boss frozen first, then the
  // heavy bolt, each when the gauge and the mana allow.
  const bool full = player->energy >= player->energymax;
  if (target == boss.get()) {
    if (full && boss->buff != kBuffFrozen && player->mana >= 800000) {
      in.spell_key_hits[2] = 1;
    } else if (full && player->mana >= 500000) {
      in.spell_key_hits[1] = 1;
    }
  } else if (player->energy >= 250000 && player->mana >= 100000) {
    in.mouse_hits = 1;
  }
  if (plan_.heals) {
    if (player->health < player->healthmax / 2 && frame_ % 20 == 0) in.spell_key_hits[5] = 1;
    if (player->mana < player->manamax / 2 && frame_ % 20 == 10) in.spell_key_hits[6] = 1;
    if (player->buff != kBuffNone && frame_ % 20 == 5) in.spell_key_hits[7] = 1;
  }
  return in;
}

ReplayBot StartBotGame(const BotPlan& plan) {
  settings().difficulty = plan.difficulty_index;
  settings().steering = plan.control_mode;
  StartNewGame();
  return ReplayBot(plan, game_time);
}

std::filesystem::path PlayRecordedGame(const BotPlan& plan, const std::filesystem::path& folder) {
  EnableRecording(folder);
  ReplayBot bot = StartBotGame(plan);
  while (game_state == kStatePlaying) {
    int ticks = 1;
    const FrameInput in = bot.Next(&ticks);
    RunFrame(in, ticks);
  }
  EnableRecording({});
  return LastRecording();
}
