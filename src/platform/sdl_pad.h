#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/input.h"

// The gamepads, through SDL's game controller API: pads present at the
// start and pads plugged in later are opened as their events arrive, and
// closed when they are pulled out.
class SdlPads {
public:
  // Starts SDL's game controller subsystem; without it the game simply
  // sees no pad.
  SdlPads();
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Takes one event; returns whether it was a pad button press.
  bool HandleEvent(const SDL_Event& event);
  // The pads' state; clears the hits.
  PadState Take();
  // The game's PadButton of the latest press; -1 for a button it has none for.
  int LastButton() const { return last_button_; }

private:
  struct Closer {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  struct Pad {
    SDL_JoystickID id;
    std::unique_ptr<SDL_GameController, Closer> controller;
    bool trigger_down = false;
  };

  void Open(int device_index);
  void Close(SDL_JoystickID id);
  Pad* Find(SDL_JoystickID id);
  bool TriggerMoved(Pad& pad, int value);

  bool started_ = false;
  std::vector<Pad> pads_;
  std::array<int, kPadButtonCount> hits_{};
  int last_button_ = 0;
};
