#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "clean_world.h"
#include "core/reset.h"
#include "core/world.h"
#include "light/light_obstacle.h"
#include "light/light_source.h"
#include "light_geometry_reference.h"
#include "object_list_inspection.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// What a piece should look like: its angular span, its length and its outer
// alpha factor (the same at both outer vertices).
struct Span {
  double a0, a1, len, alpha;
};

std::vector<Span> WholeSectors(double radius, int first, int end) {
  std::vector<Span> out;
  for (int i = first; i < end; ++i) out.push_back({15.0 * i, 15.0 * i + 15, radius, 0});
  return out;
}

std::vector<Span> Join(std::vector<std::vector<Span>> parts) {
  std::vector<Span> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Checks every piece against what it should be, in order: both outer
// vertices in window positions and relative to the centre, and the alpha
// factors.
void ExpectPieces(const TLightSource& light, const std::vector<Span>& want) {
  ASSERT_EQ(light.geometry.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    const TLightGeometry& p = light.geometry[i];
    const Span& w = want[i];
    EXPECT_EQ(p.xc, light.x);
    EXPECT_EQ(p.yc, light.y);
    EXPECT_NEAR(p.dx0, w.len * std::cos(w.a0 * kDeg), 1e-3);
    EXPECT_NEAR(p.dy0, w.len * std::sin(w.a0 * kDeg), 1e-3);
    EXPECT_NEAR(p.dx1, w.len * std::cos(w.a1 * kDeg), 1e-3);
    EXPECT_NEAR(p.dy1, w.len * std::sin(w.a1 * kDeg), 1e-3);
    EXPECT_NEAR(p.x0, light.x + w.len * std::cos(w.a0 * kDeg), 1e-3);
    EXPECT_NEAR(p.y0, light.y + w.len * std::sin(w.a0 * kDeg), 1e-3);
    EXPECT_NEAR(p.x1, light.x + w.len * std::cos(w.a1 * kDeg), 1e-3);
    EXPECT_NEAR(p.y1, light.y + w.len * std::sin(w.a1 * kDeg), 1e-3);
    EXPECT_NEAR(p.alpha0, w.alpha, 1e-5);
    EXPECT_NEAR(p.alpha1, w.alpha, 1e-5);
  }
}

// The light's fan is the plain recursion's, piece by piece and bit by bit.
::testing::AssertionResult SameFanAsReference(const TLightSource& light) {
  std::vector<TLightGeometry> want;
  BuildReferenceGeometry(light, want);
  if (light.geometry.size() != want.size())
    return ::testing::AssertionFailure()
           << light.geometry.size() << " pieces, the plain recursion has " << want.size();
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (std::memcmp(&light.geometry[i], &want[i], sizeof(TLightGeometry)) != 0)
      return ::testing::AssertionFailure() << "piece " << i << " differs";
  }
  return ::testing::AssertionSuccess();
}

class LightGeometry : public CleanWorld {
protected:
  static TLightSource& Light(float x, float y, float radius) {
    TLightSource& light = TLightSource::New()->Init(radius, Color{255, 255, 255});
    light.x = x;
    light.y = y;
    return light;
  }
  static void Obstacle(int x, int y, int r) { TLightObstacle::New()->Init(x, y, r, nullptr, 0); }
};

struct WholeCase {
  std::string name;
  std::vector<std::array<int, 3>> obstacles;  // x, y, r
};

