#include "light/light_trig.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/mathx.h"

namespace light_trig {

float CosAsFloatByLibrary(float deg) { return static_cast<float>(Cos(deg)); }

}  // namespace light_trig

namespace {

// Lanes side by side, written with the compiler's vector extensions: each
// operation is the same IEEE operation on every lane that the plain
// expression does on one value, so a lane's result is bit for bit the plain
// one. Doubles go two to a vector, floats four, as the processor's vector
// registers hold them everywhere; a group of four floats is worked out as
// two halves.
using D2 = double __attribute__((vector_size(16)));
using L2 = std::int64_t __attribute__((vector_size(16)));  // masks of D2
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));  // masks of F4

constexpr D2 Splat(double v) { return D2{v, v}; }
constexpr F4 Splat(float v) { return F4{v, v, v, v}; }
// Lanes 0 and 1, or 2 and 3, of a group of four.
D2 Half(F4 v, int h) { return D2{v[2 * h], v[2 * h + 1]}; }
F4 Join(D2 lo, D2 hi) {
  return F4{static_cast<float>(lo[0]), static_cast<float>(lo[1]), static_cast<float>(hi[0]),
            static_cast<float>(hi[1])};
}
I4 Join(L2 lo, L2 hi) {
  return I4{static_cast<std::int32_t>(lo[0]), static_cast<std::int32_t>(lo[1]),
            static_cast<std::int32_t>(hi[0]), static_cast<std::int32_t>(hi[1])};
}
// a where the mask is set, b elsewhere.
D2 Select(L2 mask, D2 a, D2 b) {
  return std::bit_cast<D2>((mask & std::bit_cast<L2>(a)) | (~mask & std::bit_cast<L2>(b)));
}
F4 Select(I4 mask, F4 a, F4 b) {
  return std::bit_cast<F4>((mask & std::bit_cast<I4>(a)) | (~mask & std::bit_cast<I4>(b)));
}
D2 Abs(D2 v) {
  return std::bit_cast<D2>(std::bit_cast<L2>(v) & std::numeric_limits<std::int64_t>::max());
}
F4 Abs(F4 v) {
  return std::bit_cast<F4>(std::bit_cast<I4>(v) & std::numeric_limits<std::int32_t>::max());
}
// Equal and of the same sign (rounding may end in -0 on one side and +0 on
// the other); NaN is never the same as anything.
I4 SameFloat(F4 a, F4 b) { return (a == b) & (std::bit_cast<I4>(a) == std::bit_cast<I4>(b)); }

// The lanes of a group of four from p, those past the end (`left` < 4) set
// to `pad`, a value every approximation takes without harm. The arrays hold
// whole groups (BatchRoom).
F4 Load(const float* p, std::size_t left, float pad) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  const I4 there = I4{0, 1, 2, 3} < static_cast<std::int32_t>(left < 4 ? left : 4);
  return Select(there, v, Splat(pad));
}

bool AllSet(I4 mask) {
  return std::bit_cast<unsigned __int128>(mask) == ~static_cast<unsigned __int128>(0);
}

// Writes a group, and asks `library` for the lanes not settled.
template <class Library>
void Store(F4 v, I4 settled, float* out, std::size_t left, Library library) {
  std::memcpy(out, &v, sizeof v);
  if (AllSet(settled)) return;
  for (std::size_t j = 0; j < left && j < 4; ++j) {
    if (!settled[j]) out[j] = library(j);
  }
}

// atan(k / 16) for k = 0..16, from the library.
const std::array<double, 17> kAtanSteps = [] {
  std::array<double, 17> steps;
  for (int k = 0; k <= 16; ++k) steps[k] = std::atan(k / 16.0);
  return steps;
}();

