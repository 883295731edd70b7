/*
 * Keeps the table of actions with their default inputs, and changes bindings so that an input
 * taken for one action is removed wherever else it was held. BindPrompt is the interactive way in:
 * Start arms it, then Frame is called with each frame's press until it reports bound, cancelled or
 * timed out. Frame reaches Bind only with a press that fits the slot.
 */
#include "shell/input/bindings.h"

#include <algorithm>

#include "platform/input_names.h"

namespace {

struct ActionInfo {
  const char* key;
  const char* label;
  const char* first;  // default key or mouse names; "" none
  int pad;            // default pad button; -1 none
};

// Rows are found by action number, so their order must match the numbering that kSpellFirst and
// the callers use.
constexpr ActionInfo kActions[kActionCount] = {
    {"walk_up", "Gehen: oben", "W", -1},
    {"walk_down", "Gehen: unten", "S", -1},
    {"walk_left", "Gehen: links", "A", -1},
    {"walk_right", "Gehen: rechts", "D", -1},
    {"light_attack", "Leichter Angriff", "1", kPadB},
    {"heavy_attack", "Schwerer Angriff", "2", -1},
    {"freeze", "Einfrieren", "3", -1},
    {"weaken", "Schwächen", "4", -1},
    {"bomb", "Bombe", "5", -1},
    {"heal", "Heilen", "E", kPadA},
    {"mana", "Mana", "R", kPadX},
    {"cleanse", "Reinigen", "F", kPadY},
    {"cast", "Zaubern", "Mouse Left", kPadRightTrigger},
    {"previous_spell", "Voriger Zauber", "Wheel Up", kPadLeftShoulder},
    {"next_spell", "Nächster Zauber", "Wheel Down", kPadRightShoulder},
    {"pause", "Pause", "P", kPadBack},
    {"mute", "Ton aus und an", "M", -1},
    {"fullscreen", "Vollbild", "F11", -1},
    {"overlay", "Bildzeit-Anzeige", "F3", -1},
};

// Fills the first slot and, where the row names a button, the pad slot; other slots stay as
// Bindings creates them.
Bindings MakeDefaults() {
  Bindings b;
  for (int a = 0; a < kActionCount; ++a) {
    b.slots[a][0] = KeyOrMouseFromName(kActions[a].first);
    if (kActions[a].pad >= 0) b.slots[a][kPadSlot] = {InputId::kPad, kActions[a].pad};
  }
  return b;
}

bool listening = false;

}  // namespace

const Bindings& DefaultBindings() {
  static const Bindings defaults = MakeDefaults();
  return defaults;
}

// The index is not checked here: action must lie between 0 and kActionCount - 1.
const char* ActionKey(int action) { return kActions[action].key; }
const char* ActionLabel(int action) { return kActions[action].label; }

bool Reserved(InputId id) {
  if (id.kind == InputId::kKey) return id.code == ScancodeOfKeyCode(kKeyEscape);
  return id.kind == InputId::kPad && id.code == kPadStart;
}

bool SlotTakes(int slot, InputId id) {
  // An empty id is accepted because binding it is how a slot is cleared.
  if (!id) return true;
  if (slot < 0 || slot >= kSlots) return false;
  return (id.kind == InputId::kPad) == (slot == kPadSlot);
}

// Returns -2 when refused, with nothing changed, -1 when no other action lost the input, otherwise
// the action that did. With the defaults, binding F to walk_up (0) empties the first slot of
// cleanse and returns 11.
int Bind(Bindings& bindings, int action, int slot, InputId id) {
  if (action < 0 || action >= kActionCount || !SlotTakes(slot, id) || Reserved(id)) return -2;
  int lost = -1;
  if (id) {
    for (int a = 0; a < kActionCount; ++a) {
      for (InputId& held : bindings.slots[a]) {
        if (held != id) continue;
        held = {};
        // Moving an input between two slots of the same action is not a loss.
        if (a != action) lost = a;
      }
    }
  }
  bindings.slots[action][slot] = id;
  return lost;
}

std::string SpellKeyLabel(const Bindings& bindings, int spell) {
  // Stops before the pad slot, so the label comes from the first filled keyboard or mouse slot.
  for (int slot = 0; slot < kPadSlot; ++slot) {
    const InputId id = bindings.At(kSpellFirst + spell, slot);
    if (!id) continue;
    // The mouse's buttons as M and their place: ML, MM, MR, M4, M5.
    if (id.kind == InputId::kMouse) return std::string("M") + "?LMR45"[std::clamp(id.code, 0, 5)];
    std::string label = InputLabel(id);
    // A slot is 64 pixels wide: long names are cut short.
    if (label.size() > 4) label = label.substr(0, 3) + ".";
    return label;
  }
  return "";
}

void BindPrompt::Start(int action, int slot, int now_ms) {
  waiting_ = true;
  action_ = action;
  slot_ = slot;
  started_ms_ = now_ms;
  lost_ = -1;
}

BindPrompt::Result BindPrompt::Frame(Bindings& bindings, InputId press, int now_ms) {
  if (!waiting_) return Result::kIdle;
  if (press) {
    const bool pad_slot = slot_ == kPadSlot;
    // The pad's B cancels only while a key or mouse input is asked for; for the pad slot it is a
    // button like others and can be bound.
    const bool cancel = Reserved(press) || (!pad_slot && press == InputId{InputId::kPad, kPadB});
    if (cancel) {
      waiting_ = false;
      return Result::kCancelled;
    }
    if (SlotTakes(slot_, press)) {
      lost_ = Bind(bindings, action_, slot_, press);
      waiting_ = false;
      return Result::kBound;
    }
    // A press of the other kind (a key while a pad button is asked for)
    // leaves the prompt waiting.
  }
  // Tested after the press, so a fitting press in the frame the time runs out still binds. The
  // subtraction is done in 64 bits so it cannot overflow an int.
  if (static_cast<long long>(now_ms) - started_ms_ >= kTimeoutMs) {
    waiting_ = false;
    return Result::kTimedOut;
  }
  return Result::kWaiting;
}

bool ListeningForBinding() { return listening; }
void SetListeningForBinding(bool on) { listening = on; }
