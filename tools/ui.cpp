// Interface art: the HUD strip, menu button, bar fill, slot selector and cursor.
// Dark stone set in blackened iron, to match the dungeon walls.
#include <cmath>

#include "assets.h"
#include "core/layout.h"

namespace ag {

namespace {

const TV2 kLightDir{-0.7071f, -0.7071f};  // upper left, as on the map

struct TBox {
  float x0, y0, x1, y1;
};

// Dark stone slab texture, brightness around `tone`.
TCol Slab(TV2 p, float tone, uint32_t seed) {
  float g = tone * StoneGrain(p, seed);
  return Shade(Rgb(255, 248, 238), g);
}

// Iron: cool dark grey with fine brushed streaks.
TCol Iron(TV2 p, float tone) {
  float streak = 0.06f * Noise(p.x / 14.f, p.y * 1.3f, 0x1207u) +
                 0.05f * Noise(p.x * 0.9f, p.y * 0.9f, 0x1208u);
  return Shade(Rgb(200, 204, 214), tone * (1.f + streak));
}

// Brightness change of a bevel `width` wide inside the box edge at p.
// raised: lit on the upper left; sunken: lit on the lower right.
float Bevel(TV2 p, const TBox& b, float width, bool raised) {
  struct TSide {
    float d;
    TV2 n;
  };
  const TSide sides[4] = {
      {p.x - b.x0, {-1, 0}}, {b.x1 - p.x, {1, 0}}, {p.y - b.y0, {0, -1}}, {b.y1 - p.y, {0, 1}}};
  float best = 1e9f, out = 0.f;
  for (const TSide& s : sides)
    if (s.d < best) {
      best = s.d;
      float facing = Dot(s.n, kLightDir) * (raised ? 1.f : -1.f);
      out = facing;
    }
  if (best >= width || best < 0.f) return 0.f;
  float t = 1.f - best / width;
  return out * t;
}

bool InBox(TV2 p, const TBox& b) { return p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1; }

void Rivet(TImage& img, TV2 c, float r) {
  std::vector<TShape> s;
  s.push_back({[c, r](TV2 p) {
                 return SdCircle(p, c + TV2{0.6f, 0.8f}, r + 0.6f);
               },
               [](TV2, float) { return Rgb(0, 0, 0, 0.6f); }});
  s.push_back({[c, r](TV2 p) { return SdCircle(p, c, r); },
               [c, r](TV2 p, float) {
                 TV2 rel = (p - c) * (1.f / r);
                 float z = std::sqrt(std::max(0.f, 1.f - Dot(rel, rel)));
                 float lam = Clamp01(Dot(rel, kLightDir) * 0.8f + z * 0.5f);
                 TCol col = Shade(Rgb(150, 140, 125), 0.25f + 0.75f * lam);
                 return Mix(col, Rgb(240, 230, 210), std::pow(lam, 8.f) * 0.7f);
               }});
  DrawShapes(img, s, 4);
}

// Iron bezel `w` wide around `inner`, and a dark recess inside it.
void Recess(TImage& img, const TBox& inner, float w, float recess_tone) {
  TBox outer{inner.x0 - w, inner.y0 - w, inner.x1 + w, inner.y1 + w};
  for (int y = static_cast<int>(outer.y0) - 3; y < static_cast<int>(outer.y1) + 4; ++y)
    for (int x = static_cast<int>(outer.x0) - 3; x < static_cast<int>(outer.x1) + 4; ++x) {
      if (!img.Inside(x, y)) continue;
      TV2 p{x + 0.5f, y + 0.5f};
      TCol& d = img.At(x, y);
      if (InBox(p, inner)) {
        // sunken floor of the slot, shadowed under its top and left rim
        float top = std::min(p.y - inner.y0, p.x - inner.x0);
        float shadow_k = 1.f - 0.6f * (1.f - Smoothstep(0.f, 5.f, top));
        TCol c = Slab(p, recess_tone, 0x5107u);
        d = WithAlpha(Shade(c, shadow_k), 1.f);
      } else if (InBox(p, outer)) {
        float b = Bevel(p, outer, 1.6f, true);
        // inner edge of the bezel faces into the recess: lit on the lower right
        float inner_edge = 0.f;
        {
          float dl = inner.x0 - p.x, dr = p.x - inner.x1, dt = inner.y0 - p.y, db = p.y - inner.y1;
          float m = std::max(std::max(dl, dr), std::max(dt, db));
          if (m < 1.2f) {
            TV2 n = dl == m ? TV2{1, 0} : dr == m ? TV2{-1, 0} : dt == m ? TV2{0, 1} : TV2{0, -1};
            inner_edge = Dot(n, kLightDir) * -1.f * (1.f - m / 1.2f);
          }
        }
        TCol c = Iron(p, 0.30f + 0.25f * b + 0.18f * inner_edge);
        d = WithAlpha(c, 1.f);
      } else {
        // soft shadow of the bezel on the panel
        float dx = std::max(std::max(outer.x0 - p.x + 1.f, p.x - outer.x1 - 1.f), 0.f);
        float dy = std::max(std::max(outer.y0 - p.y + 1.f, p.y - outer.y1 - 1.f), 0.f);
        float dist = std::sqrt(dx * dx + dy * dy);
        d = Shade(d, 1.f - 0.35f * (1.f - Smoothstep(0.f, 3.f, dist)));
      }
    }
  for (TV2 c : {TV2{outer.x0 + w * 0.5f, outer.y0 + w * 0.5f},
                TV2{outer.x1 - w * 0.5f, outer.y0 + w * 0.5f},
                TV2{outer.x0 + w * 0.5f, outer.y1 - w * 0.5f},
                TV2{outer.x1 - w * 0.5f, outer.y1 - w * 0.5f}})
    if (w >= 3.5f) Rivet(img, c, w * 0.34f);
}

// Round gem in an iron setting, beside each bar.
void BarGem(TImage& img, TV2 c, TCol hue) {
  std::vector<TShape> s;
  s.push_back({[c](TV2 p) { return SdCircle(p, c, 8.f); },
               [c](TV2 p, float d) {
                 float lam = Dot(Normalize(p - c), kLightDir) * (1.f - Clamp01(-d / 2.5f));
                 return Iron(p, 0.32f + 0.22f * lam);
               }});
  s.push_back({[c](TV2 p) { return SdCircle(p, c, 5.5f); },
               [c, hue](TV2 p, float) {
                 TV2 rel = (p - c) * (1.f / 5.5f);
                 // facets: eight wedges lit by direction
                 float ang = std::atan2(rel.y, rel.x);
                 float wedge = std::round(ang / (kPi / 4.f)) * (kPi / 4.f);
                 float r = Length(rel);
                 float facet =
                     r < 0.5f ? 0.85f : 0.55f + 0.4f * Dot(Polar(1.f, wedge), kLightDir) * -1.f;
                 TCol col = Shade(hue, 0.35f + 0.55f * facet);
                 float spec = 1.f - Smoothstep(0.f, 0.35f, Length(rel - TV2{-0.35f, -0.4f}));
                 return Mix(col, Rgb(255, 255, 255), 0.8f * spec);
               }});
  DrawShapes(img, s, 4);
}

}  // namespace

TImage MakeHud() {
  const int W = kMapWidth, H = kMapHeight - kHudTop;  // the strip below the map's play area
  TImage img(W, H);
  // stone slab laid in two courses of large blocks
  const float cuts0[] = {0, 150, 392, 610, 868, 1024};
  const float cuts1[] = {0, 96, 318, 540, 790, 1024};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      TV2 p{x + 0.5f, y + 0.5f};
      bool upper = p.y < 68.f;
      const float* cuts = upper ? cuts0 : cuts1;
      int k = 0;
      while (k < 4 && p.x >= cuts[k + 1]) ++k;
      TBox blk{cuts[k], upper ? 10.f : 68.f, cuts[k + 1], upper ? 68.f : 140.f};
      float tone = 0.22f + 0.04f * Hashf(k, upper ? 1 : 2, 0x4D0Eu);
      float b = Bevel(p, blk, 2.5f, true);
      TCol c = Slab(p, tone + 0.10f * b, 0x4D0Du + k * 7u + (upper ? 0u : 50u));
      float edge =
          std::min(std::min(p.x - blk.x0, blk.x1 - p.x), std::min(p.y - blk.y0, blk.y1 - p.y));
      c = Shade(c, 1.f - 0.5f * (1.f - Smoothstep(0.f, 1.f, edge)));
      img.At(x, y) = WithAlpha(c, 1.f);
    }
  // iron band along the top edge, with rivets
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < W; ++x) {
      TV2 p{x + 0.5f, y + 0.5f};
      float t = y / 8.f;
      float tone = y == 0 ? 0.22f : (y == 1 ? 0.62f : (y == 8 ? 0.10f : 0.44f - 0.2f * t));
      img.At(x, y) = WithAlpha(Iron(p, tone), 1.f);
    }
  for (int y = 9; y < 13; ++y)
    for (int x = 0; x < W; ++x) img.At(x, y) = Shade(img.At(x, y), 0.55f + 0.1f * (y - 9));
  for (float x = 16.f; x < W; x += 64.f) Rivet(img, {x, 4.5f}, 2.2f);

  // bars: recessed tracks with a gem at the left of each
  const TCol gems[3] = {Rgb(40, 220, 60), Rgb(0, 170, 255), Rgb(255, 140, 0)};
  for (int i = 0; i < 3; ++i) {
    float y = 32.f + 24.f * i;
    Recess(img, {48.f, y, 304.f, y + 16.f}, 3.f, 0.09f);
    BarGem(img, {28.f, y + 8.f}, gems[i]);
  }
  // buff slot and the spell slots
  Recess(img, {320.f, 32.f, 384.f, 96.f}, 4.f, 0.10f);
  const float slots[8] = {432, 504, 576, 648, 720, 800, 872, 944};
  for (float x : slots) Recess(img, {x, 32.f, x + 64.f, 96.f}, 3.5f, 0.10f);
  // engraved dividers: before the spells and between missiles and items
  for (float x : {408.f, 792.f})
    for (int y = 30; y < 99; ++y)
      for (int dx = -1; dx <= 1; ++dx) {
        TCol& c = img.At(static_cast<int>(x) + dx, y);
        c = Shade(c, dx < 0 ? 0.45f : (dx == 0 ? 0.6f : 1.45f));
      }
  for (float x : {408.f, 792.f}) {
    Rivet(img, {x, 27.f}, 2.f);
    Rivet(img, {x, 101.f}, 2.f);
  }
  // a sunken strip for the tooltip line
  const TBox tip{176.f, 108.f, 848.f, 128.f};
  for (int y = 104; y < H; ++y)
    for (int x = static_cast<int>(tip.x0) - 4; x < static_cast<int>(tip.x1) + 4; ++x) {
      TV2 p{x + 0.5f, y + 0.5f};
      // rounded ends
      float end_dist = std::max(tip.x0 - p.x, p.x - tip.x1);
      float d_top = p.y - tip.y0;
      float d = std::max(end_dist, -d_top);
      TCol& c = img.At(x, y);
      if (d < 0.f) {
        float shadow_k = 1.f - 0.55f * (1.f - Smoothstep(0.f, 4.f, std::min(d_top, -end_dist)));
        c = WithAlpha(Shade(Slab(p, 0.085f, 0x7107u), shadow_k), 1.f);
      } else if (d < 2.f) {
        // rim: dark above (the lip faces away from the light), lit at the far end
        c = Shade(c, d_top < 0.f ? 0.55f : 1.25f);
      }
    }
  return img;
}

