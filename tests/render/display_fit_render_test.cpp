// The drawing layer places the fixed-size picture in a drawable of another
// shape: scaled and centred by the viewport, bars painted black, the
// picture itself left as drawn.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/gl_graphics.h"
#include "render_fixture.h"

namespace {

// RGB of the real back buffer (1024 × 768, rows counted from the top),
// whatever the layer's viewport.
std::array<int, 3> BufferPixel(int x, int y) {
  glFinish();
  unsigned char rgba[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, 767 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

TEST(DisplayFitRender, WideDrawableGetsThePictureCentredBetweenBlackBars) {
  auto& g = dynamic_cast<GLGraphics&>(TestWindow().graphics());
  ClearScreen(255, 0, 0);
  // A drawable of 1024 × 384 (the lower half of the real buffer, as OpenGL
  // counts from the bottom): the picture shrinks to 512 × 384 at x 256.
  g.FitToDrawable(1024, 384);
  g.SetBlend(kBlendSolid);
  g.SetAlpha(1.0f);
  g.SetRotation(0);
  g.SetScale(1, 1);
  g.SetColor(255, 255, 255);
  g.DrawRect(0, 0, 1024, 768);
  g.SetColor(0, 0, 255);
  g.DrawRect(0, 0, 2, 2);       // the picture's top-left corner
  g.DrawRect(1022, 766, 2, 2);  // and its bottom-right one
  g.ClearBars();
  const std::array<int, 3> white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};
  EXPECT_EQ(BufferPixel(256, 384), blue);
  EXPECT_EQ(BufferPixel(767, 767), blue);
  EXPECT_EQ(BufferPixel(500, 600), white);
  EXPECT_EQ(BufferPixel(258, 600), white);
  EXPECT_EQ(BufferPixel(255, 600), black) << "left bar";
  EXPECT_EQ(BufferPixel(0, 384), black);
  EXPECT_EQ(BufferPixel(768, 600), black) << "right bar";
  EXPECT_EQ(BufferPixel(1023, 767), black);
  EXPECT_EQ(BufferPixel(500, 100), red) << "outside the drawable";

  g.FitToDrawable(1024, 768);
}

TEST(DisplayFitRender, ExactSizeHasNoBarsToClear) {
  auto& g = dynamic_cast<GLGraphics&>(TestWindow().graphics());
  ClearScreen(0, 255, 0);
  g.ClearBars();
  EXPECT_EQ(BufferPixel(0, 0), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(BufferPixel(1023, 767), (std::array<int, 3>{0, 255, 0}));
}

}  // namespace
