/*
 * Plays a recorded game again through the game's own rules and reports whether it takes the same
 * course. VerifyReplay() feeds the recorded commands to RunFrameRules() and compares
 * RuleStateHash() with the checkpoints until the first difference. The game it runs is the
 * program's global one, not a private copy, and it is left as the replay left it;
 * VerifyReplayFile() resets it afterwards.
 */
#include "shell/replay/verify.h"

#include <chrono>
#include <cstdio>

#include "core/world.h"
#include "platform/language.h"
#include "shell/game/rule_hash.h"
#include "shell/replay/replay_file.h"

const char* OutcomeWord(GameOutcome o) {
  switch (o) {
    case GameOutcome::kWon:
      return "won";
    case GameOutcome::kLost:
      return "lost";
    case GameOutcome::kLeft:
      return "left";
    default:
      return "cut short";
  }
}

VerifyResult VerifyReplay(Replay& replay) {
  const auto began = std::chrono::steady_clock::now();
  VerifyResult r;
  const int start = replay.header().start_time;
  // The caller may have read records already; the run has to begin with the first.
  replay.Rewind();
  StartGameFrom(replay.header());
  // Keeps the first divergence: later calls change nothing.
  const auto diverge = [&r](int at) {
    if (!r.matched) return;
    r.matched = false;
    r.diverged_at_ms = at;
  };
  for (bool going = true; going && r.matched;) {
    const Replay::Record rec = replay.Next();
    switch (rec.type) {
      case Replay::Record::Type::kStop:
        going = false;
        break;
      case Replay::Record::Type::kFrame:
        // The recording goes on after the game ended here.
        if (game_state != kStatePlaying) {
          diverge(r.length_ms);
          break;
        }
        // Frames and checkpoints must be handled in file order, as a hash describes the state
        // after the frames before it.
        RunFrameRules(rec.frame.command, rec.frame.ticks);
        r.frames += 1;
        r.length_ms = rec.frame.command.time - start;
        break;
      case Replay::Record::Type::kCheckpoint:
        r.checkpoints += 1;
        if (RuleStateHash() == rec.hash) {
          r.checkpoints_matched += 1;
        } else {
          diverge(r.length_ms);
        }
        break;
      case Replay::Record::Type::kEnd:
        r.recorded = rec.end.outcome;
        break;
    }
  }
  if (game_state != kStatePlaying) r.played = LastOutcome();
  // Ending differently, or ending where the recording went on (or the other
  // way round), is a divergence at the last frame.
  if (r.matched && r.recorded != GameOutcome::kNone && r.recorded != r.played) diverge(r.length_ms);
  if (r.matched && r.recorded == GameOutcome::kNone && r.played != GameOutcome::kNone)
    diverge(r.length_ms);
  // The rest of the replay's checkpoints count as unmatched.
  if (!r.matched) {
    // Goes on from where the first loop stopped. Frames are skipped, so frames and length_ms stay
    // at the point of divergence.
    for (;;) {
      const Replay::Record rec = replay.Next();
      if (rec.type == Replay::Record::Type::kStop) break;
      if (rec.type == Replay::Record::Type::kCheckpoint) r.checkpoints += 1;
      if (rec.type == Replay::Record::Type::kEnd) r.recorded = rec.end.outcome;
    }
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return r;
}

std::string DivergenceMessage(int at_ms) {
  return Format(Tr("Die Aufzeichnung weicht bei {1} ab."), {FormatGameTime(at_ms)});
}

std::string VerifyLine(const Replay& replay, const VerifyResult& r) {
  char speed[64];
  // One minute of play verified in half a second gives "120x real time"; the test avoids dividing
  // by zero.
  std::snprintf(speed, sizeof speed, "%.0fx real time",
                r.seconds > 0 ? r.length_ms / 1000.0 / r.seconds : 0.0);
  const std::string counts = std::to_string(r.checkpoints_matched) + " of " +
                             std::to_string(r.checkpoints) + " checkpoints matched";
  const std::string head = replay.name() + ": ";
  if (!r.matched)
    return head + DivergenceMessage(r.diverged_at_ms) + " (diverges at " +
           FormatGameTime(r.diverged_at_ms) + "; " + counts + ", " + speed + ")";
  return head + "verified, " + OutcomeWord(r.recorded) + ", " + FormatGameTime(r.length_ms) +
         " long, " + counts + ", " + speed;
}

// Returns 0 for a match, 1 for a divergence and 2 for a file that cannot be used.
int VerifyReplayFile(const std::string& path) {
  try {
    Replay replay = Replay::Load(path);
    // Must come before the run: a replay from another version could otherwise show up as a mere
    // divergence.
    CheckReplayFits(replay.header(), path, GameVersion(), RuleFilesHash());
    const VerifyResult result = VerifyReplay(replay);
    std::printf("%s\n", VerifyLine(replay, result).c_str());
    ResetGame();
    return result.matched ? 0 : 1;
  } catch (const ReplayError& e) {
    std::fprintf(stderr, "vendral: %s\n", e.what());
    ResetGame();
    return 2;
  }
}
