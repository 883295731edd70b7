#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/details.h"
#include "platform/display_fit.h"
#include "platform/gl_graphics.h"
#include "platform/gl_needs.h"
#include "platform/process.h"
#include "platform/sdl_input.h"
#include "platform/window.h"
#include "platform/window_icon.h"
#include "platform/x11_desktop.h"
#ifdef __EMSCRIPTEN__
#include "platform/browser_page.h"
#endif

namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

std::string Environment(const char* name) { return EnvironmentVariable(name).value_or(""); }

// libwayland finds its socket in the runtime folder unless WAYLAND_DISPLAY
// names it with a full path.
bool WaylandReachable() {
  const std::string display = Environment("WAYLAND_DISPLAY");
  return !Environment("XDG_RUNTIME_DIR").empty() || display.starts_with('/');
}

// Unless a video driver is asked for by name (SDL_VIDEODRIVER=offscreen for
// the render tests), only drivers that show a window are tried: without a
// display SDL would otherwise fall back to drawing offscreen, and the game
// would run unseen. Wayland is left out when there is no runtime folder to
// find its socket in; trying it would only print libwayland's complaint.
void KeepToVisibleDrivers() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !WaylandReachable()) continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Why no window system answered: what the environment says of each.
std::string WhyNoWindowSystem() {
  const std::string x11 = Environment("DISPLAY"), wayland = Environment("WAYLAND_DISPLAY");
  std::vector<std::string> why;
  if (wayland.empty())
    why.push_back("WAYLAND_DISPLAY (Wayland) is not set");
  else if (!WaylandReachable())
    why.push_back(
        "WAYLAND_DISPLAY is set, but XDG_RUNTIME_DIR, the folder Wayland's socket is in, is not");
  else
    why.push_back("Wayland's " + wayland + " did not answer");
  why.push_back(x11.empty() ? "DISPLAY (X11) is not set"
                            : "the X server at DISPLAY " + x11 + " did not answer");
  std::string text = "no window system to show it on: ";
  for (std::size_t i = 0; i < why.size(); ++i) text += (i ? "; " : "") + why[i];
  return text + " (SDL: " + SDL_GetError() + ")";
}

// SDL's video subsystem for the window's life.
struct SdlVideo {
  SdlVideo() {
    KeepToVisibleDrivers();
    // The class docks match the window to its launcher by (the desktop
    // entry's StartupWMClass), whatever the program file is called.
    // (SDL reads them from the environment; one set by the player stays.)
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "vendral", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "vendral", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      // A driver the player named has SDL's own reason.
      if (!Environment("SDL_VIDEODRIVER").empty()) Fail("cannot start SDL video");
      throw std::runtime_error(WhyNoWindowSystem());
    }
  }
  ~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

struct ContextDeleter {
  void operator()(void* c) const { SDL_GL_DeleteContext(c); }
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using ContextPtr = std::unique_ptr<void, ContextDeleter>;

// One way of asking for the window's OpenGL context.
struct ContextAsk {
  const char* what;  // named when no way works
  int profile;       // SDL_GL_CONTEXT_PROFILE_*; 0 asks without context attributes
  int major, minor;
  int colour_bits;  // per channel; 0 takes what the screen has
};

#ifdef __EMSCRIPTEN__
// WebGL 1, an OpenGL ES 2.0 context; emscripten's GL emulation gives the
// fixed pipeline on top of it. The canvas keeps the picture's size: the page
// scales it to the browser's window.
constexpr ContextAsk kContextAsks[] = {
    {"a WebGL 1 (OpenGL ES 2.0) context", SDL_GL_CONTEXT_PROFILE_ES, 2, 0, 8},
};
constexpr Uint32 kWindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
#else
// What the drawing needs (OpenGL 1.2 with the fixed pipeline, gl_needs.h),
// then the same without context attributes for drivers that know none, then
// at whatever colour depth the screen has.
constexpr ContextAsk kContextAsks[] = {
    {"an OpenGL 1.2 compatibility context", SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 1, 2, 8},
    {"a plain OpenGL context", 0, 1, 2, 8},
    {"a plain OpenGL context at the screen's colour depth", 0, 1, 2, 0},
};
constexpr Uint32 kWindowFlags =
    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif

struct GlWindow {
  WindowPtr window;
  ContextPtr context;
  const ContextAsk* ask = nullptr;  // the way that gave it
};

// What to try when the driver itself failed, by what the environment says.
std::string DriverAdvice() {
  const std::string path = Environment("LIBGL_DRIVERS_PATH");
  if (!path.empty())
    return "LIBGL_DRIVERS_PATH is " + path + ": unset it, or name the folder of the drivers";
  return "check that the graphics driver is installed (Debian: libgl1-mesa-dri)";
}

// Opens the window, hidden, with the first context of kContextAsks that the
// driver gives. Throws with what each way met when none works.
GlWindow OpenGlWindow(const std::string& title, const PixelRect& place) {
  std::vector<std::string> whys;
#if VENDRAL_X11
  // Mesa's own lines about a driver it cannot load ("libGL error: ...") are
  // details, all but its last word; the game's line says what failed. A
  // setting of the player's own stands.
  if (!DetailsShown()) setenv("LIBGL_DEBUG", "quiet", 0);
#endif
  const XErrorTrap trap;
  for (const ContextAsk& ask : kContextAsks) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, ask.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, ask.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, ask.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, ask.colour_bits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, ask.colour_bits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, ask.colour_bits);
    GlWindow opened;
    opened.window.reset(
        SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h, kWindowFlags));
    if (opened.window) opened.context.reset(SDL_GL_CreateContext(opened.window.get()));
    if (!trap.FirstError().empty())
      throw std::runtime_error("the OpenGL driver failed: the X server refused " +
                               trap.FirstError() + "; " + DriverAdvice());
    if (opened.context) {
      opened.ask = &ask;
      return opened;
    }
    whys.push_back(SDL_GetError());
    Detail(std::string("no ") + ask.what + ": " + whys.back());
  }
  // One reason for every way (no GLX at all, say) is told once.
  if (std::all_of(whys.begin(), whys.end(), [&](const std::string& w) { return w == whys[0]; }))
    throw std::runtime_error(whys[0]);
  std::string text = "no OpenGL context";
  for (std::size_t i = 0; i < whys.size(); ++i)
    text += std::string(i ? "; " : ": ") + kContextAsks[i].what + ": " + whys[i];
  throw std::runtime_error(text);
}

