#pragma once

#include <cstdint>

#include "core/assists.h"
#include "core/mathx.h"
#include "core/world.h"
#include "shell/game/command.h"

// One game session: starting and discarding a game, the rules' step of a
// frame, and how the game ended.

// What a game ended with. kNone: it has not ended (or its recording stops
// before the end).
enum class GameOutcome : unsigned char { kNone = 0, kWon = 1, kLost = 2, kLeft = 3 };
// How the latest game ended; kNone while one runs.
GameOutcome LastOutcome();
// The game time the game started by StartGameFrom began at.
int GameStartedAt();

// A frame runs at most this many update ticks: after a stall (the process
// stopped, a debugger) the game resumes where it was instead of racing
// through every missed tick in one frame, at most half a second of game
// time. A slow frame on a busy machine (10 fps still needs only 6 ticks)
// stays far below the cap and keeps full speed.
inline constexpr int kMaxTicksPerFrame = 30;
inline int CappedTicks(int ticks) { return ticks < kMaxTicksPerFrame ? ticks : kMaxTicksPerFrame; }

void StartGame(int value);
void ResetGame();

// Everything a game's start depends on: the menu's choices, the seed and
// the moment it began. A replay's header holds it.
struct GameStart {
  std::uint32_t seed = 0;
  int difficulty_index = 0;
  int control_mode = 0;
  int selected_spell = 0;
  int start_time = 0;  // game time of the frame the game began in
  // The arithmetic the rules compute the game with.
  RulesMath rules_math = RulesMath::kOwn;
  Assists assists;  // all off: the game as it always was
};
// A game started exactly as `start` says.
void StartGameFrom(const GameStart& start);

// What a frame shows around the rules' step. The rules alone (a replay being
// checked) run without it; nothing in it changes the game.
class RulePresentation {
public:
  virtual ~RulePresentation() = default;
  // Before the update ticks, at the frame's game time.
  virtual void BeforeTicks() {}
  // After the ticks of a frame of play that did not stand still.
  virtual void AfterTicks() {}
  // In the frame that decides the game, before the game is discarded.
  virtual void BeforeGameEnds() {}
};

// The rules' part of a frame from the player's command, with `ticks` update
// ticks. With a presentation the cursor light follows the pointer and the
// lights and particles move; without, only what the rules read runs. A game
// runs the same either way.
void RunRules(const PlayerCommand& command, int ticks, RulePresentation* presentation);
// The rules alone: what a replay needs to be checked or skipped through.
inline void RunFrameRules(const PlayerCommand& command, int ticks) {
  RunRules(command, ticks, nullptr);
}

// The game's version and the hash of the files in gfx/ the rules read,
// which a replay must match (set at start-up).
const char* GameVersion();
std::uint64_t RuleFilesHash();
void SetRuleFilesHash(std::uint64_t hash);
