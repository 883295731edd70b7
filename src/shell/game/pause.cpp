#include "shell/game/pause.h"

#include "core/world.h"

int GameClock::Time(int clock_ms, bool paused) {
  if (started_ && paused) paused_ms_ += clock_ms - last_ms_;
  started_ = true;
  last_ms_ = clock_ms;
  return clock_ms - paused_ms_;
}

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
