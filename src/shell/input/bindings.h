#pragma once

#include <array>
#include <string>

#include "platform/input.h"

// What the player's keys, mouse buttons and pad buttons are bound to. Every
// action has two keyboard-or-mouse slots and one pad slot; sampling turns
// the bound inputs into the frame's input, so the frame itself never asks
// which key does what.
enum Action : int {
  kWalkUp,
  kWalkDown,
  kWalkLeft,
  kWalkRight,
  kSpellFirst,  // the eight spell slots, left to right
  kCast = kSpellFirst + 8,
  kPreviousSpell,
  kNextSpell,
  kPauseAction,
  kMuteAction,
  kFullscreenAction,
  kOverlayAction,
  kActionCount
};

inline constexpr int kSlots = 3;
inline constexpr int kPadSlot = 2;  // slots 0 and 1 take keys and mouse

struct Bindings {
  std::array<std::array<InputId, kSlots>, kActionCount> slots{};
  bool operator==(const Bindings&) const = default;
  InputId At(int action, int slot) const { return slots[action][slot]; }
};

// W, A, S, D, 1–5, E, R, F, the left button and the wheel, P, M, F11, F3;
// on the pad the trigger, shoulders, face buttons and Back.
const Bindings& DefaultBindings();

// The name of an action in the settings file ("walk_up") and on screen
// ("Gehen: oben").
const char* ActionKey(int action);
const char* ActionLabel(int action);

// Escape (and the pad's Start, its Escape) stays for going back.
bool Reserved(InputId id);
// Whether the slot can hold the input: pad buttons only in the pad slot.
bool SlotTakes(int slot, InputId id);

// Puts `id` into the slot. An input bound elsewhere moves here: the action
// that held it loses it and is returned (-1 when none did, or it was the
// same action). A reserved input or one of the wrong kind is not bound:
// returns -2.
int Bind(Bindings& bindings, int action, int slot, InputId id);

// The label of a spell's first bound key or mouse button, for its HUD slot.
std::string SpellKeyLabel(const Bindings& bindings, int spell);

// The options screen's prompt for a new key: started on a slot, it takes the
// next key or button pressed. Escape (or the pad's Start or B in a keyboard
// slot) cancels; after kTimeoutMs without a press it cancels itself.
class BindPrompt {
public:
  static constexpr int kTimeoutMs = 5000;
  enum class Result { kIdle, kWaiting, kBound, kCancelled, kTimedOut };

  void Start(int action, int slot, int now_ms);
  void Stop() { waiting_ = false; }
  bool Waiting() const { return waiting_; }
  int ActionAt() const { return action_; }
  int SlotAt() const { return slot_; }
  int StartedAt() const { return started_ms_; }
  // One frame's press (none: nothing pressed); after kBound, LostAction()
  // tells which action lost the input (-1 none).
  Result Frame(Bindings& bindings, InputId press, int now_ms);
  int LostAction() const { return lost_; }

private:
  bool waiting_ = false;
  int action_ = 0, slot_ = 0, started_ms_ = 0, lost_ = -1;
};

// Set while a prompt waits: sampling then passes on nothing but the press,
// so the key being bound does nothing else.
bool ListeningForBinding();
void SetListeningForBinding(bool listening);
