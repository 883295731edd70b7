/*
 * Gathers SDL events into held states and counters that the game polls later. HandleEvent offers
 * each event to the pads first and then sorts it by type; the queries for hits, wheel and focus
 * losses return what has gathered and set it back to zero. One press can feed several counters,
 * each cleared on its own: a left click shows in MouseHits, MouseButtonHits(1), AnyPresses and
 * TakeLastPress.
 */
#include "platform/sdl_input.h"

#include <utility>

#include "platform/input_names.h"

void SdlInput::HandleEvent(const SDL_Event& event) {
  if (pads_.HandleEvent(event)) {
    ++any_presses_;
    // A negative button is one the game has no PadButton for: it counts as a press but cannot be
    // bound.
    if (pads_.LastButton() >= 0) Press({InputId::kPad, pads_.LastButton()});
  }
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Counted before the range check, so a key without a usable scancode still counts as a press
      // of any key.
      if (event.type == SDL_KEYDOWN && !event.key.repeat) ++any_presses_;
      const int code = event.key.keysym.scancode;
      if (code <= 0 || code >= kScancodes) break;
      Key& key = keys_[code];
      const bool down = event.type == SDL_KEYDOWN;
      // Auto-repeat is not a new press.
      if (down && !event.key.repeat) {
        ++key.hits;
        Press({InputId::kKey, code});
      }
      // Set for repeats too, so a key whose repeats go on after a focus loss counts as down again.
      key.down = down;
      break;
    }
    case SDL_MOUSEMOTION:
      SetMousePosition(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      SetMousePosition(event.button.x, event.button.y);
      ++any_presses_;
      if (event.button.button == SDL_BUTTON_LEFT) ++mouse_hits_;
      if (event.button.button >= 1 && event.button.button <= kMouseButtons) {
        ++buttons_[event.button.button].hits;
        buttons_[event.button.button].down = true;
        Press({InputId::kMouse, event.button.button});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      SetMousePosition(event.button.x, event.button.y);
      if (event.button.button >= 1 && event.button.button <= kMouseButtons)
        buttons_[event.button.button].down = false;
      break;
    case SDL_MOUSEWHEEL: {
      // Positive: rolled away from the user, whatever the system's setting.
      const int change =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      // Turns add up with their sign until the next query: two steps up and one down leave 1.
      wheel_ += change;
      if (change) Press({InputId::kWheel, change > 0 ? kWheelUp : kWheelDown});
      break;
    }
    case SDL_WINDOWEVENT:
      // Only the held states are cleared; hits counted before the loss wait for their query.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key-up events are lost with the focus.
        for (Key& key : keys_) key.down = false;
        for (Key& button : buttons_) button.down = false;
        ++focus_losses_;
      } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        close_requested_ = true;
      }
      break;
    case SDL_QUIT:
      // Nothing here clears the flag, so a close request stands once made.
      close_requested_ = true;
      break;
    default:
      break;
  }
}

void SdlInput::SetMousePosition(int window_x, int window_y) {
  if (fit_.picture_w <= 0) {
    mouse_x_ = window_x;
    mouse_y_ = window_y;
    return;
  }
  const GamePoint p = fit_.ToPicture(window_x, window_y);
  mouse_x_ = p.x;
  mouse_y_ = p.y;
}

// A code outside the table becomes scancode -1, which the range check in ScancodeDown answers with
// false.
bool SdlInput::KeyDown(int code) { return ScancodeDown(ScancodeOfKeyCode(code)); }

int SdlInput::KeyHits(int code) { return ScancodeHits(ScancodeOfKeyCode(code)); }

bool SdlInput::ScancodeDown(int scancode) {
  return scancode > 0 && scancode < kScancodes && keys_[scancode].down;
}

// KeyHits takes from this same counter, so whichever asks first gets the presses and the other
// gets 0.
int SdlInput::ScancodeHits(int scancode) {
  if (scancode <= 0 || scancode >= kScancodes) return 0;
  return std::exchange(keys_[scancode].hits, 0);
}

bool SdlInput::MouseButtonDown(int button) {
  return button >= 1 && button <= kMouseButtons && buttons_[button].down;
}

int SdlInput::MouseButtonHits(int button) {
  if (button < 1 || button > kMouseButtons) return 0;
  return std::exchange(buttons_[button].hits, 0);
}

InputId SdlInput::TakeLastPress() { return std::exchange(last_press_, InputId{}); }

int SdlInput::MouseHits() {
  const int hits = mouse_hits_;
  mouse_hits_ = 0;
  return hits;
}

int SdlInput::WheelChange() {
  const int change = wheel_;
  wheel_ = 0;
  return change;
}

int SdlInput::AnyPresses() { return std::exchange(any_presses_, 0); }

int SdlInput::FocusLosses() { return std::exchange(focus_losses_, 0); }
