#include "light/light_trig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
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

// Runs a batch over `in` as the fans do, whole, and again in runs of one
// to five values, so that every value also meets the batch at each place in
// a group of four and at a short end. The arrays have the room the batches
// ask for, no more.
template <class In, class Out, class Batch>
std::vector<Out> Batched(const std::vector<In>& in, Batch batch) {
  std::vector<In> padded = in;
  padded.resize(BatchRoom(in.size()) + 4);
  std::vector<Out> whole(BatchRoom(in.size()));
  batch(padded.data(), whole.data(), in.size());
  for (std::size_t i = 0, run = 1; i < in.size(); i += run, run = run % 5 + 1) {
    const std::size_t n = std::min(run, in.size() - i);
    std::vector<Out> piece(BatchRoom(n));
    batch(padded.data() + i, piece.data(), n);
    for (std::size_t j = 0; j < n; ++j)
      EXPECT_EQ(std::memcmp(&whole[i + j], &piece[j], sizeof(Out)), 0) << "value " << i + j;
  }
  whole.resize(in.size());
  return whole;
}

// Cos(deg) and Sin(deg) within kTrigError of the library's.
struct TApproxCosSin {
  double cos = 0, sin = 0;
};

// Approximations as the checks below receive them: the library's values
// moved by up to half the bound either way.
TApproxCosSin Near(float deg, std::mt19937& rng) {
  std::uniform_real_distribution<double> off(-kTrigError / 2, kTrigError / 2);
  return {Cos(deg) + off(rng), Sin(deg) + off(rng)};
}

TEST(LightTrig, NothingIsSettledFromANaN) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  float x = 0, y = 0;
  EXPECT_FALSE(RoundedProducts(kNaN, 0.5, 100, x, y));
  EXPECT_FALSE(RoundedProducts(0.5, kNaN, 100, x, y));
}