// Throws when the context lacks what the drawing needs, naming it.
void CheckDrawingNeeds(const ContextAsk& ask) {
  const auto text = [](GLenum name) {
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string(value ? value : "");
  };
  const std::string version = text(GL_VERSION);
  Detail("OpenGL " + version + " on " + text(GL_RENDERER) + ", from " + ask.what);
  const std::string missing = MissingGlFeatures(version, text(GL_EXTENSIONS));
  if (missing.empty()) return;
  throw std::runtime_error("the OpenGL of this driver (" + text(GL_RENDERER) + ", version " +
                           version + ") lacks " + missing + "; a newer graphics driver has it");
}

class SdlWindow : public Window {
public:
  SdlWindow(const std::string& title, int width, int height, int open_w, int open_h) {
#ifdef __EMSCRIPTEN__
    (void)open_w, (void)open_h;
    GlWindow opened = OpenGlWindow(title, {0, 0, width, height});
#else
    GlWindow opened = OpenGlWindow(title, OpeningPlaceOnScreen(width, height, open_w, open_h));
#endif
    window_ = std::move(opened.window);
    context_ = std::move(opened.context);
    SDL_SetWindowMinimumSize(window_.get(), width / kSmallestWindowPart,
                             height / kSmallestWindowPart);
    if (SDL_GL_MakeCurrent(window_.get(), context_.get()) != 0)
      Fail("cannot use the OpenGL context");
    CheckDrawingNeeds(*opened.ask);
    // Frames are paced by the game's timer, not by the vertical blank.
    SDL_GL_SetSwapInterval(0);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    SDL_ShowWindow(window_.get());
    SDL_ShowCursor(SDL_DISABLE);
    fit_.picture_w = width;
    fit_.picture_h = height;
    graphics_.emplace(width, height);
    FollowSize();
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    input_.SetMousePosition(mx, my);
  }

  ~SdlWindow() override {
    // Textures go while their context is still current.
    graphics_.reset();
  }

  void SetIcon(const std::string& png_path) override {
    if (ShowProgramIcon(window_.get())) return;
    ImagePtr icon;
    try {
      icon = Image::Load(png_path);
    } catch (const AssetError&) {
      return;  // no icon file: the window keeps the system's icon
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon->Pixels().data()), icon->Width(), icon->Height(), 32,
        icon->Width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_SetWindowIcon(window_.get(), surface.get());
  }

