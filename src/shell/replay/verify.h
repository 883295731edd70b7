#pragma once

#include <cstdint>
#include <string>

#include "shell/game/session.h"

class Replay;

// Plays a replay through the rules alone, as fast as they run, checking each
// checkpoint against the rule state. The game must be started up (tables
// and assets); the world is left as the replay's last frame left it.
struct VerifyResult {
  bool matched = true;      // every checkpoint matched, and the ending
  int diverged_at_ms = -1;  // game time into the replay of the first mismatch
  int checkpoints = 0;      // checkpoints in the replay
  int checkpoints_matched = 0;
  int frames = 0;
  int length_ms = 0;                          // game time of the last frame played
  GameOutcome recorded = GameOutcome::kNone;  // the ending stored, kNone: cut short
  GameOutcome played = GameOutcome::kNone;    // the ending the playback reached
  double seconds = 0;                         // wall-clock time the playback took
};
VerifyResult VerifyReplay(Replay& replay);

// How a replay ended, in the command line's words: "won", "lost", "left",
// or "cut short" (kNone: the recording stops before an ending).
const char* OutcomeWord(GameOutcome o);

// "Die Aufzeichnung weicht bei 1:23 ab."
std::string DivergenceMessage(int at_ms);

// The command line's one line about a verified replay.
std::string VerifyLine(const Replay& replay, const VerifyResult& result);

// `vendral --verify-replay FILE`, once the game is started up (no window):
// the replay verified, one line printed. Exit code 0 all matched, 1
// diverged, 2 the file cannot be read or does not fit this game.
int VerifyReplayFile(const std::string& path);
