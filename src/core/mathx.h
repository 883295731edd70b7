#pragma once

#include <cmath>
#include <cstdint>

// Degree-based trigonometry: direction 0 points along +x and angles grow
// clockwise on screen (y points down).
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

// The arithmetic behind the rules' maths functions below.
//   kOwn: the game's own, built from +, -, *, / and the square root alone,
//     which IEEE 754 rounds the same way on every machine, with no product
//     and sum fused into one rounding: a game plays the same bit for bit on
//     Linux, on Windows and in the browser.
//   kLibrary: the C library's, as the game computed before it had its own.
//     Games recorded then play the same only on the library they were
//     recorded with (platform/library_math.h says where that is).
enum class RulesMath : std::uint8_t { kLibrary = 0, kOwn = 1 };
// kOwn, unless a replay of an older game is being played.
extern RulesMath rules_math;

// The rules' sine, cosine, arc tangent (of y / x, in (-180, 180]) and arc
// sine in degrees: everything the rules compute, and so the rule hash sees,
// goes through these. The game's own results lie within one unit in the
// last place of the exact value in degrees: each is one of the two doubles
// next to it (tests/unit/core/rules_math_test.cpp; the most seen is 0.8 of
// a unit for Sin and Cos, 0.51 for ATan2 and ASin). Whole multiples of 90
// degrees give exactly 0 and +-1, ATan2 and ASin exactly 0, 45, 90 and 180
// where the exact value is that. Infinite or NaN arguments give NaN (ATan2 follows C's
// atan2 for infinities and signed zeros).
double Sin(double deg);
double Cos(double deg);
double ATan2(double y, double x);
double ASin(double v);

// e^v, v^4 and the length of (x, y), in float for the rules; the game's own
// are within one unit in the last place of float as well.
float Exp(float v);
float Pow4(float v);
float Hypot(float x, float y);

// The C library's sine, cosine, arc tangent and arc sine in degrees, for
// what only draws (the light's geometry, the lighting passes): their last
// bit may differ from library to library, which no rule may see.
inline double LibrarySin(double deg) { return std::sin(deg * kDegToRad); }
inline double LibraryCos(double deg) { return std::cos(deg * kDegToRad); }
inline double LibraryATan2(double y, double x) { return std::atan2(y, x) * kRadToDeg; }
inline double LibraryASin(double v) { return std::asin(v) * kRadToDeg; }

// Float-to-int conversion truncates toward zero everywhere in the game.
inline int Trunc(double v) { return static_cast<int>(v); }

// A smooth beat for things that pulse on screen: 0 at whole multiples of
// `period` milliseconds, 1 half-way between.
inline float Pulse(int now_ms, int period_ms) {
  const double phase =
      static_cast<double>((now_ms % period_ms + period_ms) % period_ms) / period_ms;
  return static_cast<float>(0.5 - 0.5 * std::cos(phase * 2 * kPi));
}
