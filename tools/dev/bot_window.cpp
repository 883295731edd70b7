// bot_window: the game in its real window, with the replay bot
// (replay_bot.h) playing one game on "leicht" with "absolut" steering in
// the player's place. The bot starts that game from the menu as the menu
// does and plays it to its end; then the end screen stays, driven by the
// real mouse and keys, until the window is closed. The game is recorded and
// entered into the best times like any other, in the player's data folder,
// so with an empty XDG_DATA_HOME its end screen says "Neue Bestzeit!". A
// developer's tool for looking at (and taking screenshots of) the end of a
// won game; no test runs it.
//
// Before the window opens it tries seeds without a window, as
// record_replays does, until the bot wins; that seed's game is the one
// shown, about a minute of play.
//
// Usage (built with the tests; VENDRAL_DATA_DIR names another data folder):
//   XDG_DATA_HOME=$(mktemp -d) XDG_CONFIG_HOME=$(mktemp -d) build/bot_window

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "core/world.h"
#include "platform/random.h"
#include "replay_bot.h"
#include "shell/app/frame.h"
#include "shell/app/main_loop.h"
#include "shell/app/startup.h"

namespace {

constexpr BotPlan kWinningPlan{0, 0, true, 0, true};  // leicht, absolut
constexpr std::uint32_t kSeedsTried = 40;
constexpr int kMenuFrames = 60;

// The first seed from which the bot wins, played without a window and
// without recording; nothing when none of them wins.
std::optional<std::uint32_t> WinningSeed(int spell) {
  for (std::uint32_t seed = 1; seed <= kSeedsTried; ++seed) {
    SeedRnd(seed);
    selected_spell = spell;
    PlayRecordedGame(kWinningPlan, {});
    if (LastOutcome() == GameOutcome::kWon) return seed;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 1) {
    std::fprintf(stderr, "usage: bot_window (no arguments; see the top of bot_window.cpp)\n");
    return 2;
  }
  const CommandLine options;
  const std::optional<std::string> gfx_dir = StartUpFromData(argv[0], options);
  if (!gfx_dir) return 1;

  // The games tried leave the world as the program starts it: on the menu.
  const int spell = selected_spell;
  const std::optional<std::uint32_t> seed = WinningSeed(spell);
  ResetGame();
  particle_list = {};
  game_state = kStateMenu;
  if (!seed) {
    std::fprintf(stderr, "bot_window: the bot won with none of seeds 1 to %u\n", kSeedsTried);
    return 1;
  }
  std::printf("bot_window: the bot plays seed %u\n", *seed);
  std::fflush(stdout);

  // The menu shows for a moment (and the frames' clock has taken over from
  // the games tried) before the bot starts its game.
  int menu_frames = 0;
  bool started = false;
  std::optional<ReplayBot> bot;
  return RunWindow(*gfx_dir, options, [&](FrameInput& in, int& ticks) {
    if (!started && game_state == kStateMenu && ++menu_frames > kMenuFrames) {
      started = true;
      SeedRnd(*seed);
      selected_spell = spell;
      bot = StartBotGame(kWinningPlan);
    }
    if (!bot || game_state != kStatePlaying) {
      bot.reset();
      return false;
    }
    in = bot->Next(&ticks);
    return true;
  });
}
