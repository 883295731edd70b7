#pragma once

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
// expressions in their comments give with LibraryCos, LibrarySin and
// LibraryATan2 of core/mathx.h: the light only draws.

// Bound on the distance between the approximations below and the library's
// results: the approximations are good to a few units of 1e-15 and the
// library to about 1e-16, so this leaves a margin of a few hundred.
inline constexpr double kTrigError = 0x1p-40;

// The remainder of t / 360 for t in [0, 720]: the same value as std::fmod
// (the subtraction is exact there), without the library call.
// Without a branch: which turn an angle falls in is as good as random.
template <class F>
F Wrap360(F t) {
  static constexpr F kTurns[3] = {0, 360, 720};
  return t - kTurns[(t >= F(360)) + (t >= F(720))];
}

// A cosine and a sine side by side, and the floats of a vertex offset.
using TCosSinPair = double __attribute__((vector_size(16)));
using TFloatPair = float __attribute__((vector_size(8)));

// float(cos * length) and float(sin * length) for the library's cosine and
// sine, known to lie between `low` and `high`, for a length within [0,
// FLT_MAX] and bounds that are no NaN: rounding never runs backwards, so the
// products of the ends decide. Where they agree bit for bit (which tells -0
// from +0) `out` holds the library's floats; false where they do not (the
// caller then asks the library). Both coordinates go through the same
// arithmetic side by side, as one pair of doubles.
inline bool SettledProducts(TCosSinPair low, TCosSinPair high, double length, TFloatPair& out) {
  out = __builtin_convertvector(low * length, TFloatPair);
  const TFloatPair hi = __builtin_convertvector(high * length, TFloatPair);
  return std::bit_cast<std::uint64_t>(out) == std::bit_cast<std::uint64_t>(hi);
}

// The same for approximations within `error` of the library's values, any
// length and any approximation: false also where a product is NaN or the
// length out of range. With no error the approximations are the library's
// values and the products of a length in range are always settled.
inline bool RoundedProducts(double approx_cos, double approx_sin, float length, float& out_x,
                            float& out_y, double error = kTrigError) {
  const TCosSinPair approx = {approx_cos, approx_sin};
  TFloatPair lo;
  const bool same = SettledProducts(approx - error, approx + error, length, lo);
  out_x = lo[0];
  out_y = lo[1];
  return same & (lo[0] == lo[0]) & (lo[1] == lo[1]) & (length >= 0) &
         (length <= std::numeric_limits<float>::max());
}

// The batches below work on vectors of two doubles, or of four where the
// processor has AVX2 and FMA: TrigLanes() tells which, WidestTrigLanes()
// what this processor allows. Every width gives the same results bit for
// bit. SetTrigLanes picks one (2, or 4 where allowed; tests run each) and
// returns the width before.
int TrigLanes();
int WidestTrigLanes();
int SetTrigLanes(int lanes);

// The directions of obstacles from a light, over arrays of n offsets: a
// light works out those of all obstacles within its reach together, eight
// at a time side by side, so that the long chain of arithmetic of one
// overlaps those of the others. out[i] is, bit for bit,
// static_cast<float>(Wrap360(LibraryATan2(dy[i], dx[i]) + 360.0)), the direction
// of (dx[i], dy[i]) in degrees, in [0, 360]; radians[i] is the direction
// before it was rounded, atan2(dy[i], dx[i]) within 1e-14.
//
// The arrays hold whole groups of eight, BatchRoom(n) values: those past the
// n-th are read and written over.
constexpr std::size_t BatchRoom(std::size_t n) { return (n + 7) / 8 * 8; }
void DirectionDegrees(const float* dy, const float* dx, float* out, double* radians, std::size_t n);

// The distances and the sines of the half angles of obstacles, over arrays
// of n: dist[i] = std::sqrt(d2[i]) and sin_half[i] = r[i] / dist[i], bit
// for bit, four at a time. The arrays hold BatchRoom(n) values.
void DistancesAndSines(const float* d2, const float* r, float* dist, float* sin_half,
                       std::size_t n);

// The half angles under which obstacles are seen, over an array of n sines
// of them, sin_half[i] = r / d, eight at a time like DirectionDegrees:
// out[i] is, bit for bit, static_cast<float>(std::asin(sin_half[i]) ·
// 180/π), NaN where the sine is above 1 (the obstacle holds the light) or
// NaN; radians[i] is the angle before it was rounded, std::asin(sin_half[i])
// within 1e-15. The arrays hold BatchRoom(n) values.
void HalfAngleDegrees(const float* sin_half, float* out, double* radians, std::size_t n);

// The tangent directions of n shadows, where they begin and end, from the
// directions of the obstacles and their half angles in degrees:
// start[i] = Wrap360(dir[i] - half[i] + 360.0f) and end[i] = Wrap360(dir[i]
// + half[i]), bit for bit, four at a time. The arrays hold BatchRoom(n)
// values.
void TangentDegrees(const float* dir, const float* half, float* start, float* end, std::size_t n);

// Shadows as ShadowTrigs takes them, over arrays of n: the obstacle lies
// at (dx, dy) from the light, in direction `direction` (radians, as
// DirectionDegrees gives it) and with sin_half = sin h, the half angle h in
// radians `half` and in degrees `half_deg`, as HalfAngleDegrees gives them;
// start_deg and end_deg are the tangent directions the fan uses, the
// rounded direction minus and plus half_deg, each rounded and brought into
// [0, 360).
struct TShadowTrigIn {
  const float *dx, *dy, *sin_half, *half_deg, *start_deg, *end_deg;
  const double *half, *direction;
};
// What ShadowTrigs gives for each shadow: the cosines and sines of the
// directions where it starts and ends, within kTrigError of the library's,
// and the cosine of its half angle as the library's float.
struct TShadowTrigOut {
  TCosSinPair *start, *end;
  float* cos_half;
};

// The trig of the tangents of n shadows, eight at a time like
// DirectionDegrees; the arrays hold BatchRoom(n) values. Shadows whose half
// angle is NaN (the obstacle holds the light) have none: their values are
// left unspecified.
//
// Worked out from where the obstacle lies, with no table: cos θ = dx / d,
// sin θ = dy / d for d = √(dx² + dy²) (both as products with 1 / d),
// cos h = √(1 - sin_half²), all good to a few units of 1e-16, give
// cos(θ ∓ h) by the angle sum. The rounded
// start direction lies a little off θ - h, by ρ, under 1e-6 radians: the
// roundings of the angles, known to within the error of `direction` and a
// few more units of 1e-16; then cos(θ - h + ρ) = cos(θ - h)(1 - ρ²/2) -
// sin(θ - h) ρ within 1e-18, and the same for the sine and the end. All in
// all within a few units of 1e-15 of the true values, as is the library.
void ShadowTrigs(const TShadowTrigIn& in, const TShadowTrigOut& out, std::size_t n);
