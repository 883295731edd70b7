// Small software canvas for the asset generator: float RGBA images,
// deterministic noise, signed-distance shapes and PNG output.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ag {

constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------- maths

inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Smoothstep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}

struct TV2 {
  float x = 0, y = 0;
};
inline TV2 operator+(TV2 a, TV2 b) { return {a.x + b.x, a.y + b.y}; }
inline TV2 operator-(TV2 a, TV2 b) { return {a.x - b.x, a.y - b.y}; }
inline TV2 operator*(TV2 a, float k) { return {a.x * k, a.y * k}; }
inline TV2 operator*(float k, TV2 a) { return {a.x * k, a.y * k}; }
inline float Dot(TV2 a, TV2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(TV2 a, TV2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(TV2 a) { return std::sqrt(Dot(a, a)); }
inline TV2 Normalize(TV2 a) {
  float l = Length(a);
  return l > 1e-6f ? a * (1.f / l) : TV2{1, 0};
}
inline TV2 Rotate(TV2 a, float ang) {
  float c = std::cos(ang), s = std::sin(ang);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline TV2 Polar(float r, float ang) { return {r * std::cos(ang), r * std::sin(ang)}; }

// ---------------------------------------------------------------- colour

// Straight (not premultiplied) RGBA, components 0..1.
struct TCol {
  float r = 0, g = 0, b = 0, a = 0;
};
inline TCol Rgb(int r, int g, int b, float a = 1.f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
inline TCol Grey(float v, float a = 1.f) { return {v, v, v, a}; }
inline TCol Mix(TCol a, TCol b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline TCol Shade(TCol c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline TCol WithAlpha(TCol c, float a) { return {c.r, c.g, c.b, a}; }

// ---------------------------------------------------------------- image

class TImage {
public:
  TImage() = default;
  TImage(int w, int h, TCol fill = {});

  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  TCol& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const TCol& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

  // Bilinear sample at continuous coordinates (pixel centres at i + 0.5), clamped.
  TCol Sample(float x, float y) const;

  // Composite colour c (its alpha times cov) over pixel (x, y).
  void Over(int x, int y, TCol c, float cov = 1.f);
  // Composite a whole image over this one at an integer offset.
  void Blit(const TImage& src, int dx, int dy);

  // Give fully transparent pixels the colour of nearby opaque ones so that
  // linear filtering in the game does not pull dark fringes into edges.
  void BleedTransparent(int passes = 4);

private:
  int w_ = 0, h_ = 0;
  std::vector<TCol> px_;
};

// Writes 8-bit PNG (RGB when with_alpha is false). Throws std::runtime_error.
void WritePng(const std::string& path, const TImage& img, bool with_alpha);
// Reads an 8-bit RGB/RGBA PNG. Throws std::runtime_error.
TImage ReadPng(const std::string& path);

// ---------------------------------------------------------------- randomness

// splitmix64: tiny, fast and the same on every platform.
class TRng {
public:
  explicit TRng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uni() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float a, float b) { return a + (b - a) * Uni(); }
  int Irange(int lo, int hi_inclusive) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi_inclusive - lo + 1));
  }
  bool Chance(float p) { return Uni() < p; }

private:
  uint64_t s_;
};

uint32_t Hash32(int32_t x, int32_t y, uint32_t seed);
// Uniform [0,1) from lattice point.
inline float Hashf(int32_t x, int32_t y, uint32_t seed) {
  return static_cast<float>(Hash32(x, y, seed) >> 8) / static_cast<float>(1u << 24);
}
// Gradient noise, roughly -1..1.
float Noise(float x, float y, uint32_t seed);
// Fractal sum of noise, roughly -1..1.
float Fbm(float x, float y, int octaves, uint32_t seed, float lacunarity = 2.f, float gain = 0.5f);
// Cellular noise: distances to the nearest and second nearest feature point.
struct TCell {
  float f1, f2;
  uint32_t id;
};
TCell Worley(float x, float y, uint32_t seed);

// ---------------------------------------------------------------- shapes

// Signed distances: negative inside.
inline float SdCircle(TV2 p, TV2 c, float r) { return Length(p - c) - r; }
float SdEllipse(TV2 p, TV2 c, float rx, float ry);  // approximate, fine for small radii
float SdBox(TV2 p, TV2 c, TV2 half_size, float radius = 0.f);
float SdSegment(TV2 p, TV2 a, TV2 b);  // distance to the segment (unsigned)
inline float SdCapsule(TV2 p, TV2 a, TV2 b, float r) { return SdSegment(p, a, b) - r; }
float SdPolygon(TV2 p, const std::vector<TV2>& v);
// Stroke along a polyline whose radius goes linearly from r0 to r1.
float SdTaper(TV2 p, const std::vector<TV2>& pts, float r0, float r1);
inline float OpUnion(float a, float b) { return std::min(a, b); }
inline float OpSub(float a, float b) { return std::max(a, -b); }
inline float OpInter(float a, float b) { return std::max(a, b); }
float Smin(float a, float b, float k);
std::vector<TV2> Bezier(TV2 a, TV2 b, TV2 c, int steps = 10);  // quadratic

using TSdf = std::function<float(TV2)>;
// Colour of a shape at p; d is the signed distance there (<= 0).
using TShader = std::function<TCol(TV2 p, float d)>;

struct TShape {
  TSdf sdf;
  TShader shade;
};

// Renders shapes back to front with ss x ss supersampling per pixel into
// a transparent image of the given size (shapes are drawn in image coordinates).
TImage RenderShapes(int w, int h, const std::vector<TShape>& shapes, int ss = 4);
// Composite the shapes over an existing image.
void DrawShapes(TImage& img, const std::vector<TShape>& shapes, int ss = 4);

// Gradient of an SDF by central differences.
TV2 SdfGrad(const TSdf& f, TV2 p, float eps = 0.35f);

}  // namespace ag