class WholeFan : public LightGeometry, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeFan, LeavesAll24SectorsAtFullLength) {
  TLightSource& light = Light(100, 100, 150);
  for (auto [x, y, r] : GetParam().obstacles) Obstacle(x, y, r);
  TLightSource::UpdateAll();
  ExpectPieces(light, WholeSectors(150, 0, 24));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WholeFan, ::testing::Values(
    WholeCase{"NoObstacle", {}},
    WholeCase{"ObstacleCentreExactlyAtRadius", {{250, 100, 20}}},
    WholeCase{"ObstacleOutOfReach", {{300, 300, 40}}},
    WholeCase{"ObstacleCircleHoldsTheCentre", {{110, 100, 20}}},
    WholeCase{"ObstacleOnTheCentre", {{100, 100, 20}}},
    WholeCase{"PointObstacleOnTheCentre", {{100, 100, 0}}}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(LightGeometry, OneObstacleCutsTheTwoSectorsItStraddles) {
  TLightSource& light = Light(100, 100, 150);
  Obstacle(200, 100, 20);
  light.UpdateGeometry();

  const double h = std::asin(0.2) / kDeg;
  const double l = std::sqrt(100.0 * 100 - 20 * 20);
  const double a = 1 - l / 150;
  ExpectPieces(light, Join({{{0, h, l, a}, {h, 15, 150, 0}},
                            WholeSectors(150, 1, 23),
                            {{345, 360 - h, 150, 0}, {360 - h, 360, l, a}}}));
}

TEST_F(LightGeometry, ObstacleBarelyInReachCutsThoughMostOfItIsOutside) {
  TLightSource& light = Light(100, 100, 150);
  Obstacle(249, 100, 20);
  light.UpdateGeometry();

  const double h = std::asin(20.0 / 149) / kDeg;
  const double l = std::sqrt(149.0 * 149 - 20 * 20);
  const double a = 1 - l / 150;
  ExpectPieces(light, Join({{{0, h, l, a}, {h, 15, 150, 0}},
                            WholeSectors(150, 1, 23),
                            {{345, 360 - h, 150, 0}, {360 - h, 360, l, a}}}));
}

class TwoObstacles : public LightGeometry, public ::testing::WithParamInterface<bool> {};

// The nearer obstacle shortens the pieces it covers below the farther one's
// distance, so the farther one leaves them alone whichever comes first.
TEST_P(TwoObstacles, NearerShadowWinsInEitherListOrder) {
  TLightSource& light = Light(0, 0, 150);
  if (GetParam()) {
    Obstacle(100, 0, 20);
    Obstacle(50, 0, 5);
  } else {
    Obstacle(50, 0, 5);
    Obstacle(100, 0, 20);
  }
  light.UpdateGeometry();

  const double h_near = std::asin(0.1) / kDeg;
  const double h_far = std::asin(0.2) / kDeg;
  const double l_near = std::sqrt(50.0 * 50 - 5 * 5);
  const double l_far = std::sqrt(100.0 * 100 - 20 * 20);
  ExpectPieces(light, Join({{{0, h_near, l_near, 1 - l_near / 150},
                             {h_near, h_far, l_far, 1 - l_far / 150},
                             {h_far, 15, 150, 0}},
                            WholeSectors(150, 1, 23),
                            {{345, 360 - h_far, 150, 0},
                             {360 - h_far, 360 - h_near, l_far, 1 - l_far / 150},
                             {360 - h_near, 360, l_near, 1 - l_near / 150}}}));
}

INSTANTIATE_TEST_SUITE_P(ListOrder, TwoObstacles, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FarFirst" : "NearFirst"; });

// A shadow wider than 165 degrees: the sectors it only partly covers are
// compared through AngleDiff across more than 180 degrees and stay whole,
// while the sectors wholly inside it are shortened.
TEST_F(LightGeometry, VeryWideShadowLeavesThePartlyCoveredSectorsWhole) {
  TLightSource& light = Light(0, 0, 150);
  // Seen from the light at 352 degrees, 20 px away, half angle 85 degrees:
  // the shadow runs from 267 to 77 degrees.
  TLightObstacle& o = TLightObstacle::New()->Init(0, 0, 0, nullptr, 0);
  o.x = static_cast<float>(20 * std::cos(352 * kDeg));
  o.y = static_cast<float>(20 * std::sin(352 * kDeg));
  o.r = static_cast<float>(20 * std::sin(85 * kDeg));
  light.UpdateGeometry();

  const double l = 20 * std::cos(85 * kDeg);
  const double a = 1 - l / 150;
  std::vector<Span> want;
  for (int i = 0; i < 24; ++i) {
    const bool inside = i < 5 || i >= 18;
    want.push_back({15.0 * i, 15.0 * i + 15, inside ? l : 150, inside ? a : 0});
  }
  ExpectPieces(light, want);
}

TEST_F(LightGeometry, TextureCoordinatesDivideBothAxesByTheLightMapWidth) {
  SetLightMap(Image::FromPixels(1024, 768, std::vector<std::uint8_t>(1024 * 768 * 4, 255)));
  EXPECT_EQ(light_map_tex_w, 1024.0f);
  EXPECT_EQ(light_map_tex_h, 1024.0f);

  TLightSource& light = Light(512, 384, 150);
  light.UpdateGeometry();
  const TLightGeometry& p = light.geometry[0];  // sector [0, 15]
  EXPECT_FLOAT_EQ(p.uc, 512.0f / 1024);
  EXPECT_FLOAT_EQ(p.vc, 384.0f / 1024);
  EXPECT_FLOAT_EQ(p.u0, 150.0f / 1024);
  EXPECT_NEAR(p.v0, 0, 1e-6);
  EXPECT_NEAR(p.u1, 150 * std::cos(15 * kDeg) / 1024, 1e-6);
  EXPECT_NEAR(p.v1, 150 * std::sin(15 * kDeg) / 1024, 1e-6);
}

TEST_F(LightGeometry, EveryUpdateReplacesThePiecesOfThePreviousOne) {
  TLightSource& light = Light(100, 100, 150);
  Obstacle(200, 100, 20);
  light.UpdateGeometry();
  ASSERT_EQ(light.geometry.size(), 26u);
  light.x = 500;  // the obstacle is out of reach now
  light.UpdateGeometry();
  ExpectPieces(light, WholeSectors(150, 0, 24));
}

// The fan built from shadows worked out once per light must be the fan of
// the plain recursion, piece by piece and bit by bit. The scenes mix random
// placements with the awkward ones: integer positions on the axes and
// diagonals, obstacles touching or holding the centre, obstacles exactly at
// the light's reach, and pairs at the same spot.
TEST_F(LightGeometry, SameFanAsThePlainRecursionOnRandomScenes) {
  std::mt19937 rng(20240611);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<>(lo, hi)(rng);
  };
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };

  for (int scene = 0; scene < 300; ++scene) {
    ResetWorld();
    SCOPED_TRACE("scene " + std::to_string(scene));
    const int lights = pick(1, 4);
    for (int i = 0; i < lights; ++i) {
      const float radius = static_cast<float>(pick(0, 3) == 0 ? 30 : pick(20, 200));
      Light(static_cast<float>(pick(0, 1) ? pick(0, 1023) : uniform(0, 1024)),
            static_cast<float>(pick(0, 1) ? pick(0, 767) : uniform(0, 768)), radius);
    }
    const auto all_lights = Items(light_list);
    const int obstacles = pick(0, 40);
    for (int i = 0; i < obstacles; ++i) {
      const TLightSource& near = *all_lights[pick(0, lights - 1)];
      const int r = pick(0, 20);
      TLightObstacle& o = TLightObstacle::New()->Init(0, 0, r, nullptr, 0);
      switch (pick(0, 5)) {
        case 0:  // anywhere near the light
          o.x = near.x + static_cast<float>(uniform(-near.radius, near.radius));
          o.y = near.y + static_cast<float>(uniform(-near.radius, near.radius));
          break;
        case 1: {  // on an axis or a diagonal, whole pixels away
          const int k = pick(0, 7);
          const int step = pick(0, 160);
          const int dx[] = {1, 1, 0, -1, -1, -1, 0, 1};
          const int dy[] = {0, 1, 1, 1, 0, -1, -1, -1};
          o.x = near.x + static_cast<float>(dx[k] * step);
          o.y = near.y + static_cast<float>(dy[k] * step);
          break;
        }
        case 2:  // touching or holding the centre
          o.x = near.x + static_cast<float>(r - pick(0, 2));
          o.y = near.y;
          break;
        case 3:  // exactly at the reach
          o.x = near.x + near.radius;
          o.y = near.y;
          break;
        case 4: {  // on top of an earlier obstacle
          const auto earlier = Items(obstacle_list);
          const TLightObstacle& e = *earlier[pick(0, static_cast<int>(earlier.size()) - 1)];
          o.x = e.x;
          o.y = e.y;
          break;
        }
        default:  // anywhere in the window
          o.x = static_cast<float>(uniform(0, 1024));
          o.y = static_cast<float>(uniform(0, 768));
      }
    }

    TLightSource::UpdateAll();
    for (const auto& light : all_lights) ASSERT_TRUE(SameFanAsReference(*light));
  }
}

// Lights of radii no game light has: none, negative, tiny, huge, the
// largest float, infinite and NaN, each among obstacles of every size
// around it. Whatever the plain recursion makes of them, pieces of infinite
// length included, the fans make of them too.
TEST_F(LightGeometry, SameFanAsThePlainRecursionForOddRadii) {
  const float radii[] = {0.0f,     -0.0f,     -5.0f, 1e-30f,
                         0.5f,     1e30f,     3e38f, std::numeric_limits<float>::max(),
                         INFINITY, -INFINITY, NAN};
  std::mt19937 rng(31);
  auto uniform = [&](double lo, double hi) {
    return static_cast<float>(std::uniform_real_distribution<>(lo, hi)(rng));
  };
  for (float radius : radii) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    ResetWorld();
    const TLightSource& light = Light(500, 400, radius);
    for (int i = 0; i < 40; ++i) {
      TLightObstacle& o = TLightObstacle::New()->Init(0, 0, i % 17, nullptr, 0);
      const float reach = i % 2 ? 150.0f : 3.0f;
      o.x = light.x + uniform(-reach, reach);
      o.y = light.y + uniform(-reach, reach);
    }
    TLightSource::UpdateAll();
    ASSERT_TRUE(SameFanAsReference(light));
  }
}

