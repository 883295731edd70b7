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

inline float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float e0, float e1, float x)
{
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float k) { return {a.x * k, a.y * k}; }
inline V2 operator*(float k, V2 a) { return {a.x * k, a.y * k}; }
inline float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float cross(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
inline float length(V2 a) { return std::sqrt(dot(a, a)); }
inline V2 normalize(V2 a)
{
    float l = length(a);
    return l > 1e-6f ? a * (1.f / l) : V2{1, 0};
}
inline V2 rotate(V2 a, float ang)
{
    float c = std::cos(ang), s = std::sin(ang);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline V2 polar(float r, float ang) { return {r * std::cos(ang), r * std::sin(ang)}; }

// ---------------------------------------------------------------- colour

// Straight (not premultiplied) RGBA, components 0..1.
struct Col {
    float r = 0, g = 0, b = 0, a = 0;
};
inline Col rgb(int r, int g, int b, float a = 1.f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
inline Col grey(float v, float a = 1.f) { return {v, v, v, a}; }
inline Col mix(Col a, Col b, float t)
{
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
inline Col shade(Col c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Col withAlpha(Col c, float a) { return {c.r, c.g, c.b, a}; }

// ---------------------------------------------------------------- image

class Image {
public:
    Image() = default;
    Image(int w, int h, Col fill = {});

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Col& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Col& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // Bilinear sample at continuous coordinates (pixel centres at i + 0.5), clamped.
    Col sample(float x, float y) const;

    // Composite colour c (its alpha times cov) over pixel (x, y).
    void over(int x, int y, Col c, float cov = 1.f);
    // Composite a whole image over this one at an integer offset.
    void blit(const Image& src, int dx, int dy);

    // Give fully transparent pixels the colour of nearby opaque ones so that
    // linear filtering in the game does not pull dark fringes into edges.
    void bleedTransparent(int passes = 4);

private:
    int w_ = 0, h_ = 0;
    std::vector<Col> px_;
};

// Writes 8-bit PNG (RGB when withAlpha is false). Throws std::runtime_error.
void writePng(const std::string& path, const Image& img, bool withAlpha);
// Reads an 8-bit RGB/RGBA PNG. Throws std::runtime_error.
Image readPng(const std::string& path);

// ---------------------------------------------------------------- randomness

// splitmix64: tiny, fast and the same on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next()
    {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float uni() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    float range(float a, float b) { return a + (b - a) * uni(); }
    int irange(int lo, int hiInclusive)
    {
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hiInclusive - lo + 1));
    }
    bool chance(float p) { return uni() < p; }

private:
    uint64_t s_;
};

uint32_t hash32(int32_t x, int32_t y, uint32_t seed);
// Uniform [0,1) from lattice point.
inline float hashf(int32_t x, int32_t y, uint32_t seed)
{
    return static_cast<float>(hash32(x, y, seed) >> 8) / static_cast<float>(1u << 24);
}
// Gradient noise, roughly -1..1.
float noise(float x, float y, uint32_t seed);
// Fractal sum of noise, roughly -1..1.
float fbm(float x, float y, int octaves, uint32_t seed, float lacunarity = 2.f, float gain = 0.5f);
// Cellular noise: distances to the nearest and second nearest feature point.
struct Cell {
    float f1, f2;
    uint32_t id;
};
Cell worley(float x, float y, uint32_t seed);

// ---------------------------------------------------------------- shapes

// Signed distances: negative inside.
inline float sdCircle(V2 p, V2 c, float r) { return length(p - c) - r; }
float sdEllipse(V2 p, V2 c, float rx, float ry); // approximate, fine for small radii
float sdBox(V2 p, V2 c, V2 halfSize, float radius = 0.f);
float sdSegment(V2 p, V2 a, V2 b); // distance to the segment (unsigned)
inline float sdCapsule(V2 p, V2 a, V2 b, float r) { return sdSegment(p, a, b) - r; }
float sdPolygon(V2 p, const std::vector<V2>& v);
// Stroke along a polyline whose radius goes linearly from r0 to r1.
float sdTaper(V2 p, const std::vector<V2>& pts, float r0, float r1);
inline float opUnion(float a, float b) { return std::min(a, b); }
inline float opSub(float a, float b) { return std::max(a, -b); }
inline float opInter(float a, float b) { return std::max(a, b); }
float smin(float a, float b, float k);
std::vector<V2> bezier(V2 a, V2 b, V2 c, int steps = 10); // quadratic

using Sdf = std::function<float(V2)>;
// Colour of a shape at p; d is the signed distance there (<= 0).
using Shader = std::function<Col(V2 p, float d)>;

struct Shape {
    Sdf sdf;
    Shader shade;
};

// Renders shapes back to front with ss x ss supersampling per pixel into
// a transparent image of the given size (shapes are drawn in image coordinates).
Image renderShapes(int w, int h, const std::vector<Shape>& shapes, int ss = 4);
// Composite the shapes over an existing image.
void drawShapes(Image& img, const std::vector<Shape>& shapes, int ss = 4);

// Gradient of an SDF by central differences.
V2 sdfGrad(const Sdf& f, V2 p, float eps = 0.35f);

} // namespace ag
