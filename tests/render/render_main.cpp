// The render tests' own main: one window on SDL's offscreen driver for the
// whole run. Each test installs its drawing layer (ScopedGraphics).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/graphics.h"
#include "render_fixture.h"

namespace {
std::unique_ptr<Window> test_window;
}

Window& TestWindow() { return *test_window; }

std::array<int, 4> ReadPixel(int x, int y) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int height = viewport[3];
  TestWindow().graphics().Flush();
  glFinish();
  unsigned char rgba[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // OpenGL counts rows from the bottom.
  glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

namespace {

double Linear(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

RegionMean MeanAround(int cx, int cy, int reach, const PixelFilter& keep) {
  RegionMean m;
  int n = 0;
  for (int y = cy - reach; y <= cy + reach; ++y) {
    for (int x = cx - reach; x <= cx + reach; ++x) {
      if (!keep(x - cx, y - cy)) continue;
      const auto p = ReadPixel(x, y);
      for (int c = 0; c < 3; ++c) m.rgb[c] += p[c];
      m.linear += 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
      ++n;
    }
  }
  EXPECT_GT(n, 0);
  for (double& c : m.rgb) c /= n;
  m.linear /= n;
  return m;
}

std::vector<std::uint8_t> ReadScreen() {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  TestWindow().graphics().Flush();
  glFinish();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(viewport[2]) * viewport[3] * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE,
               rgb.data());
  return rgb;
}

void ClearScreen(int r, int g, int b) {
  TestWindow().graphics().Flush();  // nothing drawn before lands after the clear
  glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // No window has the keyboard focus on the offscreen driver, and SDL drops
  // the pads' events while the game is not in front unless told otherwise.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
  try {
    test_window = Window::Open("Vendral render tests", 1024, 768);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render tests: %s\n", e.what());
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  test_window.reset();
  return result;
}
