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
template <class F>
F Wrap360(F t) {
  if (t >= F(720)) return t - F(720);
  return t >= F(360) ? t - F(360) : t;
}

// Cos(deg) and Sin(deg) within kTrigError, for |deg| up to 360. Beyond that
// both are NaN, which no check below accepts.
struct TApproxCosSin {
  double cos = 0, sin = 0;

  static TApproxCosSin Of(float deg);
};

// Equal and of the same sign (rounding may end in -0 on one side and +0 on
// the other); NaN is never the same as anything.
inline bool SameFloat(float a, float b) {
  return a == b && std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// float(exact * length) for the library's `exact`, given `approx` within
// kTrigError of it; false when the approximation does not settle it (the
// caller then asks the library). Rounding never runs backwards, so the ends
// of the interval decide.
inline bool RoundedProduct(double approx, float length, float& out) {
  // A negative or endless length would turn the interval round or into NaN.
  if (!(length >= 0 && length <= std::numeric_limits<float>::max())) return false;
  const float lo = static_cast<float>((approx - kTrigError) * length);
  const float hi = static_cast<float>((approx + kTrigError) * length);
  if (!SameFloat(lo, hi)) return false;
  out = lo;
  return true;
}

// static_cast<float>(Cos(deg)).
float CosAsFloat(float deg);

// static_cast<float>(Wrap360(ATan2(dy, dx) + 360.0)): the direction of
// (dx, dy) in degrees, in [0, 360].
float DirectionDegrees(float dy, float dx);