// With many lights and many obstacles the lights find the obstacles within
// reach through a grid of cells; the fans must not change by it. Crowds of
// figure-sized obstacles round busy lights, with obstacles exactly at the
// reach and just within it (where the cell a centre falls in is decided by
// rounding), on cell-sized steps, far outside the others' spread and at
// positions that are not finite, which never cut a fan.
TEST_F(LightGeometry, SameFanAsThePlainRecursionInCrowdsFoundThroughTheGrid) {
  std::mt19937 rng(31);
  auto uniform = [&](double lo, double hi) {
    return static_cast<float>(std::uniform_real_distribution<>(lo, hi)(rng));
  };
  for (int scene = 0; scene < 6; ++scene) {
    ResetWorld();
    for (int i = 0; i < 24 + 8 * scene; ++i)
      Light(uniform(0, 1024), uniform(0, 768), i % 5 == 0 ? uniform(20, 400) : 150);
    const auto lights = Items(light_list);
    for (int i = 0; i < 96 + 32 * scene; ++i) {
      const TLightSource& near = *lights[static_cast<std::size_t>(i) % lights.size()];
      TLightObstacle& o =
          TLightObstacle::New()->Init(0, 0, static_cast<int>(uniform(0, 17)), nullptr, 0);
      switch (i % 6) {
        case 0:  // just within or exactly at the reach, on an axis
          o.x = near.x + (i % 12 == 0 ? near.radius - 0.01f : -near.radius);
          o.y = near.y + (i % 18 == 0 ? near.radius : 0.0f);
          break;
        case 1: {  // just within the reach, in any direction
          const float a = uniform(0, 6.2832);
          o.x = near.x + (near.radius - 0.01f) * std::cos(a);
          o.y = near.y + (near.radius - 0.01f) * std::sin(a);
          break;
        }
        case 2:  // two whole cells of 64 px away from the light
          o.x = near.x + 128.0f * static_cast<float>(i % 3 - 1);
          o.y = near.y + 128.0f * static_cast<float>(i % 5 - 2);
          break;
        case 3:  // far outside the others' spread
          o.x = i % 4 == 3 ? -5000.0f : 90000.0f;
          o.y = uniform(0, 768);
          break;
        case 4:
          o.x = near.x + uniform(-near.radius, near.radius);
          o.y = near.y + uniform(-near.radius, near.radius);
          break;
        default:
          o.x = scene == 5 && i % 12 == 5 ? NAN : uniform(0, 1024);
          o.y = scene == 4 && i % 12 == 5 ? INFINITY : uniform(0, 768);
      }
    }
    TLightSource::UpdateAll();
    for (const auto& light : lights) ASSERT_TRUE(SameFanAsReference(*light)) << "scene " << scene;
  }
}

