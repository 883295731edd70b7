#include "platform/sdl_input.h"

#include <utility>

int SdlInput::CodeOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_1:
      return kKey1;
    case SDLK_2:
      return kKey2;
    case SDLK_3:
      return kKey3;
    case SDLK_4:
      return kKey4;
    case SDLK_5:
      return kKey5;
    case SDLK_a:
      return kKeyA;
    case SDLK_d:
      return kKeyD;
    case SDLK_e:
      return kKeyE;
    case SDLK_f:
      return kKeyF;
    case SDLK_m:
      return kKeyM;
    case SDLK_p:
      return kKeyP;
    case SDLK_r:
      return kKeyR;
    case SDLK_s:
      return kKeyS;
    case SDLK_w:
      return kKeyW;
    case SDLK_F3:
      return kKeyF3;
    default:
      return -1;
  }
}

void SdlInput::HandleEvent(const SDL_Event& event) {
  if (pads_.HandleEvent(event)) ++any_presses_;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.type == SDL_KEYDOWN && !event.key.repeat) ++any_presses_;
      const int code = CodeOf(event.key.keysym.sym);
      if (code < 0) break;
      Key& key = keys_[code];
      const bool down = event.type == SDL_KEYDOWN;
      // Auto-repeat is not a new press.
      if (down && !event.key.repeat) ++key.hits;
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
      break;
    case SDL_MOUSEBUTTONUP:
      SetMousePosition(event.button.x, event.button.y);
      break;
    case SDL_MOUSEWHEEL:
      // Positive: rolled away from the user, whatever the system's setting.
      wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key-up events are lost with the focus.
        for (Key& key : keys_) key.down = false;
        ++focus_losses_;
      } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        close_requested_ = true;
      }
      break;
    case SDL_QUIT:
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

bool SdlInput::KeyDown(int code) { return code >= 0 && code < kCodes && keys_[code].down; }

int SdlInput::KeyHits(int code) {
  if (code < 0 || code >= kCodes) return 0;
  const int hits = keys_[code].hits;
  keys_[code].hits = 0;
  return hits;
}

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
