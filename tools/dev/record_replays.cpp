// Records the regression replays anew: each game of the list below is
// played by the bot (tests/support/replay_bot.h) through the real frame,
// from the menu's start, trying seeds until the game ends as the list says.
// Run it through scripts/record_replays.sh when a rule changes on purpose.
//
// Usage: record_replays GFX_DIR OUT_DIR

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/world.h"
#include "platform/random.h"
#include "replay_bot.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"

namespace fs = std::filesystem;

namespace {

struct Wanted {
  const char* name;
  BotPlan plan;
  GameOutcome outcome;
  int min_length_ms;
};

// Each difficulty and both steering modes, a win, a loss and a game of
// several minutes.
const Wanted kWanted[] = {
    {"win-leicht-absolut", {0, 0, true, 0, true}, GameOutcome::kWon, 0},
    {"loss-schwer-absolut", {2, 0, false, 0, true}, GameOutcome::kLost, 0},
    {"long-mittel-relativ", {1, 1, true, 150000, true, 200000}, GameOutcome::kNone, 150000},
    {"game-schwer-relativ", {2, 1, true, 20000, true}, GameOutcome::kNone, 0},
};

// What a game of the list must end with; kNone takes any ending.
const char* WantedWord(GameOutcome o) { return o == GameOutcome::kNone ? "any" : OutcomeWord(o); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: record_replays GFX_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path out = argv[2];
  const fs::path scratch = out / ".recording";
  StartUp(argv[1]);
  for (const Wanted& w : kWanted) {
    bool done = false;
    for (std::uint32_t seed = 1; seed <= 40 && !done; ++seed) {
      SeedRnd(seed);
      const fs::path file = PlayRecordedGame(w.plan, scratch);
      Replay r = Replay::Load(file.string());
      const Replay::Summary s = r.Summarise();
      const GameOutcome got = s.end ? s.end->outcome : GameOutcome::kNone;
      std::printf("%s: seed %u %s after %s\n", w.name, seed, OutcomeWord(got),
                  FormatGameTime(s.length_ms).c_str());
      if ((w.outcome == GameOutcome::kNone || got == w.outcome) && s.length_ms >= w.min_length_ms) {
        fs::rename(file, out / (std::string(w.name) + ".vrp"));
        done = true;
      }
    }
    if (!done) {
      std::fprintf(stderr, "record_replays: no seed gave %s a game that %s\n", w.name,
                   WantedWord(w.outcome));
      return 1;
    }
  }
  fs::remove_all(scratch);
  return 0;
}