TImage MakeButton() {
  const int W = 512, H = 64;
  TImage img(W, H);
  const TBox panel{8.f, 8.f, W - 8.f, H - 8.f};
  const float radius = 9.f;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      TV2 p{x + 0.5f, y + 0.5f};
      int n = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          TV2 q{x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f};
          if (SdBox(q, {W * 0.5f, H * 0.5f}, {W * 0.5f - 1.f, H * 0.5f - 1.f}, radius) < 0.f) ++n;
        }
      if (n == 0) continue;
      float cov = n / 16.f;
      float d_outer = -SdBox(p, {W * 0.5f, H * 0.5f}, {W * 0.5f - 1.f, H * 0.5f - 1.f}, radius);
      TCol c;
      if (InBox(p, panel)) {
        // raised stone panel, slightly convex
        float b = Bevel(p, panel, 3.f, true);
        float vy = (p.y - panel.y0) / (panel.y1 - panel.y0);
        float grad = 1.05f - 0.25f * vy;
        c = Slab(p, (0.22f + 0.16f * b) * grad, 0xB077u);
        // sunken seam just inside the frame
        float seam = std::min(std::min(p.x - panel.x0, panel.x1 - p.x),
                              std::min(p.y - panel.y0, panel.y1 - p.y));
        c = Shade(c, 1.f - 0.45f * (1.f - Smoothstep(0.f, 1.5f, seam)));
      } else {
        // iron frame: lit outer bevel, darker towards the panel
        float b = d_outer < 2.f ? Dot(Normalize(SdfGrad(
                                          [&](TV2 q) {
                                            return SdBox(q, {W * 0.5f, H * 0.5f},
                                                         {W * 0.5f - 1.f, H * 0.5f - 1.f}, radius);
                                          },
                                          p)),
                                      kLightDir) *
                                      (1.f - d_outer / 2.f)
                                : 0.f;
        float inner = std::max(std::max(panel.x0 - p.x, p.x - panel.x1),
                               std::max(panel.y0 - p.y, p.y - panel.y1));
        float to_panel = 1.f - Smoothstep(0.f, 2.5f, inner);
        c = Iron(p, 0.36f + 0.35f * b - 0.14f * to_panel + 0.16f * (0.5f - p.y / H));
      }
      img.At(x, y) = WithAlpha(c, cov);
    }
  // rivets in the corners and small diamonds at the ends
  for (TV2 c : {TV2{18, 18}, TV2{W - 18.f, 18}, TV2{18, H - 18.f}, TV2{W - 18.f, H - 18.f}})
    Rivet(img, c, 3.f);
  std::vector<TShape> s;
  for (float x : {30.f, W - 30.f}) {
    TV2 c{x, H * 0.5f};
    std::vector<TV2> d{{c.x, c.y - 7}, {c.x + 5, c.y}, {c.x, c.y + 7}, {c.x - 5, c.y}};
    s.push_back({[d](TV2 p) { return SdPolygon(p, d) - 1.f; },
                 [](TV2, float) { return Rgb(0, 0, 0, 0.5f); }});
    s.push_back({[d](TV2 p) { return SdPolygon(p, d); },
                 [c](TV2 p, float) {
                   TV2 rel = p - c;
                   float lit = (rel.x < 0.f) == (rel.y < 0.f) ? (rel.x < 0.f ? 0.75f : 0.3f) : 0.5f;
                   return Iron(p, lit);
                 }});
  }
  DrawShapes(img, s, 4);
  img.BleedTransparent();
  return img;
}