// Lights whose reach takes in every obstacle of a crowd: the obstacles
// within reach of a run of lights are worked on together, and so many of
// them make several runs, the last a short one. Every fan stays the plain
// recursion's.
TEST_F(LightGeometry, SameFanAsThePlainRecursionWhenManyLightsSeeManyObstacles) {
  std::mt19937 rng(47);
  auto uniform = [&](double lo, double hi) {
    return static_cast<float>(std::uniform_real_distribution<>(lo, hi)(rng));
  };
  ResetWorld();
  for (int i = 0; i < 150; ++i) Light(uniform(350, 650), uniform(250, 550), 500);
  for (int i = 0; i < 70; ++i)
    TLightObstacle::New()->Init(static_cast<int>(uniform(300, 700)),
                                static_cast<int>(uniform(200, 600)), i % 9, nullptr, 0);
  TLightSource::UpdateAll();
  const auto lights = Items(light_list);
  for (std::size_t l = 0; l < lights.size(); ++l)
    ASSERT_TRUE(SameFanAsReference(*lights[l])) << "light " << l;
}

// The texture coordinates divide by the light map's size; the fans may
// multiply by its reciprocal instead only where that gives the same bits.
// Sizes that are powers of two (large, small, below one) and sizes that are
// not, each under a few busy random scenes.
TEST_F(LightGeometry, SameFanAsThePlainRecursionForEveryLightMapSize) {
  struct Size {
    float w, h;
  };
  const Size sizes[] = {{1024, 1024}, {1024, 768}, {1000, 1000}, {0.125f, 1048576},
                        {3, 1},       {640, 512},  {1e-39f, 2}};
  for (const Size& size : sizes) {
    SCOPED_TRACE("light map " + std::to_string(size.w) + " x " + std::to_string(size.h));
    std::mt19937 rng(77);
    auto uniform = [&](double lo, double hi) {
      return static_cast<float>(std::uniform_real_distribution<>(lo, hi)(rng));
    };
    for (int scene = 0; scene < 20; ++scene) {
      ResetWorld();
      light_map_tex_w = size.w;
      light_map_tex_h = size.h;
      for (int i = 0; i < 3; ++i) Light(uniform(0, 1024), uniform(0, 768), uniform(20, 200));
      for (const auto& light : Items(light_list)) {
        for (int i = 0; i < 12; ++i) {
          TLightObstacle& o =
              TLightObstacle::New()->Init(0, 0, static_cast<int>(uniform(0, 20)), nullptr, 0);
          o.x = light->x + uniform(-light->radius, light->radius);
          o.y = light->y + uniform(-light->radius, light->radius);
        }
      }
      TLightSource::UpdateAll();
      for (const auto& light : Items(light_list))
        ASSERT_TRUE(SameFanAsReference(*light)) << "scene " << scene;
    }
  }
}

