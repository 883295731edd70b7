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
