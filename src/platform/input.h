#pragma once

#include <array>
#include <compare>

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

// One key, mouse button, wheel direction or pad button: what an action of
// the game can be bound to. Keys are SDL scancodes (the key's place, not
// its letter), mouse buttons 1 left, 2 middle, 3 right, 4 and 5 the side
// buttons, the wheel 1 up (away from the player) and 2 down, pad buttons the
// game's PadButton.
struct InputId {
  enum Kind : int { kNone, kKey, kMouse, kWheel, kPad };
  int kind = kNone;
  int code = 0;
  auto operator<=>(const InputId&) const = default;
  explicit operator bool() const { return kind != kNone; }

  // One number for a frame's record: 0 is none.
  int Packed() const { return kind << 16 | (code & 0xffff); }
  static InputId Unpacked(int packed) { return {packed >> 16, packed & 0xffff}; }
};
inline constexpr int kWheelUp = 1, kWheelDown = 2;
inline constexpr int kMouseButtons = 5;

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

  // Keys by SDL scancode, for keys the player binds. By default they are
  // answered through the game's key codes above (other keys are never down).
  virtual bool ScancodeDown(int scancode);
  virtual int ScancodeHits(int scancode);
  // Mouse buttons (1 left .. 5); by default only the left one, as MouseHits.
  virtual bool MouseButtonDown(int) { return false; }
  virtual int MouseButtonHits(int button) { return button == 1 ? MouseHits() : 0; }
  // The latest key, mouse button, wheel turn or pad button pressed since the
  // previous query (none: nothing), for a player choosing a key to bind.
  virtual InputId TakeLastPress() { return {}; }
};