struct AngleCase {
  const char* fn;
  float a, b, want;
};

TEST(AngleFunctions, FollowTheTable) {
  const AngleCase cases[] = {
      {"Diff", 0, 359, -1},
      {"Diff", 350, 10, 20},
      {"Diff", 0, 180, 180},
      {"Diff", 180, 0, -180},
      {"Diff", 0, 200, -160},
      {"Diff", 10, 350, -20},
      {"Diff", 360, 0, 0},
      {"Max", 350, 10, 10},
      {"Max", 10, 350, 10},
      {"Max", 0, 180, 180},
      {"Max", 180, 0, 180},
      {"Max", 5, 5, 5},
      {"Min", 10, 350, 350},
      {"Min", 350, 10, 350},
      {"Min", 180, 0, 0},
      {"Min", 0, 180, 0},
      {"Min", 5, 5, 5},
      // A difference of 360 is 0 after the correction: a tie, so the first
      // argument, even though the two differ.
      {"Max", 0, 360, 0},
      {"Max", 360, 0, 360},
      {"Min", 0, 360, 0},
      {"Min", 360, 0, 360},
  };
  for (const AngleCase& c : cases) {
    const std::string fn = c.fn;
    const float got = fn == "Diff"  ? AngleDiff(c.a, c.b)
                      : fn == "Max" ? AngleMax(c.a, c.b)
                                    : AngleMin(c.a, c.b);
    EXPECT_EQ(got, c.want) << "Angle" << fn << "(" << c.a << ", " << c.b << ")";
  }
}

}  // namespace
