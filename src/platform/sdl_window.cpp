#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/display_fit.h"
#include "platform/gl_graphics.h"
#include "platform/sdl_input.h"
#include "platform/window.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/page.h"
#endif

namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// libwayland finds its socket in the runtime folder unless WAYLAND_DISPLAY
// names it with a full path.
bool WaylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return std::getenv("XDG_RUNTIME_DIR") || (display && display[0] == '/');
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

// SDL's video subsystem for the window's life.
struct SdlVideo {
  SdlVideo() {
    KeepToVisibleDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (!HasDisplay())
        throw std::runtime_error(std::string(SDL_GetError()) +
                                 " (neither DISPLAY nor WAYLAND_DISPLAY is set)");
      Fail("cannot start SDL video");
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

class SdlWindow : public Window {
public:
  SdlWindow(const std::string& title, int width, int height, int open_w, int open_h) {
#ifdef __EMSCRIPTEN__
    // WebGL 1 is an ES 2.0 context; emscripten's GL emulation gives the
    // immediate mode of the lighting passes on top of it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    // A compatibility context: the lighting passes draw in immediate mode.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

#ifdef __EMSCRIPTEN__
    // The canvas is the picture's size; the page scales it to the window.
    (void)open_w, (void)open_h;
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN));
#else
    const int scale = OpeningScaleOnScreen(width, height);
    const bool chosen = open_w >= width / 4 && open_h >= height / 4;
    window_.reset(SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        chosen ? open_w : width * scale, chosen ? open_h : height * scale,
        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
#endif
    if (!window_) Fail("cannot open the window");
    // Below a quarter of the picture's size nothing is readable any more.
    SDL_SetWindowMinimumSize(window_.get(), width / 4, height / 4);
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) Fail("cannot create the OpenGL context");
    if (SDL_GL_MakeCurrent(window_.get(), context_.get()) != 0)
      Fail("cannot use the OpenGL context");
    // Frames are paced by the game's timer, not by the vertical blank.
    SDL_GL_SetSwapInterval(0);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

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
      } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        redraw_requested_ = true;
      } else if (IsFullscreenToggle(event)) {
        SetFullscreen(!Fullscreen());
      }
      input_.HandleEvent(event);
    }
  }

  void Flip() override {
    graphics_->ClearBars();
    SDL_GL_SwapWindow(window_.get());
  }

#ifdef __EMSCRIPTEN__
  // The page shows the canvas fullscreen, scaled as in the page.
  void SetFullscreen(bool on) override { SetPageFullscreen(on); }
  bool Fullscreen() const override { return PageFullscreen(); }
#else
  void SetFullscreen(bool on) override {
    if (on == Fullscreen()) return;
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
  // The largest whole multiple of the picture that fits the screen the
  // window opens on (the first one); 1 when that cannot be told.
  static int OpeningScaleOnScreen(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return OpeningScale(width, height, usable.w, usable.h);
  }

  // Alt+Enter switches between the window and borderless fullscreen on the
  // screen the window is on.
  static bool IsFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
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
  SdlInput input_;
  bool redraw_requested_ = false;
  mutable int windowed_w_ = 0, windowed_h_ = 0;  // the size before fullscreen
};

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     int open_w, int open_h) {
  return std::make_unique<SdlWindow>(title, width, height, open_w, open_h);
}
