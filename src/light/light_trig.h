#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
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

// The quick paths of the cosine and sine are defined here, so that the fans'
// loops over many shadows have them inline: the processor then works on
// several shadows' chains of arithmetic side by side. The library is asked
// out of line.
namespace light_trig {

// The library's cosine and sine of every whole degree from -360 to 360.
struct TWholeDegree {
  double cos, sin;
};
extern const std::array<TWholeDegree, 721> kWholeDegrees;
float CosAsFloatByLibrary(float deg);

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

// The directions of obstacles from a light, over arrays of n offsets: a
// light works out those of all obstacles within its reach together, four at
// a time side by side, so that the long chain of arithmetic of one overlaps
// those of the others. out[i] is, bit for bit,
// static_cast<float>(Wrap360(ATan2(dy[i], dx[i]) + 360.0)), the direction
// of (dx[i], dy[i]) in degrees, in [0, 360].
//
// The arrays hold whole groups of four, BatchRoom(n) values: those past the
// n-th are read and written over.
constexpr std::size_t BatchRoom(std::size_t n) { return (n + 3) / 4 * 4; }
void DirectionDegrees(const float* dy, const float* dx, float* out, std::size_t n);
