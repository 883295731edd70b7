/*
 * Composites float RGBA images, moves them to and from 8-bit PNG through libpng, and supplies
 * seeded noise and signed-distance shapes to fill them. Shapes reach an image through DrawShapes,
 * which averages their distance and colour callbacks over subsamples and passes one colour and
 * coverage per pixel to Over. Pixels hold straight colour, so both functions weight by alpha while
 * mixing and divide it out before storing. The noise keeps no running state: Noise, Fbm and Worley
 * rest on Hash32, so equal coordinates and seeds give equal results.
 */
#include "canvas.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace ag {

// ---------------------------------------------------------------- image

TImage::TImage(int w, int h, TCol fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

TCol TImage::Sample(float x, float y) const {
  // Shifts to pixel-centre coordinates: x = 2.0 becomes 1.5, which blends pixels 1 and 2 equally.
  // Channels are mixed without alpha weighting, so the colour of transparent neighbours counts
  // too.
  float fx = x - 0.5f, fy = y - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto get = [&](int xx, int yy) {
    // Repeats the border pixels outwards; the image must hold at least one pixel for this range to
    // be valid.
    xx = std::clamp(xx, 0, w_ - 1);
    yy = std::clamp(yy, 0, h_ - 1);
    return At(xx, yy);
  };
  return Mix(Mix(get(x0, y0), get(x0 + 1, y0), tx), Mix(get(x0, y0 + 1), get(x0 + 1, y0 + 1), tx),
             ty);
}

void TImage::Over(int x, int y, TCol c, float cov) {
  // Pixels outside are dropped silently, which lets Blit place a source partly off the image.
  if (!Inside(x, y)) return;
  float a = Clamp01(c.a * cov);
  if (a <= 0.f) return;
  TCol& d = At(x, y);
  float out_a = a + d.a * (1.f - a);
  if (out_a <= 0.f) {
    d = {};
    return;
  }
  // What the old pixel still contributes through the new one. With both alphas at 0.5, out_a is
  // 0.75 and k is 0.25, so the new colour weighs 2/3 and the old 1/3.
  float k = d.a * (1.f - a);
  d.r = (c.r * a + d.r * k) / out_a;
  d.g = (c.g * a + d.g * k) / out_a;
  d.b = (c.b * a + d.b * k) / out_a;
  d.a = out_a;
}

void TImage::Blit(const TImage& src, int dx, int dy) {
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x) Over(x + dx, y + dy, src.At(x, y));
}

void TImage::BleedTransparent(int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    // Each pass reads px_ and writes to a copy, so colour spreads one pixel per pass whatever the
    // scan order. Writing in place would smear it right and down.
    std::vector<TCol> next = px_;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        if (At(x, y).a > 0.f) continue;
        float r = 0, g = 0, b = 0, wsum = 0;
        for (int oy = -1; oy <= 1; ++oy)
          for (int ox = -1; ox <= 1; ++ox) {
            if (!Inside(x + ox, y + oy)) continue;
            const TCol& n = At(x + ox, y + oy);
            // weight by alpha; pixels filled in an earlier pass count a little
            float wgt = n.a > 0.f ? n.a : (n.r + n.g + n.b > 0.f ? 0.05f : 0.f);
            r += n.r * wgt;
            g += n.g * wgt;
            b += n.b * wgt;
            wsum += wgt;
          }
        // Alpha stays 0, so the pixel remains invisible and later passes visit it again.
        if (wsum > 0.f) next[static_cast<size_t>(y) * w_ + x] = {r / wsum, g / wsum, b / wsum, 0.f};
      }
    px_.swap(next);
  }
}

// ---------------------------------------------------------------- png

