/*
 * Opens game controllers as SDL announces them and merges them into one PadState. HandleEvent
 * keeps pads_ in step with what is connected, counts presses in hits_ and returns true for a
 * press; Take reads sticks and held buttons from SDL at that moment and hands over the counted
 * hits. The right trigger acts as a button through each pad's trigger_down, which follows the axis
 * events.
 */
#include "platform/sdl_pad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The trigger presses past half-way and lets go below a quarter, so a
// finger resting near the middle does not fire twice.
constexpr int kTriggerPress = 16384;
constexpr int kTriggerRelease = 8192;

// Gives -1 for a button the game does not read; callers must test for it before using the result
// as an index.
int ButtonOf(int sdl_button) {
  switch (sdl_button) {
    case SDL_CONTROLLER_BUTTON_A:
      return kPadA;
    case SDL_CONTROLLER_BUTTON_B:
      return kPadB;
    case SDL_CONTROLLER_BUTTON_X:
      return kPadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return kPadY;
    case SDL_CONTROLLER_BUTTON_BACK:
      return kPadBack;
    case SDL_CONTROLLER_BUTTON_START:
      return kPadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return kPadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return kPadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return kPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return kPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return kPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return kPadRight;
    default:
      return -1;
  }
}

float AxisValue(SDL_GameController* c, SDL_GameControllerAxis axis) {
  // SDL's axes reach -32768, which divided by 32767 falls just below -1; the clamp cuts that off.
  return std::clamp(SDL_GameControllerGetAxis(c, axis) / 32767.0f, -1.0f, 1.0f);
}

// Of two sticks, the one pushed further.
void KeepFurther(float& x, float& y, float nx, float ny) {
  // Squared lengths are enough to compare, and both axes come from the same stick: (0.6, 0) stays
  // against (0.3, 0.4), as 0.36 exceeds 0.25. On a tie the earlier stick stays.
  if (nx * nx + ny * ny > x * x + y * y) {
    x = nx;
    y = ny;
  }
}

}  // namespace

SdlPads::SdlPads() {
  // A failure is reported and remembered but not thrown, so the game runs on without pads and the
  // destructor leaves the subsystem alone.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) std::fprintf(stderr, "vendral: gamepads are not available: %s\n", SDL_GetError());
}

SdlPads::~SdlPads() {
  // The controllers must go before their subsystem shuts down; left to the member's own
  // destruction, they would go after it.
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlPads::Pad* SdlPads::Find(SDL_JoystickID id) {
  for (Pad& pad : pads_) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

void SdlPads::Open(int device_index) {
  std::unique_ptr<SDL_GameController, Closer> controller(SDL_GameControllerOpen(device_index));
  if (!controller) return;
  // The device index is only a place in SDL's current list; the instance id stays with the pad
  // while it is connected, and later events name the pad by it.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
  if (Find(id)) return;  // announced twice: keep the one already open
  pads_.push_back(Pad{id, std::move(controller)});
}

void SdlPads::Close(SDL_JoystickID id) {
  std::erase_if(pads_, [id](const Pad& pad) { return pad.id == id; });
}

// Returns true only for a new press. Values 20000, 10000, 20000 make one press, as 10000 is not
// below the release mark; after 8000 the next 20000 counts again.
bool SdlPads::TriggerMoved(Pad& pad, int value) {
  if (!pad.trigger_down && value > kTriggerPress) {
    pad.trigger_down = true;
    ++hits_[kPadRightTrigger];
    last_button_ = kPadRightTrigger;
    return true;
  }
  if (pad.trigger_down && value < kTriggerRelease) pad.trigger_down = false;
  return false;
}

bool SdlPads::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    // Here `which` is a device index; in the other events handled below it is the instance id.
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      return false;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return false;
    case SDL_CONTROLLERBUTTONDOWN: {
      if (!Find(event.cbutton.which)) return false;
      const int button = ButtonOf(event.cbutton.button);
      // Stored even when it is -1, so the caller does not take an earlier button for this one.
      last_button_ = button;
      if (button >= 0) ++hits_[button];
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = Find(event.caxis.which);
      if (!pad || event.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return false;
      return TriggerMoved(*pad, event.caxis.value);
    }
    default:
      return false;
  }
}

PadState SdlPads::Take() {
  PadState state;
  state.connected = !pads_.empty();
  for (const Pad& pad : pads_) {
    SDL_GameController* c = pad.controller.get();
    KeepFurther(state.left_x, state.left_y, AxisValue(c, SDL_CONTROLLER_AXIS_LEFTX),
                AxisValue(c, SDL_CONTROLLER_AXIS_LEFTY));
    KeepFurther(state.right_x, state.right_y, AxisValue(c, SDL_CONTROLLER_AXIS_RIGHTX),
                AxisValue(c, SDL_CONTROLLER_AXIS_RIGHTY));
    state.right_trigger =
        std::max(state.right_trigger, AxisValue(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      const int button = ButtonOf(b);
      if (button >= 0 && SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)))
        state.down[button] = true;
    }
    // Taken from the tracked state and not from the axis value, so that `down` keeps to the same
    // two thresholds as the hits.
    if (pad.trigger_down) state.down[kPadRightTrigger] = true;
  }
  // Hits come from events, `down` from the present moment: a button pressed and let go between two
  // calls shows a hit without being down.
  state.hits = hits_;
  hits_.fill(0);
  return state;
}
