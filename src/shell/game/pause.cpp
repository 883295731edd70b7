/*
 * Turns real milliseconds and timer ticks into game time at a reduced speed, and switches play
 * between running and the two kinds of pause. Both conversions carry the remainder of their
 * division by 100 into the next call, so rounding loses no time.
 */
#include "shell/game/pause.h"

#include "core/assists.h"
#include "core/world.h"

int GameClock::Time(int clock_ms, bool paused, int speed_percent) {
  if (!started_) {
    started_ = true;
    time_ = clock_ms;
  } else if (!paused) {
    const int passed = clock_ms - last_ms_;
    if (speed_percent == 100) {
      time_ += passed;
    } else {
      // At 50 percent, 5 ms with no rest owe 250: the clock moves 2 ms and 50 stays for the next
      // call.
      const long long owed = static_cast<long long>(passed) * speed_percent + slow_rest_;
      time_ += static_cast<int>(owed / 100);
      slow_rest_ = static_cast<int>(owed % 100);
    }
  }
  // Stored while paused too, so paused time is never added on resuming.
  last_ms_ = clock_ms;
  return time_;
}

int GameSpeedTicks::Ticks(int timer_ticks, int speed_percent) {
  if (speed_percent == 100) return timer_ticks;
  const long long owed = static_cast<long long>(timer_ticks) * speed_percent + rest_;
  rest_ = static_cast<int>(owed % 100);
  return static_cast<int>(owed / 100);
}

int SpeedPercentNow() { return game_state == kStatePlaying ? assists.speed_percent : 100; }

bool UpdatePause(const PlayerCommand& in) {
  if (game_state != kStatePlaying) {
    pause_state = kRunning;
    return false;
  }
  // Read before the switch, so the resuming frame still counts as standing still.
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
