#pragma once

#include "shell/game/command.h"

// The game's millisecond clock: the platform's clock minus the time play
// stood paused, so spawn timers and particle lifetimes (which read
// game_time) do not jump when play resumes. At a game speed below 100 % it
// runs that much slower.
class GameClock {
public:
  // The game time for a platform clock sample; while `paused` it stands at
  // the value of the last sample before the pause.
  int Time(int clock_ms, bool paused, int speed_percent = 100);

private:
  bool started_ = false;
  int last_ms_ = 0;
  int time_ = 0;
  int slow_rest_ = 0;  // hundredths of a millisecond the slowed clock still owes
};

// The update ticks of a frame at a game speed: at 100 % as many as the timer
// gave, below that fewer, the parts left over carried into later frames.
class GameSpeedTicks {
public:
  int Ticks(int timer_ticks, int speed_percent);

private:
  int rest_ = 0;  // hundredths of a tick carried over
};

// The speed the frame runs at: the assist's while a game is played, full
// speed on every other screen.
int SpeedPercentNow();

// Pauses and resumes play from the frame's input: P (or the pad's Back)
// toggles; losing the focus pauses until the next key, click or pad button.
// Outside play nothing is paused. Returns whether this frame stands still:
// the frame that pauses and the one that resumes both do, so the resuming
// press does nothing else.
bool UpdatePause(const PlayerCommand& in);