// Whatever the approximations settle is the library's float, and they
// settle nearly everything (else the fans would be as slow as the library,
// unnoticed).
TEST(LightTrig, VertexOffsetsAreTheLibrarysFloats) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> length(0, 300);
  const float lengths[] = {0.0f, 1e-30f, 0.5f, 150.0f, 3e38f, -0.0f, -150.0f, INFINITY};
  long settled = 0, tried = 0;
  for (float deg : Angles()) {
    for (float len : {length(rng), lengths[tried % 8]}) {
      const TApproxCosSin a = Near(deg, rng);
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

// The plain float steps between the batches, four at a time: distances and
// sines of every obstacle within reach and of those that hold the light
// (d = 0, r > d), and tangent directions on, beside and between the turns
// where Wrap360 takes 360 or 720 off, with NaN and signed zeros.
TEST(LightTrig, DistancesSinesAndTangentsAreThePlainArithmetic) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<float> square(0, 150 * 150), size(0, 16), deg(0, 360), half(0, 75);
  std::vector<float> d2, r, dir, h;
  for (int i = 0; i < 20000; ++i) {
    d2.push_back(square(rng));
    r.push_back(size(rng));
    dir.push_back(deg(rng));
    h.push_back(half(rng));
  }
  for (float edge : {0.0f, 360.0f, 720.0f}) {
    float up = edge, down = edge;
    for (int i = 0; i < 64; ++i) {
      for (float a : {up, down}) {
        d2.push_back(a);
        r.push_back(a);
        dir.push_back(a);
        h.push_back(0.0f);
        d2.push_back(a);
        r.push_back(-a);
        dir.push_back(a - 360);
        h.push_back(-0.0f);
      }
      up = std::nextafter(up, 1000.0f);
      down = std::nextafter(down, -1000.0f);
    }
  }
  for (float odd : {-0.0f, NAN, INFINITY, 1e-45f}) {
    d2.push_back(odd);
    r.push_back(1);
    dir.push_back(odd);
    h.push_back(1);
  }
  const std::size_t n = d2.size();
  for (auto* v : {&d2, &r, &dir, &h}) v->resize(BatchRoom(n));
  std::vector<float> dist(BatchRoom(n)), sin_half(BatchRoom(n)), start(BatchRoom(n)),
      end(BatchRoom(n));
  DistancesAndSines(d2.data(), r.data(), dist.data(), sin_half.data(), n);
  TangentDegrees(dir.data(), h.data(), start.data(), end.data(), n);
  for (std::size_t i = 0; i < n; ++i) {
    const float d = std::sqrt(d2[i]);
    ASSERT_EQ(Bits(dist[i]), Bits(d)) << "d2 " << d2[i];
    ASSERT_EQ(Bits(sin_half[i]), Bits(r[i] / d)) << "r " << r[i] << " d " << d;
    ASSERT_EQ(Bits(start[i]), Bits(Wrap360(dir[i] - h[i] + 360.0f))) << dir[i] << " - " << h[i];
    ASSERT_EQ(Bits(end[i]), Bits(Wrap360(dir[i] + h[i]))) << dir[i] << " + " << h[i];
  }
}

// The batches at each width of lanes this processor has: two doubles to a
// vector everywhere, four where it has AVX2. Each width on its own must
// give the library's results.
class LightTrigBatches : public testing::TestWithParam<int> {
protected:
  void SetUp() override {
    if (GetParam() > WidestTrigLanes()) GTEST_SKIP() << "no " << GetParam() << " lanes here";
    before_ = SetTrigLanes(GetParam());
    ASSERT_EQ(TrigLanes(), GetParam());
  }
  void TearDown() override {
    if (before_ != 0) SetTrigLanes(before_);
  }

private:
  int before_ = 0;
};
INSTANTIATE_TEST_SUITE_P(Lanes, LightTrigBatches, testing::Values(2, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Lanes";
                         });

// Obstacles as the fans meet them: of every size at every offset within a
// light's reach, on and beside the axes and diagonals, and so near that
// they nearly hold the light. Their shadows are worked out as a fan does;
// the trig of the tangents lies well within the bound every check relies
// on, with a wide margin to spare (an approximation that had drifted
// towards it would soon let a wrong float through), and the cosine of the
// half angle is the library's float.
TEST_P(LightTrigBatches, ShadowTrigLiesWellWithinTheBoundOfTheLibrary) {
  std::vector<float> dx, dy, r;
  std::mt19937 rng(6);
  std::uniform_real_distribution<float> coord(-150, 150), size(0, 16), near(0.9f, 1.0f);
  for (int i = 0; i < 300000; ++i) {
    dx.push_back(coord(rng));
    dy.push_back(coord(rng));
    r.push_back(size(rng));
  }
  for (int k = -150; k <= 150; ++k) {
    const float a = static_cast<float>(k);
    for (auto [x, y] : {std::pair{a, 0.0f}, {0.0f, a}, {a, a}, {a, -a}, {a, 1.0f}, {-1.0f, a}}) {
      dx.push_back(x);
      dy.push_back(y);
      r.push_back(size(rng));
    }
  }
  for (int i = 0; i < 20000; ++i) {
    dx.push_back(coord(rng) / 8);
    dy.push_back(coord(rng) / 8);
    r.push_back(std::hypot(dx.back(), dy.back()) * near(rng));
  }
  const std::size_t n = dx.size();
  std::vector<float> ang(BatchRoom(n));
  std::vector<double> radians(BatchRoom(n));
  dx.resize(BatchRoom(n));
  dy.resize(BatchRoom(n));
  DirectionDegrees(dy.data(), dx.data(), ang.data(), radians.data(), n);
  std::vector<float> sin_half(BatchRoom(n)), half_deg(BatchRoom(n));
  std::vector<double> half(BatchRoom(n));
  for (std::size_t i = 0; i < n; ++i) sin_half[i] = r[i] / std::sqrt(dx[i] * dx[i] + dy[i] * dy[i]);
  HalfAngleDegrees(sin_half.data(), half_deg.data(), half.data(), n);
  std::vector<float> start(BatchRoom(n)), end(BatchRoom(n)), cos_half(BatchRoom(n));
  for (std::size_t i = 0; i < n; ++i) {
    start[i] = Wrap360(ang[i] - half_deg[i] + 360.0f);
    end[i] = Wrap360(ang[i] + half_deg[i]);
  }
  std::vector<TCosSinPair> start_trig(BatchRoom(n)), end_trig(BatchRoom(n));
  ShadowTrigs({dx.data(), dy.data(), sin_half.data(), half_deg.data(), start.data(), end.data(),
               half.data(), radians.data()},
              {start_trig.data(), end_trig.data(), cos_half.data()}, n);
  double worst = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::isnan(half_deg[i])) continue;
    worst =
        std::max({worst, std::abs(start_trig[i][0] - Cos(start[i])),
                  std::abs(start_trig[i][1] - Sin(start[i])),
                  std::abs(end_trig[i][0] - Cos(end[i])), std::abs(end_trig[i][1] - Sin(end[i]))});
    ASSERT_EQ(Bits(cos_half[i]), Bits(static_cast<float>(Cos(half_deg[i]))))
        << dx[i] << ", " << dy[i] << " r " << r[i];
  }
  EXPECT_LT(worst, kTrigError / 64);
}

