#pragma once

#include "shell/game/command.h"

// The game's millisecond clock: the platform's clock minus the time play
// stood paused, so spawn timers and particle lifetimes (which read
// game_time) do not jump when play resumes.
class GameClock {
public:
  // The game time for a platform clock sample; while `paused` it stands at
  // the value of the last sample before the pause.
  int Time(int clock_ms, bool paused);

private:
  bool started_ = false;
  int last_ms_ = 0;
  int paused_ms_ = 0;
};

// Pauses and resumes play from the frame's input: P (or the pad's Back)
// toggles; losing the focus pauses until the next key, click or pad button.
// Outside play nothing is paused. Returns whether this frame stands still:
// the frame that pauses and the one that resumes both do, so the resuming
// press does nothing else.
bool UpdatePause(const PlayerCommand& in);
