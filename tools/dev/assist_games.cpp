// How the assists change a game the boss keeps freezing: the bot
// (tests/support/replay_bot.h) plays games on "mittel" with every assist off
// and with "status wears off after 5 s", seed by seed, and each game's
// course is printed: how it ended, after how long, how long the player
// stood frozen in all and at most at a time, how long weakened, when the
// last cleanse was used. (The bot gives up after 6 minutes: "left".)
//
// Usage: assist_games GFX_DIR [GAMES]

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/assists.h"
#include "core/world.h"
#include "figures/figure.h"
#include "platform/random.h"
#include "replay_bot.h"
#include "shell/app/startup.h"
#include "shell/profile/settings.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"

namespace {

struct Course {
  GameOutcome outcome = GameOutcome::kNone;
  int length_ms = 0;
  int frozen_ms = 0, longest_freeze_ms = 0, freezes = 0;
  int weakened_ms = 0;
  int cleanses_gone_ms = -1;  // when the last cleanse item was used
};

Course Play(int difficulty, int wear_off_s) {
  settings().assist_wear_off_s = wear_off_s;
  BotPlan plan;
  plan.difficulty_index = difficulty;
  plan.pauses = false;
  plan.give_up_ms = 6 * 60 * 1000;
  ReplayBot bot = StartBotGame(plan);
  const int start = game_time;
  Course c;
  int frozen_since = -1, last = start;
  while (game_state == kStatePlaying) {
    int ticks = 1;
    const FrameInput in = bot.Next(&ticks);
    RunFrame(in, ticks);
    if (game_state != kStatePlaying) break;
    const bool frozen = player->buff == kBuffFrozen;
    if (frozen && frozen_since < 0) {
      frozen_since = game_time;
      c.freezes += 1;
    }
    if (!frozen && frozen_since >= 0) {
      c.longest_freeze_ms = std::max(c.longest_freeze_ms, game_time - frozen_since);
      frozen_since = -1;
    }
    if (frozen) c.frozen_ms += game_time - last;
    if (player->buff == kBuffWeakened) c.weakened_ms += game_time - last;
    if (c.cleanses_gone_ms < 0 && player->itemcount[2] == 0) c.cleanses_gone_ms = game_time - start;
    last = game_time;
  }
  if (frozen_since >= 0) c.longest_freeze_ms = std::max(c.longest_freeze_ms, last - frozen_since);
  c.outcome = LastOutcome();
  c.length_ms = last - start;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: assist_games GFX_DIR [GAMES]\n");
    return 2;
  }
  const int games = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  StartUp(argv[1]);
  std::printf("%-22s %4s  %-9s %6s  %8s %8s %7s %9s  %s\n", "assist", "seed", "outcome", "length",
              "frozen", "longest", "freezes", "weakened", "cleanses gone at");
  for (const int wear : {0, 5}) {
    int won = 0, frozen_total = 0, length_total = 0;
    for (int seed = 1; seed <= games; ++seed) {
      SeedRnd(static_cast<std::uint32_t>(seed));
      const Course c = Play(1, wear);
      won += c.outcome == GameOutcome::kWon;
      frozen_total += c.frozen_ms;
      length_total += c.length_ms;
      std::printf("%-22s %4d  %-9s %6s  %8s %8s %7d %9s  %s\n",
                  wear ? "wears off after 5 s" : "off (until cleansed)", seed,
                  OutcomeWord(c.outcome), FormatGameTime(c.length_ms).c_str(),
                  FormatGameTime(c.frozen_ms).c_str(), FormatGameTime(c.longest_freeze_ms).c_str(),
                  c.freezes, FormatGameTime(c.weakened_ms).c_str(),
                  c.cleanses_gone_ms < 0 ? "-" : FormatGameTime(c.cleanses_gone_ms).c_str());
    }
    std::printf("%-22s  won %d of %d, frozen %.0f %% of the time played\n\n",
                wear ? "wears off after 5 s" : "off (until cleansed)", won, games,
                length_total ? 100.0 * frozen_total / length_total : 0.0);
  }
  return 0;
}
