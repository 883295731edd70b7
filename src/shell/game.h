#pragma once

#include <array>
#include <string>

#include "core/world.h"

class Input;

// One frame's sampled input: what the platform reported at the top of the
// frame. The frame runs from this alone, so tests can feed made-up frames.
struct FrameInput {
  int time = 0;
  int mouse_x = 0, mouse_y = 0;
  int mouse_hits = 0;
  bool key_w = false, key_a = false, key_s = false, key_d = false;
  int escape_hits = 0;
  std::array<int, kSpellCount> spell_key_hits{};
  int wheel = 0;
  int mute_hits = 0;

  // Beyond the keyboard and mouse of old: pause, focus, the gamepad's menu
  // controls, and which device the player is using.
  int pause_hits = 0;   // P, or the pad's Back button
  int any_presses = 0;  // any key, mouse button or pad button
  bool focus_lost = false;
  int menu_steps = 0;    // highlight moves, up negative
  int menu_presses = 0;  // presses of the highlighted button
  bool pad_used = false;
  bool mouse_used = false;
};

// Reads the platform's input and clock, in the game's order.
FrameInput SampleInput(Input& input, int time);

enum class FrameResult { kContinue, kQuit };

// Runs one frame (everything between sampling and the timer wait) from the
// given input, with `ticks` update ticks, drawing through gfx().
FrameResult RunFrame(const FrameInput& in, int ticks);

// The main loop's tick bookkeeping: the first frame runs one update tick,
// every later one as many as the previous frame's timer wait returned, up to
// kMaxTicksPerFrame.
// After a stall (the process stopped, a debugger) the game resumes where it
// was instead of racing through every missed tick in one frame: a frame runs
// at most half a second of game time. A slow frame on a busy machine (10 fps
// still needs only 6 ticks) stays far below the cap and keeps full speed.
inline constexpr int kMaxTicksPerFrame = 30;
inline int CappedTicks(int ticks) { return ticks < kMaxTicksPerFrame ? ticks : kMaxTicksPerFrame; }

class FrameDriver {
public:
  FrameResult Frame(const FrameInput& in);
  void TimerWaited(int ticks) { ticks_ = CappedTicks(ticks); }
  int PendingTicks() const { return ticks_; }

private:
  int ticks_ = 1;
};

// Start-up without a window: tables, assets from `gfx_dir`, the cursor
// light and the light map. Throws AssetError when an asset is at fault.
void StartUp(const std::string& gfx_dir);

void StartGame(int value);
void ResetGame();

// Program entry: start-up, window, main loop. Returns the exit code.
int RunGame(const std::string& program_path);
