// The lighting passes and the rim lights on a real OpenGL context, probed
// against values worked out from the blend equations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "clean_world.h"
#include "core/world.h"
#include "light/light_obstacle.h"
#include "light/light_source.h"
#include "platform/graphics.h"
#include "render_fixture.h"
#include "scoped_graphics.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr int kTolerance = 2;  // per channel, for rounding in the frame buffer
constexpr int kDest = 100;     // grey the screen is cleared to

using Rgb = std::array<double, 3>;

// A 1024 × 768 light map, like the game's: opaque white, except for an
// optional transparent square.
std::shared_ptr<Image> LightMap(int hole_x = -1, int hole_y = -1, int hole_size = 0) {
  std::vector<std::uint8_t> px(1024 * 768 * 4, 255);
  for (int y = hole_y; y < hole_y + hole_size; ++y) {
    for (int x = hole_x; x < hole_x + hole_size; ++x) px[(y * 1024 + x) * 4 + 3] = 0;
  }
  return Image::FromPixels(1024, 768, std::move(px));
}

void ExpectPixel(int x, int y, const Rgb& want) {
  const auto got = ReadPixel(x, y);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i], want[i], kTolerance) << "channel " << i << " at (" << x << ", " << y << ")";
  }
}

class LightRender : public CleanWorld {
protected:
  void SetUp() override {
    Graphics& g = gfx();
    g.SetRotation(0);
    g.SetScale(1, 1);
    ClearScreen(kDest, kDest, kDest);
  }

  static TLightSource& Light(float x, float y, float radius, const Color& color) {
    TLightSource& light = TLightSource::New()->Init(radius, color);
    light.x = x;
    light.y = y;
    light.UpdateGeometry();
    return light;
  }

  ScopedGraphics layer{TestWindow().graphics()};
};

// Each pass of a light, one after the other, over an opaque white light map,
// where a piece's alpha factor is `f` (1 at the centre, 0 at its outer edge)
// and the light's colour `c` (0..1).
struct PassSums {
  Rgb shadow, light, hilight;
};
PassSums AfterEachPass(double f, const Rgb& c) {
  const double grey = 96.0 / 255 * 0.5;
  PassSums s;
  for (int i = 0; i < 3; ++i) {
    s.shadow[i] = kDest * (1 - 0.4 * f);
    s.light[i] = s.shadow[i] + 255 * f * (0.8 * grey + 0.5 * c[i]);
    s.hilight[i] = s.light[i] + 255 * f * 0.1 * 0.2 * c[i];
  }
  return s;
}

// The alpha factor of a pixel centre inside the piece [15 k, 15 k + 15] of an
// unobstructed light: it falls linearly from the centre to the straight edge
// joining the piece's outer vertices.
double Factor(double dx, double dy, double radius, int k) {
  const double bisector = (15.0 * k + 7.5) * kDeg;
  const double along = dx * std::cos(bisector) + dy * std::sin(bisector);
  return 1 - along / (radius * std::cos(7.5 * kDeg));
}

TEST_F(LightRender, EachPassAddsItsShareFadingFromTheCentreToTheEdge) {
  SetLightMap(LightMap());
  // Off the pixel grid, so no probed pixel centre lies on a piece's edge.
  TLightSource& light = Light(500.2f, 300.4f, 150, Color{0, 255, 255});
  const Rgb cyan{0, 1, 1};

  struct Probe {
    std::string name;
    int x, y;
    PassSums want;
  };
  const Rgb untouched{kDest, kDest, kDest};
  const Probe probes[] = {
      {"centre", 500, 300, AfterEachPass(Factor(0.3, 0.1, 150, 1), cyan)},
      {"half way out", 575, 310, AfterEachPass(Factor(75.3, 10.1, 150, 0), cyan)},
      {"up and left", 420, 240, AfterEachPass(Factor(-79.7, -59.9, 150, 14), cyan)},
      {"out of reach", 660, 300, {untouched, untouched, untouched}},
  };

  light.DrawShadow();
  for (const Probe& p : probes) {
    SCOPED_TRACE("shadow pass, " + p.name);
    ExpectPixel(p.x, p.y, p.want.shadow);
  }
  light.DrawLight();
  for (const Probe& p : probes) {
    SCOPED_TRACE("light pass, " + p.name);
    ExpectPixel(p.x, p.y, p.want.light);
  }
  light.DrawHilight();
  for (const Probe& p : probes) {
    SCOPED_TRACE("highlight pass, " + p.name);
    ExpectPixel(p.x, p.y, p.want.hilight);
  }
}

