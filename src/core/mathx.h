#pragma once

#include <cmath>

// Degree-based trigonometry: direction 0 points along +x and angles grow
// clockwise on screen (y points down).
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

inline double Sin(double deg) { return std::sin(deg * kDegToRad); }
inline double Cos(double deg) { return std::cos(deg * kDegToRad); }
inline double ATan2(double y, double x) { return std::atan2(y, x) * kRadToDeg; }
inline double ASin(double v) { return std::asin(v) * kRadToDeg; }

// Float-to-int conversion truncates toward zero everywhere in the game.
inline int Trunc(double v) { return static_cast<int>(v); }

// A smooth beat for things that pulse on screen: 0 at whole multiples of
// `period` milliseconds, 1 half-way between.
inline float Pulse(int now_ms, int period_ms) {
  const double phase = static_cast<double>((now_ms % period_ms + period_ms) % period_ms) / period_ms;
  return static_cast<float>(0.5 - 0.5 * std::cos(phase * 2 * kPi));
}
