#pragma once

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
  kKeyR = 82,
  kKeyS = 83,
  kKeyW = 87,
};

// Keyboard and mouse polling. "Hits" count presses since the previous query
// of the same thing; keys held when the window loses focus count as released.
class Input {
public:
  virtual ~Input() = default;
  virtual bool KeyDown(int code) = 0;
  virtual int KeyHits(int code) = 0;
  virtual int MouseX() = 0;
  virtual int MouseY() = 0;
  virtual int MouseHits() = 0;
  virtual int WheelChange() = 0;
  virtual bool CloseRequested() = 0;
};
