#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/mathx.h"

// Quick trigonometry for the shadow fans, with the library's results.
//
// Every trig value a fan uses ends up rounded to float: a tangent angle, the
// cosine of a half angle, a vertex offset float(cos * length). Near every
// such float lies a wide band of doubles that round to it, so a quick
// approximation, known to lie within kTrigError of the library's double,
// settles the float whenever the whole interval [approx - kTrigError,
// approx + kTrigError] rounds to one and the same float; that float is then
// what the library's value would have rounded to. Only when the interval
// straddles a rounding boundary (about once in a million) is the library
// asked. The functions here therefore return, bit for bit, what the
// expressions in their comments give with Cos, Sin and ATan2 of core/mathx.h.

// Bound on the distance between the approximations below and the library's
// results: the approximations are good to about 2e-15 and the library to
// about 1e-16, so this leaves a margin of several hundred.
inline constexpr double kTrigError = 0x1p-40;

// The remainder of t / 360 for t in [0, 720]: the same value as std::fmod
// (the subtraction is exact there), without the library call.
// Without a branch: which turn an angle falls in is as good as random.
template <class F>
F Wrap360(F t) {
  static constexpr F kTurns[3] = {0, 360, 720};
  return t - kTurns[(t >= F(360)) + (t >= F(720))];
}

// Cos(deg) and Sin(deg) within kTrigError, for |deg| up to 360. Beyond that
// both are NaN, which no check below accepts.
struct TApproxCosSin {
  double cos = 0, sin = 0;

  static TApproxCosSin Of(float deg);
};

// The quick paths are defined here, so that the fans' loops over many
// shadows have them inline: the processor then works on several shadows'
// long chains of arithmetic side by side. The library is asked out of line.
namespace light_trig {

// The library's cosine and sine of every whole degree from -360 to 360.
struct TWholeDegree {
  double cos, sin;
};
extern const std::array<TWholeDegree, 721> kWholeDegrees;
// atan(k / 16) for k = 0..16, from the library.
extern const std::array<double, 17> kAtanSteps;

float CosAsFloatByLibrary(float deg);
float DirectionDegreesByLibrary(float dy, float dx);

// atan2(y, x) within kTrigError for finite, non-zero x and y. The ratio of
// the smaller to the larger magnitude, q in [0, 1], is brought to within
// 1/32 of a step k/16 with atan(q) = atan(k/16) + atan(u),
// u = (q - k/16) / (1 + q k/16); on that the series of atan(u) is good to
// 1e-17 after five terms.
//
// The quadrant is applied without branches, as a + b·a' with b = ±1 from
// small tables: a direction's quadrant is as good as random, and a branch
// on it would be mispredicted every other time. Adding 0 and multiplying by
// ±1 are exact, so this is the same as the plain a' = π/2 - a, a' = π - a.
inline double ApproxATan2(double y, double x) {
  static constexpr double kSteepBase[2] = {0, kPi / 2};
  static constexpr double kBackBase[2] = {0, kPi};
  static constexpr double kSign[2] = {1, -1};
  const double ax = std::abs(x);
  const double ay = std::abs(y);
  const bool steep = ay > ax;
  const bool back = x < 0;
  const double q = std::min(ax, ay) / std::max(ax, ay);
  const int k = static_cast<int>(q * 16 + 0.5);
  const double c = k * (1.0 / 16);
  const double u = (q - c) / (1 + q * c);
  const double u2 = u * u;
  double a =
      kAtanSteps[k] + u * (1 + u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9)))));
  a = kSteepBase[steep] + kSign[steep] * a;
  a = kBackBase[back] + kSign[back] * a;
  return std::copysign(a, y);
}

}  // namespace light_trig

