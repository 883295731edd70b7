#include "platform/x11_desktop.h"

#if VENDRAL_X11

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <utility>
#include <vector>

namespace {

using Handler = int (*)(Display*, XErrorEvent*);

// What the trap in force has caught; Xlib's handler is one for the process.
std::string first_error;

// For each trap in force, innermost last: the handler before it and what
// the trap it sits in had caught.
struct Outer {
  Handler handler;
  std::string error;
};
std::vector<Outer> outer_traps;

int KeepFirstError(Display* display, XErrorEvent* event) {
  if (!first_error.empty()) return 0;
  char text[256] = "";
  XGetErrorText(display, event->error_code, text, sizeof text);
  first_error = text;
  int glx = 0, event_base = 0, error_base = 0;
  if (XQueryExtension(display, "GLX", &glx, &event_base, &error_base) && event->request_code == glx)
    first_error += " in a GLX request";
  return 0;
}

// The window ids a property of `window` holds (none when it has no such
// property or the window is gone).
std::vector<unsigned long> WindowProperty(Display* display, Window window, const char* name,
                                          Atom type) {
  std::vector<unsigned long> values;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                         &actual, &format, &count, &after, &data) == Success &&
      data) {
    if (actual == type && format == 32) {
      const auto* longs = reinterpret_cast<const unsigned long*>(data);
      values.assign(longs, longs + count);
    }
    XFree(data);
  }
  return values;
}

}  // namespace

XErrorTrap::XErrorTrap() {
  std::string outer_error = std::exchange(first_error, "");
  outer_traps.push_back({XSetErrorHandler(KeepFirstError), std::move(outer_error)});
}

XErrorTrap::~XErrorTrap() {
  Outer outer = std::move(outer_traps.back());
  outer_traps.pop_back();
  XSetErrorHandler(outer.handler);
  first_error = std::move(outer.error);
}

std::string XErrorTrap::FirstError() const { return first_error; }

bool DesktopGrantsFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Window root = DefaultRootWindow(display);
  // A window manager names a window of its own on the root window and on
  // that window itself (a name left behind by one that has gone is not
  // repeated there), and lists what it supports on the root window.
  const XErrorTrap trap;  // the named window may be gone
  const auto check = WindowProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.size() != 1) return false;
  const auto own = WindowProperty(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  XSync(display, False);
  if (own != check) return false;
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  for (unsigned long atom : WindowProperty(display, root, "_NET_SUPPORTED", XA_ATOM)) {
    if (atom == fullscreen) return true;
  }
  return false;
}

#else

XErrorTrap::XErrorTrap() = default;
XErrorTrap::~XErrorTrap() = default;
std::string XErrorTrap::FirstError() const { return ""; }
bool DesktopGrantsFullscreen(SDL_Window*) { return true; }

#endif