// Sines of half angles as the fans meet them, r / d: of obstacles of every
// size at every distance, so near that they nearly hold the light, and
// those that hold it (above 1, or NaN and infinite where d is 0), with the
// neighbours of 0 and 1 and the tiniest sines. The angle is the library's
// float, and the radians it was rounded from are the library's within far
// less than the bound the shadows' trig allows for them.
TEST_P(LightTrigBatches, HalfAngleIsTheLibrarysFloat) {
  std::vector<float> sines;
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> dist(0, 150), size(0, 16), unit(0, 1);
  for (int i = 0; i < 300000; ++i) sines.push_back(size(rng) / dist(rng));
  for (int i = 0; i < 100000; ++i) sines.push_back(unit(rng));
  for (float edge : {0.0f, 1.0f}) {
    float up = edge, down = edge;
    for (int i = 0; i < 2000; ++i) {
      sines.push_back(up = std::nextafter(up, 2.0f));
      sines.push_back(down = std::nextafter(down, -1.0f));
    }
  }
  for (float s : {-0.0f, 1e-45f, 1e-38f, 0.5f, 2.0f, 1e30f, INFINITY, -INFINITY, NAN})
    sines.push_back(s);
  std::vector<double> radians(BatchRoom(sines.size()));
  const std::vector<float> got =
      Batched<float, float>(sines, [&](const float* in, float* out, std::size_t n) {
        std::vector<double> r(BatchRoom(n));
        HalfAngleDegrees(in, out, r.data(), n);
        if (n == sines.size()) std::copy(r.begin(), r.end(), radians.begin());
      });
  double worst = 0;
  for (std::size_t i = 0; i < sines.size(); ++i) {
    const double want = std::asin(static_cast<double>(sines[i]));
    ASSERT_EQ(Bits(got[i]), Bits(static_cast<float>(want * kRadToDeg))) << "sine " << sines[i];
    if (!std::isnan(want)) worst = std::max(worst, std::abs(radians[i] - want));
  }
  EXPECT_LT(worst, 1e-15);
}

// Offsets of obstacle centres from a light: random ones at all scales, whole
// pixels on and near the axes and diagonals, signed zeros, and huge and
// tiny ones.
TEST_P(LightTrigBatches, DirectionIsTheLibrarysFloat) {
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
  std::vector<float> dy, dx;
  for (auto [y, x] : offsets) dy.push_back(y), dx.push_back(x);
  dy.resize(BatchRoom(dy.size()) + 4);
  dx.resize(BatchRoom(dx.size()) + 4);
  // The batch reads both arrays; the offsets travel through it as indices.
  std::vector<float> index(offsets.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<float>(i);
  const std::vector<float> got =
      Batched<float, float>(index, [&](const float* in, float* out, std::size_t n) {
        const std::size_t first = static_cast<std::size_t>(in[0]);
        std::vector<double> radians(BatchRoom(n));
        DirectionDegrees(dy.data() + first, dx.data() + first, out, radians.data(), n);
      });
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const float want = static_cast<float>(Wrap360(ATan2(dy[i], dx[i]) + 360.0));
    ASSERT_EQ(Bits(got[i]), Bits(want)) << "dy " << dy[i] << " dx " << dx[i];
  }
}

}  // namespace