inline TApproxCosSin TApproxCosSin::Of(float deg) {
  if (!(std::abs(deg) <= 360)) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return {kNaN, kNaN};
  }
  // From the whole degree k nearest to deg and the rest f, |f| <= 1/2:
  // cos(k + f) = cos k cos f - sin k sin f, sin(k + f) = sin k cos f +
  // cos k sin f, with cos k and sin k from the table and the series for the
  // small f good to 1e-18. The library turns deg into radians first, which
  // moves its argument by up to 1e-15; the bound covers that.
  const int k = static_cast<int>(deg + (deg < 0 ? -0.5f : 0.5f));
  const double h = (static_cast<double>(deg) - k) * kDegToRad;
  const double h2 = h * h;
  const double sin_h = h * (1 + h2 * (-1.0 / 6 + h2 * (1.0 / 120)));
  const double cos_h = 1 + h2 * (-1.0 / 2 + h2 * (1.0 / 24 + h2 * (-1.0 / 720)));
  const light_trig::TWholeDegree& w = light_trig::kWholeDegrees[k + 360];
  return {w.cos * cos_h - w.sin * sin_h, w.sin * cos_h + w.cos * sin_h};
}

// Equal and of the same sign (rounding may end in -0 on one side and +0 on
// the other); NaN is never the same as anything.
// Both tests are made, without a branch between them.
inline bool SameFloat(float a, float b) {
  return (a == b) & (std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b));
}

// float(exact_cos * length) and float(exact_sin * length) for the library's
// values, given approximations within `error` of them; false when the
// approximations do not settle both (the caller then asks the library).
// Rounding never runs backwards, so the ends of each interval decide: they
// must agree bit for bit (which tells -0 from +0) and be no NaN. With no
// error the approximations are the library's values and the products are
// always settled. Both coordinates go through the same arithmetic side by
// side, as one pair of doubles.
inline bool RoundedProducts(double approx_cos, double approx_sin, float length, float& out_x,
                            float& out_y, double error = kTrigError) {
  using Doubles = double __attribute__((vector_size(16)));
  using Floats = float __attribute__((vector_size(8)));
  const Doubles approx = {approx_cos, approx_sin};
  const double len = length;
  const Floats lo = __builtin_convertvector((approx - error) * len, Floats);
  const Floats hi = __builtin_convertvector((approx + error) * len, Floats);
  out_x = lo[0];
  out_y = lo[1];
  return (std::bit_cast<std::uint64_t>(lo) == std::bit_cast<std::uint64_t>(hi)) &
         (lo[0] == lo[0]) & (lo[1] == lo[1]) & (length >= 0) &
         (length <= std::numeric_limits<float>::max());
}

// static_cast<float>(Cos(deg)).
inline float CosAsFloat(float deg) {
  // Every value in [approx - kTrigError, approx + kTrigError] rounds to the
  // same float, or the library decides. Rounding never runs backwards, so
  // the ends decide.
  const double approx = TApproxCosSin::Of(deg).cos;
  const float lo = static_cast<float>(approx - kTrigError);
  const float hi = static_cast<float>(approx + kTrigError);
  if (SameFloat(lo, hi)) return lo;
  return light_trig::CosAsFloatByLibrary(deg);
}

// static_cast<float>(Wrap360(ATan2(dy, dx) + 360.0)): the direction of
// (dx, dy) in degrees, in [0, 360].
inline float DirectionDegrees(float dy, float dx) {
  // On the axes the sign of a zero decides between -180 and 180 degrees;
  // the library settles those.
  if (dx != 0 && dy != 0 && std::isfinite(dx) && std::isfinite(dy)) {
    const double a = light_trig::ApproxATan2(dy, dx);
    // Both ends lie between 180 and 540 degrees. Within one turn of
    // Wrap360 it never runs backwards either.
    const double t_lo = (a - kTrigError) * kRadToDeg + 360.0;
    const double t_hi = (a + kTrigError) * kRadToDeg + 360.0;
    static constexpr double kTurns[2] = {0, 360};
    const double turn = kTurns[t_lo >= 360.0];
    const float lo = static_cast<float>(t_lo - turn);
    const float hi = static_cast<float>(t_hi - turn);
    if (((t_lo >= 360.0) == (t_hi >= 360.0)) & SameFloat(lo, hi)) return lo;
  }
  return light_trig::DirectionDegreesByLibrary(dy, dx);
}
