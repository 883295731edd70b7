#pragma once

#include <filesystem>
#include <string>

#include "shell/app/frame.h"

// A simple player for headless games: it fights the boss from where it
// stands (or after a walk), takes on the minions that come for it, heals,
// restores mana and cleanses when it can, and now and then pauses or loses
// the window's focus. Its frames advance like the real loop's (16 or 17 ms
// a tick, now and then a frame of two ticks), so recordings made with it
// are ordinary replays.
struct BotPlan {
  int difficulty_index = 0;
  int control_mode = 0;
  bool heals = true;                // uses healing, mana and cleansing items
  int walk_ms = 0;                  // walks about (without fighting) this long first
  bool pauses = true;               // pauses once with P and once by losing the focus
  int give_up_ms = 10 * 60 * 1000;  // presses Escape after this long
};

class ReplayBot {
public:
  ReplayBot(const BotPlan& plan, int start_time)
      : plan_(plan), time_(start_time), start_(start_time), clock_(start_time) {}
  // The next frame's input and ticks, from the world as it stands.
  FrameInput Next(int* ticks);

private:
  BotPlan plan_;
  int time_;
  int start_;
  int clock_;
  int frame_ = 0;
  bool paused_ = false;
  int paused_at_ = 0;
  bool pause_done_ = false, focus_done_ = false;
};

// Starts a game with the plan's difficulty and steering as the menu starts
// one (StartNewGame); the bot that plays it.
ReplayBot StartBotGame(const BotPlan& plan);

// Plays one whole game with `plan` through the real frame (RunFrame), from
// the menu's StartNewGame, recording it into `folder`; returns the replay's
// path. The shell must be started up.
std::filesystem::path PlayRecordedGame(const BotPlan& plan, const std::filesystem::path& folder);