namespace {

uint8_t To8(float v) {
  // The added half rounds to nearest: 0.5 gives 128.0. Clamping first keeps the sum at 255.5 or
  // less, which truncates to 255.
  float c = Clamp01(v) * 255.f + 0.5f;
  return static_cast<uint8_t>(c);
}

// Closes the file on every way out of the reader and writer, exceptions included.
struct TPngFile {
  FILE* f = nullptr;
  ~TPngFile() {
    if (f) std::fclose(f);
  }
};

// libpng reports errors through longjmp; keep the setjmp frame free of C++ objects.
bool WriteRows(FILE* f, int w, int h, int channels, std::vector<png_bytep>& rows, char* err,
               size_t err_len) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    std::snprintf(err, err_len, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 at first; a later libpng error jumps back here with a nonzero value. One
  // branch thus cleans up after both a failed info allocation and any error below.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::snprintf(err, err_len, "libpng failed while writing");
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePng(const std::string& path, const TImage& img, bool with_alpha) {
  const int ch = with_alpha ? 4 : 3;
  std::vector<uint8_t> data(static_cast<size_t>(img.Width()) * img.Height() * ch);
  std::vector<png_bytep> rows(img.Height());
  for (int y = 0; y < img.Height(); ++y) {
    uint8_t* row = data.data() + static_cast<size_t>(y) * img.Width() * ch;
    // Row pointers lead into data, which must keep its size until libpng has written the rows.
    rows[y] = row;
    for (int x = 0; x < img.Width(); ++x) {
      const TCol& c = img.At(x, y);
      row[x * ch + 0] = To8(c.r);
      row[x * ch + 1] = To8(c.g);
      row[x * ch + 2] = To8(c.b);
      // Without alpha the straight colour is written as it is, not blended against a background.
      if (with_alpha) row[x * ch + 3] = To8(c.a);
    }
  }
  TPngFile file;
  file.f = std::fopen(path.c_str(), "wb");
  if (!file.f) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  char err[128] = {};
  if (!WriteRows(file.f, img.Width(), img.Height(), ch, rows, err, sizeof err))
    throw std::runtime_error("cannot write " + path + ": " + err);
  // Forces buffered bytes out now, so that a full disk is reported here; the result of the later
  // fclose is not looked at.
  if (std::fflush(file.f) != 0 || std::ferror(file.f))
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

namespace {

bool ReadRows(FILE* f, std::vector<uint8_t>& data, int& w, int& h, char* err, size_t err_len) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    std::snprintf(err, err_len, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::snprintf(err, err_len, "not a readable PNG");
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  // These four settings bring the input to 8-bit RGBA: palettes and low-depth greys are expanded,
  // 16-bit samples cut to 8, grey copied to RGB, and opaque alpha added where there is none. The
  // buffer size and row stride below rely on exactly four bytes per pixel.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  w = static_cast<int>(png_get_image_width(png, info));
  h = static_cast<int>(png_get_image_height(png, info));
  data.resize(static_cast<size_t>(w) * h * 4);
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) rows[y] = data.data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

TImage ReadPng(const std::string& path) {
  TPngFile file;
  file.f = std::fopen(path.c_str(), "rb");
  if (!file.f) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  std::vector<uint8_t> data;
  int w = 0, h = 0;
  char err[128] = {};
  if (!ReadRows(file.f, data, w, h, err, sizeof err))
    throw std::runtime_error("cannot read " + path + ": " + err);
  TImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = data.data() + (static_cast<size_t>(y) * w + x) * 4;
      // Dividing by 255 mirrors To8, so a byte read here is written back unchanged.
      img.At(x, y) = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
  return img;
}

// ---------------------------------------------------------------- noise

uint32_t Hash32(int32_t x, int32_t y, uint32_t seed) {
  auto mix_bits = [](uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
  };
  // The offset keeps seed 0 from starting at zero, a value mix_bits maps to itself. Mixing again
  // after each coordinate makes the order of x and y matter.
  uint32_t h = mix_bits(seed + 0x9E3779B9u);
  h = mix_bits(h ^ static_cast<uint32_t>(x));
  h = mix_bits(h ^ static_cast<uint32_t>(y));
  return h;
}

namespace {

const std::array<TV2, 16>& gradients() {
  static const std::array<TV2, 16> g = [] {
    std::array<TV2, 16> t{};
    // The half step puts the first direction at 11.25 degrees and the rest 22.5 apart, so none
    // lies along an axis.
    for (int i = 0; i < 16; ++i) t[i] = Polar(1.f, (i + 0.5f) * 2.f * kPi / 16.f);
    return t;
  }();
  return g;
}

// Runs from 0 to 1 with zero first and second derivatives at both ends, which hides the seams
// between noise cells.
inline float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }

}  // namespace

float Noise(float x, float y, uint32_t seed) {
  const auto& g = gradients();
  // Floor, not truncation, keeps cells continuous below zero: x = -0.25 lies in cell -1 with dx =
  // 0.75.
  float fx0 = std::floor(x), fy0 = std::floor(y);
  int ix = static_cast<int>(fx0), iy = static_cast<int>(fy0);
  float dx = x - fx0, dy = y - fy0;
  auto corner = [&](int cx, int cy, float ox, float oy) {
    const TV2& v = g[Hash32(ix + cx, iy + cy, seed) & 15u];
    return v.x * ox + v.y * oy;
  };
  float n00 = corner(0, 0, dx, dy), n10 = corner(1, 0, dx - 1.f, dy);
  float n01 = corner(0, 1, dx, dy - 1.f), n11 = corner(1, 1, dx - 1.f, dy - 1.f);
  float u = Fade(dx), v = Fade(dy);
  // At a cell's centre each corner is 0.707 away, so a unit gradient gives at most 0.707 there;
  // 1.4 stretches that to about 0.99.
  return 1.4f * Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
}

float Fbm(float x, float y, int octaves, uint32_t seed, float lacunarity, float gain) {
  float sum = 0.f, amp = 1.f, norm = 0.f;
  for (int i = 0; i < octaves; ++i) {
    // A separate seed per octave keeps the layers from repeating one pattern at different scales.
    // Dividing by norm holds the range whatever the gain; octaves must be at least 1, or norm
    // stays 0.
    sum += amp * Noise(x, y, seed + static_cast<uint32_t>(i) * 1013u);
    norm += amp;
    amp *= gain;
    x *= lacunarity;
    y *= lacunarity;
  }
  return sum / norm;
}

TCell Worley(float x, float y, uint32_t seed) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  TCell c{1e9f, 1e9f, 0};
  for (int oy = -1; oy <= 1; ++oy)
    for (int ox = -1; ox <= 1; ++ox) {
      int cx = ix + ox, cy = iy + oy;
      uint32_t h = Hash32(cx, cy, seed);
      // One hash places the cell's single point: the low 16 bits give x and the high 16 give y, so
      // low bits of 0x8000 mean the middle in x.
      float px = cx + (h & 0xFFFF) / 65536.f;
      float py = cy + (h >> 16) / 65536.f;
      float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
      if (d < c.f1) {
        // The old nearest point becomes the second, keeping f1 <= f2. The id is the hash of the
        // winning point's cell, so it stays constant over the whole region nearest to that point.
        c.f2 = c.f1;
        c.f1 = d;
        c.id = h;
      } else if (d < c.f2) {
        c.f2 = d;
      }
    }
  return c;
}

// ---------------------------------------------------------------- shapes

float SdEllipse(TV2 p, TV2 c, float rx, float ry) {
  TV2 q = p - c;
  TV2 n{q.x / rx, q.y / ry};
  float k0 = Length(n);
  // At the centre k0 and k1 both vanish, so the division below would be 0/0.
  if (k0 < 1e-6f) return -std::min(rx, ry);
  TV2 n2{q.x / (rx * rx), q.y / (ry * ry)};
  float k1 = Length(n2);
  // k0 is 1 on the outline, and k0 / k1 turns the scaled excess back into a length. With rx = 4
  // and a point 6 along x, this is 1.5 * 0.5 / 0.375 = 2.
  return k0 * (k0 - 1.f) / k1;
}

float SdBox(TV2 p, TV2 c, TV2 half_size, float radius) {
  // Measures to a box shrunk by radius, then takes radius off again, which rounds the corners
  // without growing the box. The radius should not exceed the smaller half size.
  TV2 q{std::fabs(p.x - c.x) - half_size.x + radius, std::fabs(p.y - c.y) - half_size.y + radius};
  TV2 m{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return Length(m) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float SdSegment(TV2 p, TV2 a, TV2 b) {
  TV2 pa = p - a, ba = b - a;
  float bb = Dot(ba, ba);
  // When a and b coincide, the result is the distance to that point.
  float h = bb > 0.f ? Clamp01(Dot(pa, ba) / bb) : 0.f;
  return Length(pa - ba * h);
}

float SdPolygon(TV2 p, const std::vector<TV2>& v) {
  const size_t n = v.size();
  // Holds the squared distance until the return. The outline needs at least one vertex and no two
  // equal neighbours, as edge length is a divisor.
  float d = Dot(p - v[0], p - v[0]);
  float s = 1.f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    TV2 e = v[j] - v[i], w = p - v[i];
    TV2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
    d = std::min(d, Dot(b, b));
    // Flips the sign for each edge crossed, so either winding works. The half-open y test counts a
    // vertex shared by two edges once.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float SdTaper(TV2 p, const std::vector<TV2>& pts, float r0, float r1) {
  // cumulative length for the radius interpolation
  float total = 0.f;
  for (size_t i = 1; i < pts.size(); ++i) total += Length(pts[i] - pts[i - 1]);
  float best = 1e9f, run = 0.f;
  for (size_t i = 1; i < pts.size(); ++i) {
    TV2 a = pts[i - 1], b = pts[i];
    TV2 pa = p - a, ba = b - a;
    float seg_len = Length(ba);
    float h = seg_len > 0.f ? Clamp01(Dot(pa, ba) / (seg_len * seg_len)) : 0.f;
    // The radius follows arc length, not point index: on two segments of 10 with radii 4 to 2, the
    // middle of the second is at 15/20, giving 2.5.
    float r = Lerp(r0, r1, total > 0.f ? (run + h * seg_len) / total : 0.f);
    best = std::min(best, Length(pa - ba * h) - r);
    run += seg_len;
  }
  // Fewer than two points leave 1e9, which DrawShapes treats as far outside.
  return best;
}

float Smin(float a, float b, float k) {
  // Equal inputs give a - k/4, the deepest blend; inputs at least k apart give the plain minimum.
  // k must not be 0.
  float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return Lerp(b, a, h) - k * h * (1.f - h);
}

std::vector<TV2> Bezier(TV2 a, TV2 b, TV2 c, int steps) {
  std::vector<TV2> out;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    float u = 1.f - t;
    out.push_back(a * (u * u) + b * (2.f * u * t) + c * (t * t));
  }
  return out;
}

TV2 SdfGrad(const TSdf& f, TV2 p, float eps) {
  float dx = f({p.x + eps, p.y}) - f({p.x - eps, p.y});
  float dy = f({p.x, p.y + eps}) - f({p.x, p.y - eps});
  // No division by 2 * eps is needed, since only the direction survives. It points towards growing
  // distance, and a flat spot yields (1, 0).
  return Normalize({dx, dy});
}

void DrawShapes(TImage& img, const std::vector<TShape>& shapes, int ss) {
  const int w = img.Width(), h = img.Height();
  std::vector<int> live;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      TV2 centre{x + 0.5f, y + 0.5f};
      live.clear();
      for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].sdf(centre) < 0.75f) live.push_back(static_cast<int>(i));
      if (live.empty()) continue;
      // premultiplied accumulation of the shape stack over transparent
      float ar = 0, ag_ = 0, ab = 0, aa = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          TV2 p{x + (sx + 0.5f) / ss, y + (sy + 0.5f) / ss};
          float r = 0, g = 0, b = 0, a = 0;
          // live keeps the order of shapes, so later entries are painted on top.
          for (int i : live) {
            float d = shapes[i].sdf(p);
            if (d >= 0.f) continue;
            TCol c = shapes[i].shade(p, d);
            float ca = Clamp01(c.a);
            r = c.r * ca + r * (1.f - ca);
            g = c.g * ca + g * (1.f - ca);
            b = c.b * ca + b * (1.f - ca);
            a = ca + a * (1.f - ca);
          }
          ar += r;
          ag_ += g;
          ab += b;
          aa += a;
        }
      float n = static_cast<float>(ss * ss);
      ar /= n;
      ag_ /= n;
      ab /= n;
      aa /= n;
      if (aa <= 0.f) continue;
      // Dividing by aa restores straight colour. Opaque red over 4 of 16 samples has ar = aa =
      // 0.25, so it goes in as full red with coverage 0.25.
      img.Over(x, y, {ar / aa, ag_ / aa, ab / aa, 1.f}, aa);
    }
}

TImage RenderShapes(int w, int h, const std::vector<TShape>& shapes, int ss) {
  TImage img(w, h);
  DrawShapes(img, shapes, ss);
  return img;
}

}  // namespace ag
