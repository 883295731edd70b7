#pragma once

#include <string>

struct SDL_Window;

// What only the X server can tell about the desktop the window is on. Under
// other window systems, and in builds without X11, there is nothing to ask.

// Whether the desktop can show the window fullscreen. Under X11 only a window
// manager that knows fullscreen windows can; without one SDL takes the window
// for screen-sized while the X window keeps its own size.
bool DesktopGrantsFullscreen(SDL_Window* window);

// While it lives, an X error does not end the program (Xlib's default is to
// exit on the spot); a broken OpenGL driver causes one while the window is
// made. The first error is kept to be told to the player. Made after SDL's
// video is started, it hands back SDL's own handler when it goes. Traps nest
// (each ends before the one it was made in); what the outer one had caught
// comes back when the inner one goes.
class XErrorTrap {
public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // What the X server refused first, e.g. "BadValue (integer parameter out
  // of range for operation) in a GLX request"; "" when nothing was.
  std::string FirstError() const;
};