// atan2(y, x) in radians within kTrigError, for finite, non-zero x and y.
// The ratio of the smaller to the larger magnitude, q in [0, 1], is brought
// to within 1/32 of a step k/16 with atan(q) = atan(k/16) + atan(u),
// u = (q - k/16) / (1 + q k/16); on that the series of atan(u) is good to
// 1e-17 after five terms. The quadrant is then applied as a' = π/2 - a and
// a' = π - a.
[[gnu::always_inline]] inline D2 ApproxATan2(D2 y, D2 x) {
  const D2 ax = Abs(x), ay = Abs(y);
  const L2 steep = ay > ax, back = x < 0;
  const D2 q = Select(steep, ax, ay) / Select(steep, ay, ax);
  const D2 near = q * 16.0 + 0.5;
  const int k0 = static_cast<int>(near[0]), k1 = static_cast<int>(near[1]);
  const D2 c = D2{static_cast<double>(k0), static_cast<double>(k1)} * (1.0 / 16);
  const D2 u = (q - c) / (1.0 + q * c);
  const D2 u2 = u * u;
  const D2 steps = {kAtanSteps[k0], kAtanSteps[k1]};
  D2 a = steps + u * (1.0 + u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9)))));
  a = Select(steep, kPi / 2 - a, a);
  a = Select(back, kPi - a, a);
  // copysign(a, y)
  constexpr std::int64_t kSign = std::numeric_limits<std::int64_t>::min();
  return std::bit_cast<D2>((std::bit_cast<L2>(a) & ~kSign) | (std::bit_cast<L2>(y) & kSign));
}

}  // namespace

void DirectionDegrees(const float* dy, const float* dx, float* out, double* radians,
                      std::size_t n) {
  for (std::size_t i = 0; i < n; i += 4) {
    const F4 y = Load(dy + i, n - i, 1), x = Load(dx + i, n - i, 1);
    // On the axes the sign of a zero decides between -180 and 180 degrees;
    // the library settles those.
    constexpr float kMax = std::numeric_limits<float>::max();
    I4 settled = (x != 0.0f) & (y != 0.0f) & (Abs(x) <= kMax) & (Abs(y) <= kMax);
    const F4 sy = Select(settled, y, Splat(1.0f)), sx = Select(settled, x, Splat(1.0f));
    // Every value in [a - kTrigError, a + kTrigError] turns into the same
    // float, or the library decides. The two ends lie between 180 and 540
    // degrees, and must lie in the same turn: within one, the turning into
    // a float never runs backwards, so the ends decide.
    D2 lo[2], hi[2];
    L2 same_turn[2];
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
      const D2 a = ApproxATan2(Half(sy, h), Half(sx, h));
      std::memcpy(radians + i + 2 * h, &a, sizeof a);
      lo[h] = (a - kTrigError) * kRadToDeg + 360.0;
      hi[h] = (a + kTrigError) * kRadToDeg + 360.0;
      const L2 turn_lo = lo[h] >= 360.0, turn_hi = hi[h] >= 360.0;
      same_turn[h] = turn_lo == turn_hi;
      const D2 turn = Select(turn_lo, Splat(360.0), Splat(0.0));
      lo[h] -= turn;
      hi[h] -= turn;
    }
    const F4 v = Join(lo[0], lo[1]);
    settled &= Join(same_turn[0], same_turn[1]) & SameFloat(v, Join(hi[0], hi[1]));
    // The library's arc tangent once, for both results (ATan2 of
    // core/mathx.h is it in degrees).
    Store(v, settled, out + i, n - i, [&](std::size_t j) {
      const double a = std::atan2(static_cast<double>(dy[i + j]), static_cast<double>(dx[i + j]));
      radians[i + j] = a;
      return static_cast<float>(Wrap360(a * kRadToDeg + 360.0));
    });
  }
}

void HalfAngleDegrees(const float* sin_half, float* out, double* radians, std::size_t n) {
  for (std::size_t i = 0; i < n; i += 4) {
    // asin s = atan2(s, √(1 - s²)), for 0 < s < 1; the library settles the
    // ends and the sines no obstacle outside the light has.
    const F4 s = Load(sin_half + i, n - i, 0.5f);
    I4 settled = (s > 0.0f) & (s < 1.0f);
    const F4 ss = Select(settled, s, Splat(0.5f));
    D2 lo[2], hi[2];
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
      const D2 y = Half(ss, h);
      const D2 c2 = (1.0 - y) * (1.0 + y);
      const D2 a = ApproxATan2(y, D2{std::sqrt(c2[0]), std::sqrt(c2[1])});
      std::memcpy(radians + i + 2 * h, &a, sizeof a);
      lo[h] = (a - kTrigError) * kRadToDeg;
      hi[h] = (a + kTrigError) * kRadToDeg;
    }
    const F4 v = Join(lo[0], lo[1]);
    settled &= SameFloat(v, Join(hi[0], hi[1]));
    Store(v, settled, out + i, n - i, [&](std::size_t j) {
      const double a = std::asin(static_cast<double>(sin_half[i + j]));
      radians[i + j] = a;
      return static_cast<float>(a * kRadToDeg);
    });
  }
}
