#pragma once

#include <bit>
#include <cstdint>
#include <limits>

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
  return t - F(360) * static_cast<F>((t >= F(360)) + (t >= F(720)));
}

// Cos(deg) and Sin(deg) within kTrigError, for |deg| up to 360. Beyond that
// both are NaN, which no check below accepts.
struct TApproxCosSin {
  double cos = 0, sin = 0;

  static TApproxCosSin Of(float deg);
};

// Equal and of the same sign (rounding may end in -0 on one side and +0 on
// the other); NaN is never the same as anything.
// Both tests are made, without a branch between them.
inline bool SameFloat(float a, float b) {
  return (a == b) & (std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b));
}

// float(exact * length) for the library's `exact`, given `approx` within
// `error` of it; false when the approximation does not settle it (the
// caller then asks the library). Rounding never runs backwards, so the ends
// of the interval decide. With no error, `approx` is the library's value
// and the product is always settled.
inline bool RoundedProduct(double approx, float length, float& out, double error = kTrigError) {
  // A negative or endless length would turn the interval round or into NaN.
  if (!(length >= 0 && length <= std::numeric_limits<float>::max())) return false;
  const float lo = static_cast<float>((approx - error) * length);
  const float hi = static_cast<float>((approx + error) * length);
  if (!SameFloat(lo, hi)) return false;
  out = lo;
  return true;
}

// The same for both coordinates of a point at `length` along a direction,
// with one test for both: the two ends of each interval agree bit for bit
// (which tells -0 from +0) and are no NaN.
inline bool RoundedProducts(double approx_cos, double approx_sin, float length, float& out_x,
                            float& out_y, double error = kTrigError) {
  const float x_lo = static_cast<float>((approx_cos - error) * length);
  const float x_hi = static_cast<float>((approx_cos + error) * length);
  const float y_lo = static_cast<float>((approx_sin - error) * length);
  const float y_hi = static_cast<float>((approx_sin + error) * length);
  out_x = x_lo;
  out_y = y_lo;
  auto pair = [](float x, float y) {
    return std::bit_cast<std::uint32_t>(x) | std::uint64_t{std::bit_cast<std::uint32_t>(y)} << 32;
  };
  return (pair(x_lo, y_lo) == pair(x_hi, y_hi)) & (x_lo == x_lo) & (y_lo == y_lo) &
         (length >= 0) & (length <= std::numeric_limits<float>::max());
}

// static_cast<float>(Cos(deg)).
float CosAsFloat(float deg);

// static_cast<float>(Wrap360(ATan2(dy, dx) + 360.0)): the direction of
// (dx, dy) in degrees, in [0, 360].
float DirectionDegrees(float dy, float dx);
