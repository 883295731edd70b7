#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/world.h"
#include "shell/game/command.h"
#include "shell/app/command_line.h"

class Input;

// One frame's sampled input: what the platform reported at the top of the
// frame. The frame runs from this alone, so tests can feed made-up frames;
// it routes it into the player's command and the screens' input.
struct FrameInput {
  int time = 0;
  int mouse_x = 0, mouse_y = 0;
  int mouse_hits = 0;
  bool key_w = false, key_a = false, key_s = false, key_d = false;
  int escape_hits = 0;
  std::array<int, kSpellCount> spell_key_hits{};
  int wheel = 0;
  int mute_hits = 0;
  int stats_hits = 0;  // F3: the frame-time overlay
  int clock = 0;       // the real millisecond clock, running while paused

  // Beyond the keyboard and mouse of old: pause, focus, the gamepad's menu
  // controls, and which device the player is using.
  int pause_hits = 0;   // P, or the pad's Back button
  int any_presses = 0;  // any key, mouse button or pad button
  bool focus_lost = false;
  int menu_steps = 0;    // highlight moves, up negative
  int menu_presses = 0;  // presses of the highlighted button
  bool pad_used = false;  // the pad, or the arrow keys and Enter, moved the highlight
  bool mouse_used = false;

  // The player's own keys and the options screen.
  int menu_sides = 0;       // left and right on a screen's highlight, right positive
  int back_hits = 0;        // the pad's B on a screen: one step back
  int fullscreen_hits = 0;  // the window's business, not the frame's
  int last_press = 0;       // InputId::Packed() of the latest press, for binding
};

// Reads the platform's input and clock, in the game's order.
FrameInput SampleInput(Input& input, int time);

enum class FrameResult { kContinue, kQuit };

// What a game ended with. kNone: it has not ended (or its recording stops
// before the end).
enum class GameOutcome : unsigned char { kNone = 0, kWon = 1, kLost = 2, kLeft = 3 };
// How the latest game ended; kNone while one runs.
GameOutcome LastOutcome();

// Runs one frame (everything between sampling and the timer wait) from the
// given input, with `ticks` update ticks, drawing through gfx().
FrameResult RunFrame(const FrameInput& in, int ticks);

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
//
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
  // Whether the latest frame drew a new picture to present.
  bool Drawn() const { return drawn_; }
  // The next frame draws even a still screen (the window lost its picture).
  void Redraw() { shown_.reset(); }

private:
  int ticks_ = 1;
  bool drawn_ = false;
  int skipped_ = 0;
  std::optional<StillScreen> shown_;
};

// Start-up without a window: tables, assets from `gfx_dir`, the cursor
// light and the light map. Throws AssetError when an asset is at fault.
void StartUp(const std::string& gfx_dir);

void StartGame(int value);
void ResetGame();

struct ReplayHeader;
// A game as the menu starts it: from a fresh seed, with the menu's choices,
// recorded when the main loop records games.
void StartNewGame();
// A game started exactly as `start` says (a replay's header): the choices,
// the seed and the moment it began.
void StartGameFrom(const ReplayHeader& start);

// The rules' part of a frame alone, without drawing, lights, particles or
// sound: what a replay needs to be checked or skipped through. A game runs
// the same through this as through RunFrame.
void RunFrameRules(const PlayerCommand& command, int ticks);
// A frame of a replay being watched: the rules, with the lights and
// particles when `shown`; nothing recorded, no screen answered.
void RunWatchedFrame(const PlayerCommand& command, int ticks, bool shown);
// The scene of a watched replay (with the pause sign when it was paused).
void DrawWatchedScene();

// The game's version and the hash of the files in gfx/ the rules read,
// which a replay must match (set by StartUp).
const char* GameVersion();
std::uint64_t RuleFilesHash();

// Program entry: start-up, window, main loop. Returns the exit code.
int RunGame(const std::string& program_path, const CommandLine& options);

// RunGame's steps. StartUpFromData finds the game's data (--data-dir,
// VENDRAL_DATA_DIR, beside the program) and starts up from it; it returns
// the data folder, or nothing after saying on stderr what went wrong.
std::optional<std::string> StartUpFromData(const std::string& program_path,
                                           const CommandLine& options);
// Stands in for the player (a developer's bot): sees each frame's sampled
// input first and may put its own in its place, with the update ticks the
// frame runs; returns whether it did.
using InputStandIn = std::function<bool(FrameInput& in, int& ticks)>;
// The game in its window: sound, the window, recordings and best times in
// the player's data folder, then the main loop until the window closes.
// Returns the exit code.
int RunWindow(const std::string& gfx_dir, const CommandLine& options,
              const InputStandIn& stand_in = {});
