#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/game/command.h"

class Screens;

// What a screen asks of the program, carried out after the screens' frame:
// the screens start no game and end no program themselves.
struct ScreenRequest {
  bool start_game = false;  // a new game with the menu's choices, recorded
  bool quit = false;        // the program ends
};

// One screen of the shell: the main menu, the end screen, play, and the
// screens opened over them (options, records, replays). Each frame the
// screen on top is shown after the scene is drawn: it draws itself and
// answers its buttons in one go, as a button is drawn and pressed in one
// call.
class Screen {
public:
  virtual ~Screen() = default;

  // Draws the screen over the scene and acts on this frame's input. Screens
  // to open or close are queued on `screens`, and what the program is to do
  // is asked there; both happen after the frame.
  virtual void Show(const UiInput& in, Screens& screens) = 0;

  // What the screen takes of the frame's input before the rules see it. A
  // screen opened over another takes every press.
  virtual InputClaim Claim() const { return InputClaim::kAll; }

  // Moves the highlight of the pad or the arrow keys by `steps` buttons (up
  // negative). A screen without buttons to move between ignores it.
  virtual void MoveFocus(int steps) { (void)steps; }

  // Whether the screen's own picture may stand still (no animation or
  // countdown running), and what decides it: two frames whose screens give
  // the same text draw the same pixels.
  virtual bool Still() const { return true; }
  virtual std::string StillKey() const { return {}; }

  // Draws, in place of the scene, what lies behind the screen and returns
  // true; by default a screen returns false and the scene is drawn.
  virtual bool DrawBackdrop() { return false; }

  // Whether the screen runs a game of its own (a replay being watched): the
  // frame then runs no rules, draws no scene and leaves it all to Show.
  virtual bool OwnsTheFrame() const { return false; }
};

// The screens of the shell: one base screen for each game state (what the
// state shows when nothing is opened over it) and a stack of screens opened
// over it. Opening and closing are queued and applied between frames, so no
// screen ends itself in the middle of its own frame. Screens opened over a
// state close when the state changes.
class Screens {
public:
  void SetBase(int state, std::unique_ptr<Screen> screen);
  // Queues a screen to open over the current one, or the top one to close.
  void Push(std::unique_ptr<Screen> screen);
  void Pop();
  // The screen on top: the newest one opened, else the base of game_state.
  Screen* Top();
  // Whether anything is opened over the base.
  bool Covered() const { return !stack_.empty(); }
  // Applies what was queued, then closes the stack if game_state changed
  // since its screens were opened.
  void Apply();
  // Back to the bases alone, with nothing queued or asked.
  void Clear();
  // The state whose screen is up and the game time it came up at, so a
  // press aimed at the previous screen does not count on the new one.
  // NoteState notes a change of state; ShownFrom says outright.
  void NoteState(int state, int time) {
    if (state != shown_state_) ShownFrom(state, time);
  }
  void ShownFrom(int state, int time) {
    shown_state_ = state;
    shown_at_ = time;
  }
  long long ShownFor(int time) const { return static_cast<long long>(time) - shown_at_; }

  // What the screens ask of the program this frame; Take hands it over.
  ScreenRequest& Ask() { return request_; }
  ScreenRequest TakeRequest() { return std::exchange(request_, {}); }

private:
  struct Change {
    std::unique_ptr<Screen> open;  // null: close the top one
  };
  std::array<std::unique_ptr<Screen>, 3> base_;
  std::vector<std::unique_ptr<Screen>> stack_;
  std::vector<Change> pending_;
  int stack_state_ = kStateMenu;
  ScreenRequest request_;
  int shown_state_ = 0;                             // kStateMenu
  int shown_at_ = std::numeric_limits<int>::min();  // nothing changed since the start
};

// The shell's screens; StartUp sets up the bases.
Screens& screens();
