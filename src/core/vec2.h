#pragma once

#include <cmath>

// A 2D vector in the precision a rule works in: positions and directions of
// figures and projectiles in float, drop reach in double, spawn tests in
// whole pixels. The operations work in T (the square root of an int length
// in double), so a rule keeps exactly the results it had with loose pairs.
template <class T>
struct Vec2 {
  T x = 0;
  T y = 0;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, T k) { return {a.x * k, a.y * k}; }
  friend constexpr Vec2 operator/(Vec2 a, T k) { return {a.x / k, a.y / k}; }
  friend constexpr bool operator==(const Vec2&, const Vec2&) = default;

  constexpr T Dot(Vec2 b) const { return x * b.x + y * b.y; }
  // The z of the cross product: |a||b| sin of the angle from a to b.
  constexpr T Cross(Vec2 b) const { return x * b.y - y * b.x; }
  auto Length() const { return std::sqrt(x * x + y * y); }
};

using Vec2f = Vec2<float>;
using Vec2d = Vec2<double>;
using Vec2i = Vec2<int>;

// Returns the length and scales `v` to unit length when it is positive.
inline float NormalizeVector(Vec2f& v) {
  const float len = v.Length();
  if (len > 0) {
    v.x /= len;
    v.y /= len;
  }
  return len;
}
