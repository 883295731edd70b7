#include "light/light_trig.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/mathx.h"

namespace {

constexpr double kHalfPi = kPi / 2;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whether every value in [approx - kTrigError, approx + kTrigError] rounds
// to the same float, and which. Rounding never runs backwards, so the ends
// decide.
bool RoundsToOneFloat(double approx, float& out) {
  const float lo = static_cast<float>(approx - kTrigError);
  const float hi = static_cast<float>(approx + kTrigError);
  if (!SameFloat(lo, hi)) return false;
  out = lo;
  return true;
}

// The library's cosine and sine of every whole degree from -360 to 360.
struct TWholeDegree {
  double cos, sin;
};
const std::array<TWholeDegree, 721> kWholeDegrees = [] {
  std::array<TWholeDegree, 721> table;
  for (int k = -360; k <= 360; ++k) table[k + 360] = {Cos(k), Sin(k)};
  return table;
}();

// atan(k / 16) for k = 0..16, from the library.
const std::array<double, 17> kAtanSteps = [] {
  std::array<double, 17> steps;
  for (int k = 0; k <= 16; ++k) steps[k] = std::atan(k / 16.0);
  return steps;
}();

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
double ApproxATan2(double y, double x) {
  static constexpr double kSteepBase[2] = {0, kHalfPi};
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

}  // namespace

TApproxCosSin TApproxCosSin::Of(float deg) {
  if (!(std::abs(deg) <= 360)) return {kNaN, kNaN};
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
  const TWholeDegree& w = kWholeDegrees[k + 360];
  return {w.cos * cos_h - w.sin * sin_h, w.sin * cos_h + w.cos * sin_h};
}

float CosAsFloat(float deg) {
  float out;
  if (RoundsToOneFloat(TApproxCosSin::Of(deg).cos, out)) return out;
  return static_cast<float>(Cos(deg));
}

float DirectionDegrees(float dy, float dx) {
  // On the axes the sign of a zero decides between -180 and 180 degrees;
  // the library settles those.
  if (dx != 0 && dy != 0 && std::isfinite(dx) && std::isfinite(dy)) {
    const double a = ApproxATan2(dy, dx);
    // Both ends lie between 180 and 540 degrees. Within one turn of
    // Wrap360 it never runs backwards either.
    const double t_lo = (a - kTrigError) * kRadToDeg + 360.0;
    const double t_hi = (a + kTrigError) * kRadToDeg + 360.0;
    const double turn = 360.0 * static_cast<double>(t_lo >= 360.0);
    const float lo = static_cast<float>(t_lo - turn);
    const float hi = static_cast<float>(t_hi - turn);
    if (((t_lo >= 360.0) == (t_hi >= 360.0)) & SameFloat(lo, hi)) return lo;
  }
  return static_cast<float>(Wrap360(ATan2(dy, dx) + 360.0));
}
