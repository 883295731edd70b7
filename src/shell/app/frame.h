#pragma once

#include <optional>
#include <string>

#include "shell/game/pause.h"
#include "shell/game/session.h"
#include "shell/input/frame_input.h"

enum class FrameResult { kContinue, kQuit };

// Runs one frame (everything between sampling and the timer wait) from the
// given input, with `ticks` update ticks, drawing through gfx(): route,
// rules, record, draw, screens (docs/ARCHITECTURE.md tells it step by step).
FrameResult RunFrame(const FrameInput& in, int ticks);

// A game as the menu starts it: from a fresh seed, with the menu's choices,
// recorded when the main loop records games.
void StartNewGame();

// What a still screen shows: the menu or the end screen with the mouse at
// rest, nothing clicked or pressed, no particle alive, no notice fading and
// no frame-time overlay counting.
// Two frames with equal still screens draw the same pixels.
struct StillScreen {
  int state = 0;
  int mouse_x = 0, mouse_y = 0;
  int selected_spell = 0, difficulty_index = 0, control_mode = 0;
  int menu_focus = 0, menu_focus_shown = 0;
  std::string end_message;
  std::string screen;  // what the screen on top says decides its picture
  bool operator==(const StillScreen&) const = default;
};

// The main loop's tick bookkeeping: the first frame runs one update tick,
// every later one as many as the previous frame's timer wait returned, up to
// kMaxTicksPerFrame. A frame that would draw the still screen already on show
// is not drawn: the loop then skips presenting it too. Every half second a
// still screen is drawn and presented all the same, so a picture the window
// system lost (one presented before the window was shown, say) does not stay
// lost.
class FrameDriver {
public:
  FrameResult Frame(const FrameInput& in);
  // At a slower game speed the frame runs fewer ticks (shell/game/pause.h).
  void TimerWaited(int ticks) { ticks_ = CappedTicks(speed_.Ticks(ticks, SpeedPercentNow())); }
  int PendingTicks() const { return ticks_; }
  // Whether the latest frame drew a new picture to present.
  bool Drawn() const { return drawn_; }
  // The next frame draws even a still screen (the window lost its picture).
  void Redraw() { shown_.reset(); }

private:
  int ticks_ = 1;
  GameSpeedTicks speed_;
  bool drawn_ = false;
  int skipped_ = 0;
  std::optional<StillScreen> shown_;
};
