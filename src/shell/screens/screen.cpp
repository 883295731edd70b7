#include "shell/screens/screen.h"

#include "core/world.h"

void Screens::SetBase(int state, std::unique_ptr<Screen> screen) {
  if (state >= 0 && state < static_cast<int>(base_.size())) base_[state] = std::move(screen);
}

void Screens::Push(std::unique_ptr<Screen> screen) {
  if (screen) pending_.push_back({std::move(screen)});
}

void Screens::Pop() { pending_.push_back({nullptr}); }

Screen* Screens::Top() {
  if (!stack_.empty()) return stack_.back().get();
  if (game_state < 0 || game_state >= static_cast<int>(base_.size())) return nullptr;
  return base_[game_state].get();
}

void Screens::Apply() {
  // Taken out first: a screen closed here may queue nothing more, but its
  // destructor must not see a half-applied list.
  std::vector<Change> changes = std::move(pending_);
  pending_.clear();
  // A screen that runs a game of its own changes the state itself, from the
  // moment it is made: the screens under it (the list it was chosen from)
  // stay for when it closes.
  bool owner = !stack_.empty() && stack_.back()->OwnsTheFrame();
  for (const Change& c : changes) owner = owner || (c.open && c.open->OwnsTheFrame());
  if (!stack_.empty() && stack_state_ != game_state && !owner) stack_.clear();
  for (Change& c : changes) {
    if (c.open) {
      if (stack_.empty()) stack_state_ = game_state;
      stack_.push_back(std::move(c.open));
    } else if (!stack_.empty()) {
      stack_.pop_back();
    }
  }
}

void Screens::Clear() {
  stack_.clear();
  pending_.clear();
  request_ = {};
  ShownFrom(kStateMenu, std::numeric_limits<int>::min());
}

Screens& screens() {
  static Screens instance;
  return instance;
}
