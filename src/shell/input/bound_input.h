#pragma once

#include <map>

#include "platform/input.h"
#include "shell/input/bindings.h"

// One frame's look at the platform's keys and mouse through the bindings.
// Presses are taken from the platform once per input and remembered, so a
// key that both moves a screen's highlight and is bound to an action counts
// for both.
class BoundInput {
public:
  BoundInput(Input& input, const Bindings& bindings);
  int Hits(InputId id);
  bool Down(InputId id);
  // The presses and the holding of an action's keyboard-and-mouse slots.
  int Hits(int action);
  bool Down(int action);

private:
  Input& input_;
  const Bindings& bindings_;
  int wheel_ = 0;
  std::map<InputId, int> hits_;
};

// The keys the shell's screens answer whatever the bindings.
struct MenuKeyset {
  InputId escape, up, down, left, right, enter, keypad_enter;
};
const MenuKeyset& MenuKeys();