  void PumpEvents() override {
    FollowSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Mouse events after this one are in the new size already.
        FollowSize();
      } else if ((event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) ||
                 event.type == SDL_KEYMAPCHANGED) {
        // Uncovered, or the keys' labels changed with the layout.
        redraw_requested_ = true;
      } else if (IsFullscreenKey(event)) {
        // The window's key stops here: the game never sees this Enter.
        if (!event.key.repeat) SetFullscreen(!Fullscreen());
        continue;
      }
      input_.HandleEvent(event);
    }
  }

  void FinishFrame() override {
    graphics_->ClearBars();
#ifdef __EMSCRIPTEN__
    // The browser shows the canvas when the wait yields to it: the frame is
    // handed over now, and the flip after the wait has nothing left to do.
    SDL_GL_SwapWindow(window_.get());
#else
    graphics_->Finish();
#endif
    finished_ = true;
  }

  void Flip() override {
#ifdef __EMSCRIPTEN__
    if (finished_) {
      finished_ = false;
      return;
    }
#endif
    if (!finished_) graphics_->ClearBars();
    finished_ = false;
    SDL_GL_SwapWindow(window_.get());
  }

#ifdef __EMSCRIPTEN__
  // The page shows the canvas fullscreen, scaled as in the page.
  void SetFullscreen(bool on) override { SetPageFullscreen(on); }
  bool Fullscreen() const override { return PageFullscreen(); }
#else
  void SetFullscreen(bool on) override {
    if (on == Fullscreen()) return;
    if (on && !DesktopGrantsFullscreen(window_.get())) {
      if (!told_no_fullscreen_)
        std::fprintf(stderr,
                     "vendral: no fullscreen: the desktop has no window manager that shows "
                     "windows fullscreen; the window stays as it is\n");
      told_no_fullscreen_ = true;
      return;
    }
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      std::fprintf(stderr, "vendral: cannot switch fullscreen: %s\n", SDL_GetError());
    FollowSize();
  }

  bool Fullscreen() const override {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  }
#endif

  void WindowedSize(int& w, int& h) const override {
    if (!Fullscreen()) {
      SDL_GetWindowSize(window_.get(), &windowed_w_, &windowed_h_);
    }
    w = windowed_w_;
    h = windowed_h_;
  }

  bool TakeRedrawRequest() override { return std::exchange(redraw_requested_, false); }

  int MaxTextureSide() const override {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side;
  }

  Graphics& graphics() override { return *graphics_; }
  Input& input() override { return input_; }

private:
  // Where the window opens on the screen it opens on (the first one): at
  // the size the player chose before (both sides above zero) where that
  // still fits the screen, else at the size that fits best.
  static PixelRect OpeningPlaceOnScreen(int width, int height, int open_w, int open_h) {
    SDL_Rect usable{0, 0, 0, 0};
    // Drawn offscreen (the render tests), the window has no screen to fit.
    const bool offscreen = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
    if (offscreen || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const bool chosen = open_w >= width / kSmallestWindowPart &&
                        open_h >= height / kSmallestWindowPart &&
                        (usable.w <= 0 || (open_w <= usable.w && open_h <= usable.h));
    if (!chosen) return OpeningPlace(width, height, {usable.x, usable.y, usable.w, usable.h});
    if (usable.w <= 0) return {0, 0, open_w, open_h};
    return {usable.x + (usable.w - open_w) / 2, usable.y + (usable.h - open_h) / 2, open_w, open_h};
  }

  // Alt+Enter (also with the keypad's Enter): the window's own key for
  // fullscreen. Held down, it repeats; only the first press counts.
  static bool IsFullscreenKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER);
  }

  // Keeps the picture's place and the mouse mapping in step with the
  // window's size and its drawable's (larger on a high-DPI screen).
  void FollowSize() {
    DisplayFit now = fit_;
    SDL_GetWindowSize(window_.get(), &now.window_w, &now.window_h);
    SDL_GL_GetDrawableSize(window_.get(), &now.drawable_w, &now.drawable_h);
    if (now.window_w == fit_.window_w && now.window_h == fit_.window_h &&
        now.drawable_w == fit_.drawable_w && now.drawable_h == fit_.drawable_h)
      return;
    fit_ = now;
    redraw_requested_ = true;
    graphics_->FitToDrawable(fit_.drawable_w, fit_.drawable_h);
    input_.SetDisplayFit(fit_);
  }

  // Declared in the order they are made; destroyed in reverse.
  SdlVideo video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  DisplayFit fit_;
  std::optional<GLGraphics> graphics_;
  bool finished_ = false;  // FinishFrame since the last flip
  SdlInput input_;
  bool redraw_requested_ = false;
#ifndef __EMSCRIPTEN__
  bool told_no_fullscreen_ = false;
#endif
  mutable int windowed_w_ = 0, windowed_h_ = 0;  // the size before fullscreen
};

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, int open_w,
                                     int open_h) {
  return std::make_unique<SdlWindow>(title, width, height, open_w, open_h);
}