TEST_F(LightRender, TransparentLightMapPixelsGetOnlyTheHighlight) {
  SetLightMap(LightMap(492, 292, 16));
  Light(500.2f, 300.4f, 150, Color{255, 128, 0});
  TLightSource::DrawAll();

  const double f = Factor(0.3, 0.1, 150, 1);
  ExpectPixel(500, 300, {kDest + 255 * f * 0.02, kDest + 128 * f * 0.02, kDest});
}

// Behind an obstacle the light's pieces end at the tangent points: that area
// keeps the destination, while beside the obstacle the light still falls.
TEST_F(LightRender, NothingIsDrawnInAnObstaclesShadow) {
  SetLightMap(LightMap());
  TLightObstacle::New()->Init(380, 300, 16, nullptr, 0);
  Light(300.2f, 300.4f, 150, Color{255, 255, 255});
  TLightSource::DrawAll();

  ExpectPixel(420, 300, {kDest, kDest, kDest});
  ExpectPixel(440, 310, {kDest, kDest, kDest});
  const Rgb lit = AfterEachPass(Factor(-39.7, 50.1, 150, 8), {1, 1, 1}).hilight;
  ExpectPixel(260, 350, lit);
}

// The highlight pass draws untextured; the next image is still drawn with its
// texture, not as a flat colour.
TEST_F(LightRender, ImagesAreTexturedAfterDrawAll) {
  SetLightMap(LightMap());
  Light(500.2f, 300.4f, 150, Color{255, 255, 255});
  TLightSource::DrawAll();

  // The next image is drawn with its texture, not as a flat colour.
  std::vector<std::uint8_t> px(16 * 8 * 4, 255);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) px[(y * 16 + x) * 4 + 1] = px[(y * 16 + x) * 4 + 2] = 0;
    for (int x = 8; x < 16; ++x) px[(y * 16 + x) * 4 + 0] = px[(y * 16 + x) * 4 + 1] = 0;
  }
  const auto two_colours = Image::FromPixels(16, 8, std::move(px));
  Graphics& g = gfx();
  g.SetBlend(kBlendSolid);
  g.SetColor(255, 255, 255);
  g.SetAlpha(1);
  g.SetScale(8, 8);
  g.DrawImage(*two_colours, 700, 500, 0);
  g.SetScale(1, 1);
  ExpectPixel(720, 530, {255, 0, 0});
  ExpectPixel(780, 530, {0, 0, 255});
}

// The cursor light 15 px to the right of a figure: its rim light is drawn
// unrotated, in the light's cyan at alpha 0.5, added to the destination. The
// overlay's lit rim is its right half, so a turned overlay would show on the
// left.
TEST_F(LightRender, RimLightFacesTheCursorLight) {
  std::vector<std::uint8_t> px(64 * 64 * 4, 255);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 32; ++x) px[(y * 64 + x) * 4 + 3] = 0;
  }
  auto overlay = Image::FromPixels(64, 64, std::move(px));
  overlay->MidHandle();
  TLightObstacle::New()->Init(200, 200, 8, overlay, 0);
  Light(215, 200, 30, Color{0, 255, 255});
  TLightObstacle::DrawAll();

  ExpectPixel(215, 190, {kDest, kDest + 127.5, kDest + 127.5});
  ExpectPixel(185, 190, {kDest, kDest, kDest});
  EXPECT_EQ(gfx().Rotation(), 0);
}

}  // namespace