TImage MakeBar() {
  TImage img(256, 48);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 256; ++x) {
      float t = (y + 0.5f) / 16.f;
      // rounded profile with a gloss band in the upper third
      float v = 0.70f + 0.22f * std::sin(t * kPi);
      v += 0.16f * std::exp(-std::pow((t - 0.25f) / 0.1f, 2.f));
      if (y == 0) v = 0.86f;
      if (y == 15) v = 0.5f;
      v *= 1.f + 0.025f * Noise(x / 6.f, y / 3.f, 0xBA7u);
      img.At(x, y) = Grey(Clamp01(v));
    }
  // cell 1: a quieter version of the fill
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 256; ++x) img.At(x, 16 + y) = Grey(img.At(x, y).r * 0.6f);
  // cell 2: diagonal stripes marking a cost
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 256; ++x) {
      float acc = 0.f;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          float u = x + (sx + 0.5f) / 4.f + y + (sy + 0.5f) / 4.f;
          float m = std::fmod(u, 8.f);
          acc += m < 3.5f ? 1.f : 0.f;
        }
      acc /= 16.f;
      float edge = (y == 0 || y == 15) ? 0.35f : 0.f;
      img.At(x, 32 + y) = {1.f, 1.f, 1.f, std::max(0.6f * acc, edge)};
    }
  return img;
}

