#include <gtest/gtest.h>

#include <cstdlib>

#include "core/world.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "render_fixture.h"
#include "shell/assets.h"
#include "shell/game.h"

namespace {

class ShellRender : public ::testing::Test {
protected:
  void SetUp() override {
    ResetWorld();
    SeedRnd(7);
    StartUp(VENDRAL_GFX_DIR);
  }
  void TearDown() override { ResetWorld(); }

  void Frame(int mx, int my) {
    FrameInput in;
    in.time = 1000;
    in.mouse_x = mx;
    in.mouse_y = my;
    RunFrame(in, 1);
  }

  // Counts pixels of the given colour (±3) inside a rectangle.
  int CountColour(int x0, int y0, int w, int h, int r, int g, int b) {
    int n = 0;
    for (int y = y0; y < y0 + h; y += 2) {
      for (int x = x0; x < x0 + w; x += 2) {
        auto p = ReadPixel(x, y);
        if (std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3) ++n;
      }
    }
    return n;
  }
};

TEST_F(ShellRender, MenuButtonsAtTheirRectanglesWithYellowAndWhiteText) {
  // The mouse rests on "Steuerung" (centre 512, 224).
  Frame(700, 250);
  const int centres[4] = {128, 224, 416, 512};
  // An opaque pixel of the button image near its left end, away from text.
  const Image& button = *img_button;
  int bx = 8, by = 32;
  const auto& px = button.Pixels();
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * button.Width() + x) * 4]; };
  ASSERT_EQ(at(bx, by)[3], 255) << "the probe pixel of Button.png should be opaque";
  for (int cy : centres) {
    SCOPED_TRACE(cy);
    auto p = ReadPixel(512 - 256 + bx, cy - 32 + by);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], at(bx, by)[c], 2);
  }
  // Yellow text on the buttons the mouse is not over, white on the other.
  EXPECT_GT(CountColour(256, 128 - 32, 512, 64, 255, 255, 0), 10);
  EXPECT_EQ(CountColour(256, 224 - 32, 512, 64, 255, 255, 0), 0);
  EXPECT_GT(CountColour(256, 224 - 32, 512, 64, 255, 255, 255), 10);
}

TEST_F(ShellRender, CursorIsCyanWithItsTipOnTheMouse) {
  Frame(300, 300);
  const Image& cursor = *img_cursor;
  const auto* tip = &cursor.Pixels()[(1 * cursor.Width() + 1) * 4];
  ASSERT_EQ(tip[3], 255) << "the cursor's tip pixel (1, 1) should be opaque";
  auto p = ReadPixel(300, 300);
  EXPECT_NEAR(p[0], 0, 2);
  EXPECT_NEAR(p[1], tip[1], 2);
  EXPECT_NEAR(p[2], tip[2], 2);
}

}  // namespace
