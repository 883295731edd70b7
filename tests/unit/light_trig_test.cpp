#include "light/light_trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/mathx.h"

namespace {

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Angles in degrees as the fans meet them: a dense sweep over the full turn
// and a little beyond either way, the float neighbours of every multiple of
// 15 degrees (sector edges, axes), and random floats.
std::vector<float> Angles() {
  std::vector<float> out;
  for (int i = -400000; i <= 400000; ++i) out.push_back(static_cast<float>(i * 0.0009));
  for (int k = -24; k <= 24; ++k) {
    float a = static_cast<float>(15 * k);
    for (int step = 0; step < 8; ++step) a = std::nextafter(a, -1000.0f);
    for (int step = 0; step < 16; ++step) {
      out.push_back(a);
      a = std::nextafter(a, 1000.0f);
    }
  }
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> any(-360, 360);
  for (int i = 0; i < 200000; ++i) out.push_back(any(rng));
  return out;
}

// The bound every check relies on, with a wide margin to spare: an
// approximation that had drifted towards it would soon let a wrong float
// through.
TEST(LightTrig, CosineAndSineLieWellWithinTheBoundOfTheLibrary) {
  double worst = 0;
  for (float deg : Angles()) {
    const TApproxCosSin a = TApproxCosSin::Of(deg);
    worst = std::max(worst, std::abs(a.cos - Cos(deg)));
    worst = std::max(worst, std::abs(a.sin - Sin(deg)));
  }
  EXPECT_LT(worst, kTrigError / 64);
}

TEST(LightTrig, OutsideAFullTurnEitherWayNothingIsSettled) {
  for (float deg : {361.0f, -361.0f, 1e30f, INFINITY, NAN}) {
    const TApproxCosSin a = TApproxCosSin::Of(deg);
    float x = 0, y = 0;
    EXPECT_FALSE(RoundedProducts(a.cos, a.sin, 100, x, y)) << deg;
    EXPECT_EQ(Bits(CosAsFloat(deg)), Bits(static_cast<float>(Cos(deg)))) << deg;
  }
}

// Whatever the approximation settles is the library's float, and it settles
// nearly everything (else the fans would be as slow as before, unnoticed).
TEST(LightTrig, VertexOffsetsAreTheLibrarysFloats) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> length(0, 300);
  const float lengths[] = {0.0f, 1e-30f, 0.5f, 150.0f, 3e38f, -0.0f, -150.0f, INFINITY};
  long settled = 0, tried = 0;
  for (float deg : Angles()) {
    for (float len : {length(rng), lengths[tried % 8]}) {
      const TApproxCosSin a = TApproxCosSin::Of(deg);
      float dx = 0, dy = 0;
      if (RoundedProducts(a.cos, a.sin, len, dx, dy)) {
        settled += 2;
        ASSERT_EQ(Bits(dx), Bits(static_cast<float>(Cos(deg) * len))) << deg << " x " << len;
        ASSERT_EQ(Bits(dy), Bits(static_cast<float>(Sin(deg) * len))) << deg << " x " << len;
      }
      tried += 2;
    }
  }
  EXPECT_GT(settled, tried * 8 / 10);
}

TEST(LightTrig, CosineAsFloatIsTheLibrarysFloat) {
  for (float deg : Angles())
    ASSERT_EQ(Bits(CosAsFloat(deg)), Bits(static_cast<float>(Cos(deg)))) << deg;
}

// Offsets of obstacle centres from a light: random ones at all scales, whole
// pixels on and near the axes and diagonals, signed zeros, and huge and
// tiny ones.
TEST(LightTrig, DirectionIsTheLibrarysFloat) {
  std::vector<std::pair<float, float>> offsets;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> coord(-200, 200);
  std::uniform_int_distribution<int> whole(-200, 200);
  for (int i = 0; i < 300000; ++i) offsets.push_back({coord(rng), coord(rng)});
  for (int i = 0; i < 100000; ++i) {
    const float a = static_cast<float>(whole(rng));
    const float b = static_cast<float>(whole(rng) % 3);
    offsets.push_back({a, b});
    offsets.push_back({b, a});
    offsets.push_back({a, a + b});
    offsets.push_back({a, -a});
  }
  for (float a : {0.0f, -0.0f, 1e-38f, -1e-38f, 1e-45f, 1.0f, -1.0f, 3e38f, -3e38f}) {
    for (float b : {0.0f, -0.0f, 1e-30f, 2.0f, -2.0f, 1e30f, -1e30f, INFINITY, -INFINITY, NAN})
      offsets.push_back({a, b}), offsets.push_back({b, a});
  }
  for (auto [dy, dx] : offsets) {
    const float want = static_cast<float>(Wrap360(ATan2(dy, dx) + 360.0));
    ASSERT_EQ(Bits(DirectionDegrees(dy, dx)), Bits(want)) << "dy " << dy << " dx " << dx;
  }
}

}  // namespace
