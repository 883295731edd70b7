#pragma once

#include <array>

// The game's key codes (the characters' codes; Escape 27).
enum KeyCode : int {
  kKeyEscape = 27,
  kKey1 = 49,
  kKey2 = 50,
  kKey3 = 51,
  kKey4 = 52,
  kKey5 = 53,
  kKeyA = 65,
  kKeyD = 68,
  kKeyE = 69,
  kKeyF = 70,
  kKeyM = 77,
  kKeyP = 80,
  kKeyR = 82,
  kKeyS = 83,
  kKeyW = 87,
  // Keys without a character take codes above the characters'.
  kKeyF3 = 131,
};

// The gamepad buttons the game reads, named by their place on a common pad
// (A the lowest of the four face buttons). The right trigger counts as a
// button once pulled past half-way.
enum PadButton : int {
  kPadA,
  kPadB,
  kPadX,
  kPadY,
  kPadBack,
  kPadStart,
  kPadLeftShoulder,
  kPadRightShoulder,
  kPadUp,
  kPadDown,
  kPadLeft,
  kPadRight,
  kPadRightTrigger,
  kPadButtonCount
};

// All connected gamepads together. Sticks run from -1 to 1 with y down, the
// trigger from 0 to 1; "hits" are presses since the previous query.
struct PadState {
  bool connected = false;
  float left_x = 0, left_y = 0;
  float right_x = 0, right_y = 0;
  float right_trigger = 0;
  std::array<bool, kPadButtonCount> down{};
  std::array<int, kPadButtonCount> hits{};
};

// Keyboard, mouse and gamepad polling. "Hits" count presses since the
// previous query of the same thing; keys held when the window loses focus
// count as released. The mouse position is in the game's picture pixels,
// whatever the window's size.
class Input {
public:
  virtual ~Input() = default;
  virtual bool KeyDown(int code) = 0;
  virtual int KeyHits(int code) = 0;
  virtual int MouseX() = 0;
  virtual int MouseY() = 0;
  virtual int MouseHits() = 0;
  virtual int WheelChange() = 0;
  // Presses of any key, mouse button or pad button since the previous query.
  virtual int AnyPresses() = 0;
  // Times the window lost the keyboard focus since the previous query.
  virtual int FocusLosses() = 0;
  // The gamepads' state; clears their hits.
  virtual PadState Pad() = 0;
  virtual bool CloseRequested() = 0;
};
