#include <GL/gl.h>

#include <algorithm>
#include <numbers>

#include "platform/gl_graphics.h"
#include "render_helpers.h"
#include "test_files.h"

namespace {

// Where a point (px, py) relative to the handle lands when drawn at (x, y)
// with rotation `degrees` and scale (sx, sy).
std::array<double, 2> Place(double x, double y, double px, double py, double degrees, double sx,
                            double sy) {
  const double r = degrees * std::numbers::pi / 180;
  return {x + px * std::cos(r) * sx - py * std::sin(r) * sy,
          y + px * std::sin(r) * sx + py * std::cos(r) * sy};
}

::testing::AssertionResult PixelNearAt(std::array<double, 2> p, Rgb want) {
  return PixelNear(static_cast<int>(std::floor(p[0])), static_cast<int>(std::floor(p[1])), want);
}

// --- Blend modes --------------------------------------------------------

// An image whose left half has texel alpha 255 and right half 128, drawn
// tinted at layer alpha 0.5 (or 1) over the background; and a plain
// rectangle in the same state.
struct BlendCase {
  std::string name;
  friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
  int mode;
  float alpha;
};

class BlendModes : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

// The frame buffer's colour after drawing `src` with effective alpha `a`.
Rgb Blended(int mode, std::array<double, 3> src, double a, Rgb dst) {
  Rgb out;
  for (int i = 0; i < 3; ++i) {
    double v = src[i];
    if (mode == kBlendAlpha) v = src[i] * a + dst[i] * (1 - a);
    if (mode == kBlendLight) v = src[i] * a + dst[i];
    out[i] = static_cast<int>(std::lround(std::min(v, 255.0)));
  }
  return out;
}

TEST_P(BlendModes, FollowTheBlendEquations) {
  const BlendCase& c = GetParam();
  const Rgba texel = {200, 40, 250, 255};
  const ImagePtr img = PaintedImage(16, 8, [&](int x, int) {
    return Rgba{texel[0], texel[1], texel[2], x < 8 ? 255 : 128};
  });
  const std::array<double, 3> tint = {255, 128, 255};
  Graphics& g = gfx();
  g.SetBlend(c.mode);
  g.SetColor(static_cast<float>(tint[0]), static_cast<float>(tint[1]), static_cast<float>(tint[2]));
  g.SetAlpha(c.alpha);
  g.DrawImage(*img, 100, 100, 0);
  g.DrawRect(200, 100, 8, 8);

  // Modulate: texel × colour / 255; alpha: layer alpha × texel alpha.
  std::array<double, 3> src;
  for (int i = 0; i < 3; ++i) src[i] = texel[i] * tint[i] / 255;
  EXPECT_TRUE(PixelNear(103, 104, Blended(c.mode, src, c.alpha, kBackground)));
  EXPECT_TRUE(PixelNear(112, 104, Blended(c.mode, src, c.alpha * 128 / 255.0, kBackground)));
  EXPECT_TRUE(PixelNear(204, 104, Blended(c.mode, tint, c.alpha, kBackground)));
  // Nothing beyond the drawn areas.
  EXPECT_TRUE(PixelNear(116, 104, kBackground));
  EXPECT_TRUE(PixelNear(208, 104, kBackground));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Graphics, BlendModes, ::testing::Values(
    BlendCase{"Solid", kBlendSolid, 0.5f},
    BlendCase{"Alpha", kBlendAlpha, 0.5f},
    BlendCase{"AlphaOpaque", kBlendAlpha, 1},
    BlendCase{"Light", kBlendLight, 0.5f},
    BlendCase{"LightSaturates", kBlendLight, 1}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// --- Placement: handle, rotation, scale ------------------------------------

// A 16 × 16 image in four coloured quadrants, mid-handled.
ImagePtr QuadrantImage() {
  ImagePtr img = PaintedImage(16, 16, [](int x, int y) {
    if (y < 8) return x < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    return x < 8 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
  });
  img->MidHandle();
  return img;
}

struct PlacementCase {
  std::string name;
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
  float rotation, sx, sy;
};

class Placement : public RenderTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, ImageLandsWhereThePlacementFormulaSays) {
  const PlacementCase& c = GetParam();
  const ImagePtr img = QuadrantImage();
  gfx().SetRotation(c.rotation);
  gfx().SetScale(c.sx, c.sy);
  gfx().DrawImage(*img, 500, 400, 0);

  auto at = [&](double px, double py) { return Place(500, 400, px, py, c.rotation, c.sx, c.sy); };
  EXPECT_TRUE(PixelNearAt(at(-4, -4), {255, 0, 0}));
  EXPECT_TRUE(PixelNearAt(at(4, -4), {0, 255, 0}));
  EXPECT_TRUE(PixelNearAt(at(-4, 4), {0, 0, 255}));
  EXPECT_TRUE(PixelNearAt(at(4, 4), {255, 255, 255}));
  for (auto [px, py] : {std::pair{-12, 0}, {12, 0}, {0, -12}, {0, 12}})
    EXPECT_TRUE(PixelNearAt(at(px, py), kBackground)) << px << ", " << py;
}

TEST_P(Placement, RectangleLandsWhereThePlacementFormulaSays) {
  const PlacementCase& c = GetParam();
  gfx().SetRotation(c.rotation);
  gfx().SetScale(c.sx, c.sy);
  gfx().SetColor(250, 200, 0);
  // The corner (x, y) is the handle.
  gfx().DrawRect(500, 400, 20, 10);

  auto at = [&](double px, double py) { return Place(500, 400, px, py, c.rotation, c.sx, c.sy); };
  for (auto [px, py] : {std::pair{2.5, 2.5}, {17.5, 2.5}, {2.5, 7.5}, {17.5, 7.5}})
    EXPECT_TRUE(PixelNearAt(at(px, py), {250, 200, 0})) << px << ", " << py;
  for (auto [px, py] : {std::pair{-4.0, 5.0}, {24.0, 5.0}, {10.0, -4.0}, {10.0, 14.0}})
    EXPECT_TRUE(PixelNearAt(at(px, py), kBackground)) << px << ", " << py;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Graphics, Placement, ::testing::Values(
    PlacementCase{"Plain", 0, 1, 1},
    PlacementCase{"Quarter", 90, 2, 3},
    PlacementCase{"Oblique", 30, 2, 2},
    PlacementCase{"BackwardsUneven", -135, 3, 1.5f},
    PlacementCase{"Mirrored", 0, -2, 2}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(RenderTest, RectangleWithNegativeHeightGrowsUpwards) {
  // A slot's gauge: from (x, y + 64) with height fill − 64; slot at y 500, fill 16.
  gfx().SetColor(0, 85, 128);
  gfx().DrawRect(300, 500 + 64, 64, 16 - 64);
  EXPECT_TRUE(PixelNear(330, 516, {0, 85, 128}));
  EXPECT_TRUE(PixelNear(330, 563, {0, 85, 128}));
  EXPECT_TRUE(PixelNear(330, 515, kBackground));
  EXPECT_TRUE(PixelNear(330, 564, kBackground));
}

// --- Images from files -------------------------------------------------------

struct KeyCase {
  std::string name;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
  std::uint32_t format;
  Rgb left_half;  // where the file has pure black
};

class BlackKey : public RenderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BlackKey, BlackIsTransparentOnlyInImagesWithoutAlpha) {
  const KeyCase& c = GetParam();
  TempDir dir;
  const int channels = PNG_IMAGE_SAMPLE_CHANNELS(c.format);
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::array<std::uint8_t, 4> colour =
          x < 4 ? std::array<std::uint8_t, 4>{0, 0, 0, 255}
                : std::array<std::uint8_t, 4>{10, 200, 30, 255};
      px.insert(px.end(), colour.begin(), colour.begin() + channels);
    }
  }
  testpng::Write(dir / "key.png", 8, 8, c.format, px);
  const ImagePtr img = Image::Load(dir / "key.png");
  gfx().DrawImage(*img, 200, 200, 0);
  EXPECT_TRUE(PixelNear(201, 204, c.left_half));
  EXPECT_TRUE(PixelNear(206, 204, {10, 200, 30}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Graphics, BlackKey, ::testing::Values(
    KeyCase{"Rgb", PNG_FORMAT_RGB, kBackground},
    KeyCase{"Rgba", PNG_FORMAT_RGBA, {0, 0, 0}}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// --- Sub-image rectangles -----------------------------------------------------

// A strip of two 16 × 16 cells, each in 4 × 4 blocks of distinct colours.
Rgb BlockColour(int frame, int u, int v) { return {u / 4 * 60, v / 4 * 60, 100 + frame * 100}; }

ImagePtr BlockStrip() {
  return PaintedImage(
      32, 16,
      [](int x, int y) {
        const Rgb c = BlockColour(x / 16, x % 16, y);
        return Rgba{c[0], c[1], c[2], 255};
      },
      16, 16, 2);
}

struct RectCase {
  std::string name;
  friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }
  float x, y, w, h, sx, sy, sw, sh, hx, hy;
  int frame;
};

class SubImage : public RenderTest, public ::testing::WithParamInterface<RectCase> {};

// Source pixel (sx + hx, sy + hy) of the cell lands on (x, y), and the
// source rectangle is stretched to w × h.
TEST_P(SubImage, ShowsTheSourceRectangleStretched) {
  const RectCase& c = GetParam();
  const ImagePtr img = BlockStrip();
  gfx().DrawImageRect(*img, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh, c.hx, c.hy, c.frame);

  const double kx = c.w / c.sw, ky = c.h / c.sh;
  auto dest = [&](double u, double v) {
    return std::array<double, 2>{c.x + (u - c.sx - c.hx) * kx, c.y + (v - c.sy - c.hy) * ky};
  };
  // Every block centre inside the source rectangle shows its block.
  for (int u = 2; u < 16; u += 4) {
    for (int v = 2; v < 16; v += 4) {
      if (u < c.sx || u >= c.sx + c.sw || v < c.sy || v >= c.sy + c.sh) continue;
      EXPECT_TRUE(PixelNearAt(dest(u + 0.5, v + 0.5), BlockColour(c.frame, u, v)))
          << "block at " << u << ", " << v;
    }
  }
  // Nothing outside the destination rectangle.
  const auto top_left = dest(c.sx, c.sy), bottom_right = dest(c.sx + c.sw, c.sy + c.sh);
  const double mid_x = (top_left[0] + bottom_right[0]) / 2,
               mid_y = (top_left[1] + bottom_right[1]) / 2;
  EXPECT_TRUE(PixelNearAt({top_left[0] - 1.5, mid_y}, kBackground));
  EXPECT_TRUE(PixelNearAt({bottom_right[0] + 0.5, mid_y}, kBackground));
  EXPECT_TRUE(PixelNearAt({mid_x, top_left[1] - 1.5}, kBackground));
  EXPECT_TRUE(PixelNearAt({mid_x, bottom_right[1] + 0.5}, kBackground));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Graphics, SubImage, ::testing::Values(
    // The bar's pieces: source columns at the same offset as the destination.
    RectCase{"UnstretchedLikeABar", 300, 300, 8, 16, 4, 0, 8, 16, 0, 0, 1},
    RectCase{"Stretched", 300, 300, 24, 8, 4, 8, 8, 4, 0, 0, 1},
    RectCase{"StretchedWithHandle", 300, 300, 24, 8, 4, 8, 8, 4, 4, 2, 0}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// --- Triangle arrays ------------------------------------------------------

bool GlTexturing() { return glIsEnabled(GL_TEXTURE_2D) == GL_TRUE; }

// Two triangles over (x, y, w, h) with texture coordinates 0..1, the way
// the lighting passes draw.
void TriangleQuad(const Image* texture, int blend, float x, float y, float w, float h,
                  float alpha = 1) {
  std::vector<TexturedVertex> v;
  const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  for (const auto& c : corners)
    v.push_back({x + c[0] * w, y + c[1] * h, c[0], c[1], 1, 1, 1, alpha});
  gfx().DrawTriangles(v, texture, blend);
}

TEST_F(RenderTest, TrianglesSampleTheWholePaddedTexture) {
  // A 3 × 3 image sits in the top-left of a 4 × 4 texture.
  const ImagePtr img = FilledImage(3, 3, {255, 0, 0, 255});
  gfx().DrawRect(0, 0, 1, 1);  // untextured before: the call switches texturing on
  TriangleQuad(img.get(), kBlendAlpha, 100, 100, 40, 40);
  EXPECT_TRUE(PixelNear(110, 110, {255, 0, 0}));
  EXPECT_TRUE(PixelNear(137, 137, kBackground));  // the padding is transparent
}

TEST_F(RenderTest, UntexturedTrianglesTakeTheirVertexColour) {
  const ImagePtr img = FilledImage(4, 4, {0, 255, 0, 255});
  gfx().DrawImage(*img, 200, 260, 0);  // a texture bound before
  std::vector<TexturedVertex> v;
  const float corners[3][2] = {{0, 0}, {40, 0}, {0, 40}};
  for (const auto& c : corners) v.push_back({200 + c[0], 200 + c[1], 0.5f, 0.5f, 1, 0, 1, 1});
  gfx().DrawTriangles(v, nullptr, kBlendSolid);
  EXPECT_TRUE(PixelNear(205, 205, {255, 0, 255}));
}

// The call's blend mode counts, not the layer's, and the layer's stays.
TEST_F(RenderTest, TrianglesUseTheGivenBlendMode) {
  Graphics& g = gfx();
  const ImagePtr img = FilledImage(4, 4, {100, 50, 20, 255});
  g.SetBlend(kBlendSolid);
  std::vector<TexturedVertex> v;
  const float corners[3][2] = {{0, 0}, {40, 0}, {0, 40}};
  for (const auto& c : corners) v.push_back({300 + c[0], 300 + c[1], 0.25f, 0.25f, 1, 1, 1, 0.5f});
  g.DrawTriangles(v, img.get(), kBlendLight);
  EXPECT_TRUE(PixelNear(305, 305, {40 + 50, 80 + 25, 120 + 10}));
  EXPECT_EQ(g.Blend(), kBlendSolid);
}

TEST_F(RenderTest, ImagesDrawTexturedAfterUntexturedTriangles) {
  Graphics& g = gfx();
  const ImagePtr red = FilledImage(4, 4, {255, 0, 0, 255});
  TriangleQuad(nullptr, kBlendAlpha, 0, 0, 2, 2);
  EXPECT_FALSE(GlTexturing());
  g.SetBlend(kBlendSolid);
  g.DrawImage(*red, 10, 10, 0);
  g.Flush();  // images wait in the layer's batch until then
  EXPECT_TRUE(GlTexturing());
  EXPECT_TRUE(PixelNear(11, 11, {255, 0, 0}));
}

TEST_F(RenderTest, ImagesRebindAfterTrianglesAndRectangles) {
  Graphics& g = gfx();
  const ImagePtr red = FilledImage(4, 4, {255, 0, 0, 255});
  const ImagePtr blue = FilledImage(4, 4, {0, 0, 255, 255});
  g.DrawImage(*red, 10, 10, 0);
  TriangleQuad(blue.get(), kBlendAlpha, 100, 10, 2, 2);  // binds the other texture
  g.SetBlend(kBlendAlpha);
  g.DrawImage(*red, 20, 10, 0);
  g.DrawRect(30, 10, 4, 4);       // texturing off
  g.DrawImage(*blue, 40, 10, 0);  // on again
  EXPECT_TRUE(PixelNear(11, 11, {255, 0, 0}));
  EXPECT_TRUE(PixelNear(21, 11, {255, 0, 0}));
  EXPECT_TRUE(PixelNear(31, 11, {255, 255, 255}));
  EXPECT_TRUE(PixelNear(41, 11, {0, 0, 255}));
}

}  // namespace

// --- The kept picture ----------------------------------------------------------

TEST_F(RenderTest, KeptPictureComesBackPixelForPixelUnderItsName) {
  Graphics& g = gfx();
  const ImagePtr img = PaintedImage(64, 48, [](int x, int y) {
    return Rgba{x * 4, y * 5, (x * y) % 256, 255};
  });
  g.SetBlend(kBlendSolid);
  g.DrawImage(*img, 100.3f, 200.6f, 0);  // between pixels: filtered colours
  const std::vector<std::uint8_t> want = ReadScreen();
  g.KeepWindow(41);

  ClearScreen(0, 0, 0);
  EXPECT_FALSE(g.DrawKept(42));
  EXPECT_TRUE(PixelNear(120, 220, {0, 0, 0}));
  g.SetBlend(kBlendAlpha);
  EXPECT_TRUE(g.DrawKept(41));
  EXPECT_TRUE(ReadScreen() == want);
  // Images afterwards still draw with the layer's own state.
  g.DrawImage(*img, 0, 0, 0);
  EXPECT_TRUE(PixelNear(10, 10, {40, 50, 100}));
}

// --- The clip -------------------------------------------------------------------

// Rectangles, images and triangles alike stay inside the clip; lifted, it
// lets everything through again.
TEST_F(RenderTest, ClipKeepsAllDrawingInsideItsRectangle) {
  Graphics& g = gfx();
  const ImagePtr white = FilledImage(64, 64, {255, 255, 255, 255});
  g.SetBlend(kBlendSolid);
  g.SetClip(PixelRect{100, 50, 200, 100});
  g.SetColor(255, 0, 0);
  g.DrawRect(0, 0, 1024, 768);
  g.SetColor(0, 255, 0);
  g.DrawImage(*white, 280, 130, 0);
  TriangleQuad(nullptr, kBlendSolid, 90, 40, 20, 20);
  EXPECT_EQ(g.Clip(), (PixelRect{100, 50, 200, 100}));
  g.SetClip(std::nullopt);
  g.SetColor(0, 0, 255);
  g.DrawRect(400, 400, 10, 10);

  EXPECT_TRUE(PixelNear(150, 60, {255, 0, 0}));
  EXPECT_TRUE(PixelNear(299, 149, {0, 255, 0}));     // the image's part inside
  EXPECT_TRUE(PixelNear(100, 50, {255, 255, 255}));  // the triangles' part inside
  for (const auto& [x, y] :
       {std::pair{99, 60}, {300, 60}, {150, 49}, {150, 150}, {95, 45}, {320, 160}}) {
    EXPECT_TRUE(PixelNear(x, y, kBackground)) << x << ", " << y;
  }
  EXPECT_TRUE(PixelNear(405, 405, {0, 0, 255}));
}

// A picture kept under a clip holds only that part of the window: it comes
// back under that clip or one inside it, and not where it holds nothing.
TEST_F(RenderTest, PictureKeptUnderAClipComesBackOnlyUnderAClipInsideIt) {
  Graphics& g = gfx();
  g.SetBlend(kBlendSolid);
  g.SetColor(200, 100, 50);
  g.DrawRect(0, 0, 1024, 768);
  const PixelRect play{0, 0, 1024, 640};
  g.SetClip(play);
  g.KeepWindow(7);

  g.SetClip(std::nullopt);
  ClearScreen(0, 0, 0);
  EXPECT_FALSE(g.DrawKept(7));  // the rows under the clip were not kept
  for (const PixelRect clip : {play, PixelRect{10, 20, 300, 200}}) {
    ClearScreen(0, 0, 0);
    g.SetClip(clip);
    EXPECT_TRUE(g.DrawKept(7));
    g.SetClip(std::nullopt);
    EXPECT_TRUE(PixelNear(clip.x, clip.y, {200, 100, 50}));
    EXPECT_TRUE(PixelNear(clip.x + clip.w - 1, clip.y + clip.h - 1, {200, 100, 50}));
    EXPECT_TRUE(PixelNear(clip.x + clip.w / 2, clip.y + clip.h, {0, 0, 0}));
  }
  g.SetClip(PixelRect{0, 600, 1024, 100});
  EXPECT_FALSE(g.DrawKept(7));  // reaches below the kept part
  g.SetClip(std::nullopt);
}

// --- The quick quads -------------------------------------------------------------

// Textures are repeated only where that samples what clamping samples: a
// texture whose opposite edges differ stays clamped (repeated, its left edge
// would take in the right edge's colour), and so does one whose edges match
// where a source rectangle reaches beyond it (repeated, the texels beyond
// would be the far side's). Stretched, shifted between pixels and blended
// both ways, each image shows the same with the quick quads as without.
TEST_F(RenderTest, QuickQuadsShowWhatPlainQuadsShow) {
  const ImagePtr edges_differ = PaintedImage(8, 8, [](int x, int y) {
    return Rgba{x == 0 ? 255 : 20 * x, y == 7 ? 255 : 0, x == 7 ? 255 : 0, 60 + 20 * y};
  });
  const ImagePtr edges_clear = PaintedImage(8, 8, [](int x, int y) {
    const bool edge = x == 0 || y == 0 || x == 7 || y == 7;
    return edge ? Rgba{0, 0, 0, 0} : Rgba{200, 30 * x, 30 * y, 40 * x};
  });
  GLGraphics& layer = dynamic_cast<GLGraphics&>(gfx());
  auto draw = [&](bool quick) {
    GLGraphics::Shortcuts shortcuts;
    shortcuts.quick_quads = quick;
    layer.UseShortcuts(shortcuts);
    ClearScreen(kBackground[0], kBackground[1], kBackground[2]);
    Graphics& g = gfx();
    float x = 20.3f;
    for (const Image* image : {edges_differ.get(), edges_clear.get()}) {
      for (const int blend : {kBlendAlpha, kBlendLight}) {
        g.SetBlend(blend);
        g.SetColor(255, 220, 180);
        g.SetAlpha(0.8f);
        g.SetScale(9.5f, 7.25f);
        g.DrawImage(*image, x, 30.6f, 0);
        x += 100;
      }
    }
    g.SetScale(1, 1);
    g.DrawImageRect(*edges_clear, 520.5f, 30.5f, 120, 120, -4, -4, 16, 16, 0, 0, 0);
    g.SetAlpha(1);
    g.SetColor(255, 255, 255);
    return ReadScreen();
  };
  const auto plain = draw(false);
  const auto quick = draw(true);
  layer.UseShortcuts({});
  EXPECT_TRUE(plain == quick);
}