TImage MakeIconSelector() {
  TImage img(64, 64);
  auto bracket = [](TV2 p) {
    // distance to an L-shaped bracket in each corner
    TV2 q{std::min(p.x, 64.f - p.x), std::min(p.y, 64.f - p.y)};
    float a = SdBox(q, {8.5f, 2.5f}, {7.f, 1.5f});
    float b = SdBox(q, {2.5f, 8.5f}, {1.5f, 7.f});
    return std::min(a, b);
  };
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float acc = 0.f;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          TV2 p{x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f};
          float edge = std::min(std::min(p.x, 64.f - p.x), std::min(p.y, 64.f - p.y));
          float v = 0.f;
          if (bracket(p) < 0.f)
            v = 1.f;
          else if (edge < 1.f)
            v = 0.55f;  // thin frame line
          else
            v = 0.3f * std::exp(-(edge - 1.f) / 2.5f);  // glow falling inward
          acc += v;
        }
      float v = acc / 16.f;
      img.At(x, y) = v * 255.f >= 0.5f ? TCol{v, v, v, 1.f} : TCol{0, 0, 0, 0};
    }
  return img;
}

// Four white fades, each opaque along one side of its 64 x 64 cell and clear
// by the opposite one (left, right, top, bottom); the game stretches them
// along the window's edges and tints them.
TImage MakeScreenEdge() {
  TImage img(256, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float t = (x + 0.5f) / 64.f;  // 0 at the opaque side
      const float a = (1.f - t) * (1.f - t) * (1.f - 0.5f * t);
      const TCol c{1.f, 1.f, 1.f, a};
      img.At(x, y) = c;             // left
      img.At(64 + 63 - x, y) = c;   // right
      img.At(128 + y, x) = c;       // top
      img.At(192 + y, 63 - x) = c;  // bottom
    }
  return img;
}

TImage MakeCursor() {
  // White arrow with a one-pixel dark outline; the fill's tip is pixel (1, 1).
  const std::vector<TV2> arrow{{1.f, 1.f},     {1.f, 17.6f},  {5.f, 13.9f},  {8.1f, 20.6f},
                               {10.9f, 19.4f}, {7.9f, 12.9f}, {13.1f, 12.9f}};
  TImage img(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float fill = 0.f, line = 0.f;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          TV2 p{x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f};
          float d = SdPolygon(p, arrow);
          if (d < 0.f)
            fill += 1.f;
          else if (d < 1.f)
            line += 1.f;
        }
      fill /= 16.f;
      line /= 16.f;
      float a = Clamp01(fill + line);
      if (a <= 0.f) continue;
      float g = fill / a;
      img.At(x, y) = {g, g, g, a};
    }
  // make sure the hot spot is solid white and framed
  img.At(1, 1) = {1, 1, 1, 1};
  img.At(0, 0) = img.At(1, 0) = img.At(0, 1) = img.At(2, 1) = {0, 0, 0, 1};
  img.At(2, 1).a = 0.9f;
  img.BleedTransparent();
  return img;
}

}  // namespace ag
