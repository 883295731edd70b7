/*
 * Answers one frame's questions about inputs and actions from the platform's counts. The wheel
 * change is read in the constructor and a key's or mouse button's presses at the first request, so
 * later requests in the frame get the same number; holding is asked of the platform each time. An
 * action's answer joins its two keyboard-and-mouse slots.
 */
#include "shell/input/bound_input.h"

#include <algorithm>

#include "platform/input_names.h"

BoundInput::BoundInput(Input& input, const Bindings& bindings)
    : input_(input), bindings_(bindings), wheel_(input.WheelChange()) {}

int BoundInput::Hits(InputId id) {
  if (!id) return 0;
  // A wheel change of -2 is 2 hits for the other direction and 0 for kWheelUp, never a negative
  // count.
  if (id.kind == InputId::kWheel) return std::max(id.code == kWheelUp ? wheel_ : -wheel_, 0);
  const auto known = hits_.find(id);
  if (known != hits_.end()) return known->second;
  int hits = 0;
  if (id.kind == InputId::kKey) hits = input_.ScancodeHits(id.code);
  if (id.kind == InputId::kMouse) hits = input_.MouseButtonHits(id.code);
  hits_[id] = hits;
  return hits;
}

bool BoundInput::Down(InputId id) {
  if (id.kind == InputId::kKey) return input_.ScancodeDown(id.code);
  if (id.kind == InputId::kMouse) return input_.MouseButtonDown(id.code);
  return false;
}

int BoundInput::Hits(int action) {
  int hits = 0;
  for (int slot = 0; slot < kPadSlot; ++slot) hits += Hits(bindings_.At(action, slot));
  return hits;
}

bool BoundInput::Down(int action) {
  for (int slot = 0; slot < kPadSlot; ++slot) {
    if (Down(bindings_.At(action, slot))) return true;
  }
  return false;
}

const MenuKeyset& MenuKeys() {
  static const MenuKeyset keys = [] {
    auto key = [](const char* name) { return InputId{InputId::kKey, ScancodeOfName(name)}; };
    return MenuKeyset{key("Escape"), key("Up"),     key("Down"),        key("Left"),
                      key("Right"),  key("Return"), key("Keypad Enter")};
  }();
  return keys;
}
