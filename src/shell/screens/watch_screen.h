#pragma once

#include <memory>
#include <string>

#include "shell/replay/replay_file.h"
#include "shell/screens/screen.h"

// Watching a replay in the game's window: the recorded game runs from its
// own input while the player's input drives the controls (pause, speeds from
// 1/4x to 8x, 10 s back or forward, a click on the time bar jumps anywhere,
// Escape leaves). Every checkpoint is compared on the way; a replay that
// diverges stops with "Die Aufzeichnung weicht bei m:ss ab.". A screen of
// its own that runs the recorded game in place of the player's.
class ReplayWatch : public Screen {
public:
  static constexpr int kSpeedCount = 6;
  static constexpr double kSpeeds[kSpeedCount] = {0.25, 0.5, 1, 2, 4, 8};

  // Starts the replay's game; the menu's choices come back when it goes.
  // `quit_after`: leaving it ends the program (vendral --replay).
  explicit ReplayWatch(Replay replay, bool quit_after = false);
  ~ReplayWatch() override;

  // One real frame: the controls from `live`, the replay advanced by the
  // real time passed times the speed, the scene and the controls drawn.
  // Escape closes the screen.
  void Show(const UiInput& live, Screens& screens) override;
  bool OwnsTheFrame() const override { return true; }
  bool Still() const override { return false; }

  // Plays forward (or from the start, for a moment before the current one)
  // through the rules alone to `ms` of game time into the replay.
  void JumpTo(int ms);

  int Position() const { return position_; }
  int Length() const { return length_; }
  bool Paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  int SpeedIndex() const { return speed_; }
  void SetSpeedIndex(int index);
  // The divergence message, empty while all matched.
  const std::string& Error() const { return error_; }
  bool Finished() const { return finished_; }

private:
  static constexpr int kBandHeight = 68;
  static constexpr int kBandLingerMs = 2500;
  void FollowKeys(const UiInput& live);
  bool BandShown(const UiInput& live) const;
  int used_at_ = 0;  // the live clock of the latest input
  // Runs the next frame of the replay (and the checkpoints after it);
  // false at its end or at a divergence.
  bool Step(bool shown);
  // The game time into the replay of the next frame; -1 when none is left.
  int NextFrameAt();
  void Restart();
  void DrawControls(const UiInput& live);

  Replay replay_;
  std::optional<Replay::Record> next_;
  int length_ = 0;
  int position_ = 0;
  double target_ = 0;
  int speed_ = 2;
  bool paused_ = false;
  bool finished_ = false;
  std::string error_;
  int last_clock_ = 0;
  bool first_ = true;
  bool quit_after_ = false;
  int saved_spell_;
};

std::unique_ptr<Screen> MakeWatchScreen(Replay replay, bool quit_after = false);
