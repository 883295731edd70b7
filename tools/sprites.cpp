// Sprites: spell icons, the figures and their rim light, projectile, drop,
// flare and the window icon.
#include <cmath>

#include "assets.h"

namespace ag {

namespace {

// ------------------------------------------------------------------ shape helpers

TShape Solid(TSdf f, TCol c) {
  // The fill ignores both the point and the distance, so the shape is one flat colour, and its
  // alpha is the one carried in `c`.
  return {std::move(f), [c](TV2, float) { return c; }};
}

// Rounded, top-lit body: darker towards the outline, brightest where thickest.
TShape Domed(TSdf f, TCol c, float depth, float edge_dark = 0.45f, uint32_t grain_seed = 0) {
  return {std::move(f), [=](TV2 p, float d) {
            // Distances are negative inside, so -d is the depth below the edge. With the default
            // edge_dark of 0.45 the brightness is 0.55 at the edge, 0.775 at a quarter of `depth`
            // and 1 from `depth` inward. A part thinner than `depth` on each side never reaches
            // its full colour.
            float t = Clamp01(-d / depth);
            float k = 1.f - edge_dark * (1.f - std::sqrt(t));
            // Seed 0 stands for no grain, so it cannot be used to pick a noise pattern.
            if (grain_seed) k *= 1.f + 0.07f * Noise(p.x / 1.7f, p.y / 1.7f, grain_seed);
            return Shade(c, k);
          }};
}

// A dark line around a shape: draw it before the shape.
TShape Outline(TSdf f, float width, TCol c) {
  // Subtracting `width` grows the shape on every side, but the fill covers the whole grown area
  // and not just the rim. Anything translucent drawn on top, such as the glass of the mana potion,
  // lets this colour show through.
  return {[f, width](TV2 p) { return f(p) - width; }, [c](TV2, float) { return c; }};
}

// Soft glow spreading `radius` pixels outward from a shape.
TShape Glow(TSdf f, float radius, TCol c, float strength) {
  // This cut-off and the fade below must use the same radius: past it, t turns negative and its
  // square would grow again.
  return {[f, radius](TV2 p) { return f(p) - radius; },
          [f, radius, c, strength](TV2 p, float) {
            // Clamping to 0 gives the inside of the shape full strength. Outside, the alpha falls
            // with the square: halfway out t is 0.5, so a quarter of `strength` is left.
            float dist = std::max(0.f, f(p));
            float t = 1.f - dist / radius;
            return WithAlpha(c, strength * t * t);
          }};
}

// The smallest distance wins, which joins the parts into one shape. Outlining or lighting the
// union puts one line or glow around the group, where doing it part by part would draw lines
// across the joints and stack the glows.
TSdf Unite(std::vector<TSdf> parts) {
  return [parts = std::move(parts)](TV2 p) {
    // With an empty list this value is the result, so every point counts as far outside.
    float d = 1e9f;
    for (const TSdf& f : parts) d = std::min(d, f(p));
    return d;
  };
}

// These small factories bind the parameters of a distance function by value. The result can
// therefore be kept in a shape or a TFigure after the locals it was built from are gone.
TSdf Circle(TV2 c, float r) {
  return [=](TV2 p) { return SdCircle(p, c, r); };
}
TSdf Capsule(TV2 a, TV2 b, float r) {
  return [=](TV2 p) { return SdCapsule(p, a, b, r); };
}
TSdf Taper(std::vector<TV2> pts, float r0, float r1) {
  return [pts = std::move(pts), r0, r1](TV2 p) { return SdTaper(p, pts, r0, r1); };
}
TSdf Polygon(std::vector<TV2> v) {
  return [v = std::move(v)](TV2 p) { return SdPolygon(p, v); };
}
TSdf TBox(TV2 c, TV2 half, float r = 0.f) {
  return [=](TV2 p) { return SdBox(p, c, half, r); };
}
// Mirror a point across the horizontal line y = 32 (figures are symmetric about their facing).
TV2 MirrorY(TV2 p) { return {p.x, 64.f - p.y}; }
// The list is taken by value, so the caller's points stay as they were and can still be used for
// the other side. A point at y = 26 comes back at y = 38.
std::vector<TV2> MirrorY(std::vector<TV2> v) {
  for (TV2& p : v) p = MirrorY(p);
  return v;
}

// Outer and inner corners alternate at equal angles, beginning with an outer one at `turn`
// radians. With 4 points the corners lie 45 degrees apart. As y runs down, a turn of -kPi / 2
// makes the first point face up.
std::vector<TV2> Star(TV2 c, int points, float outer, float inner, float turn) {
  std::vector<TV2> v;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    v.push_back(c + Polar(r, turn + i * kPi / points));
  }
  return v;
}

// Cells are numbered row by row from the top left, as the game cuts them.
void CopyCell(TImage& sheet, const TImage& cell, int index) {
  // The column count comes from the two widths, so the sheet should be a whole number of cells
  // wide and at least one. In a 192 pixel sheet of 64 pixel cells there are 3 columns, and index 4
  // lands at left 64, top 64.
  const int columns = sheet.Width() / cell.Width();
  const int left = index % columns * cell.Width(), top = index / columns * cell.Height();
  // Pixels are replaced, alpha included, with no blending, so a cell overwrites whatever was there
  // before.
  for (int y = 0; y < cell.Height(); ++y)
    for (int x = 0; x < cell.Width(); ++x) sheet.At(left + x, top + y) = cell.At(x, y);
}

// ------------------------------------------------------------------ icons

// Energy symbol look: glow, dark rim, body running from the hue at the edge
// to near white inside.
void EnergySymbol(std::vector<TShape>& out, const TSdf& f, TCol hue, float core_depth = 4.f,
                  float glow_strength = 0.5f) {
  // The order matters: the glow lies lowest, the dark rim covers its inner part, and the body
  // covers all of the rim except the 1.6 pixels that stick out.
  out.push_back(Glow(f, 7.f, hue, glow_strength));
  out.push_back(Outline(f, 1.6f, WithAlpha(Shade(hue, 0.22f), 0.95f)));
  TCol deep = Shade(hue, 0.75f);
  TCol hot = Mix(hue, Rgb(255, 255, 255), 0.7f);
  out.push_back({f, [=](TV2, float d) {
                   // core_depth is how far inside the edge the body becomes hottest, so small
                   // shapes need a small value to get a bright middle. At a depth of 1 with
                   // core_depth 4, t is 0.25 and the smooth curve gives only about 0.16 of the way
                   // to the hot colour; with 1.5 it gives about 0.74.
                   float t = Clamp01(-d / core_depth);
                   return Mix(deep, hot, t * t * (3.f - 2.f * t));
                 }});
}

TImage IconLightAttack() {
  const TCol hue = Rgb(255, 128, 0);
  std::vector<TShape> s;
  TSdf bolt = Polygon({{39, 8}, {20, 36}, {31, 36}, {25, 57}, {46, 26}, {35, 26}, {45, 8}});
  EnergySymbol(s, bolt, hue, 3.f);
  // a few sparks around the bolt
  for (TV2 c : {TV2{17, 46}, TV2{48, 40}, TV2{51, 16}})
    EnergySymbol(s, Polygon(Star(c, 4, 3.5f, 1.f, 0.f)), hue, 1.5f, 0.35f);
  return RenderShapes(64, 64, s);
}

TImage IconBomb() {
  const TCol hue = Rgb(255, 32, 0);
  std::vector<TShape> s;
  const TV2 c{30, 37};
  TSdf ball = Circle(c, 15.f);
  TSdf cap = [](TV2 p) {
    // The sample point is turned rather than the box, hence the opposite sign. The box centre lies
    // about 14.8 pixels from the ball's centre on the diagonal, so the cap straddles the rim of
    // the 15 pixel ball and its long side points outward.
    return SdBox(Rotate(p - TV2{40.5f, 26.5f}, -0.785f), {0, 0}, {3.5f, 4.5f}, 1.f);
  };
  TSdf fuse = Taper(Bezier({42, 24}, {46, 16}, {51, 15}), 1.2f, 1.f);
  s.push_back(Glow(ball, 6.f, hue, 0.45f));
  // One outline around all three parts keeps dark lines from appearing where fuse, cap and ball
  // meet. The ball is added last, so it hides the inner end of the cap.
  s.push_back(Outline(Unite({ball, cap, fuse}), 1.6f, Rgb(40, 6, 0, 0.95f)));
  s.push_back(Domed(fuse, Rgb(190, 160, 110), 1.f, 0.3f));
  s.push_back(Domed(cap, Rgb(120, 110, 105), 2.5f, 0.4f));
  // body: red-orange sphere lit from the upper left
  s.push_back({ball, [c, hue](TV2 p, float) {
                 // Dividing by 15, the radius of `ball`, maps the disc to a unit sphere seen from
                 // above. Change both together, or the shading no longer ends at the outline.
                 TV2 rel = (p - c) * (1.f / 15.f);
                 // z is the height of the sphere's surface. The max keeps the root valid for
                 // samples on or just past the rim, where the difference can drop below zero.
                 float z = std::sqrt(std::max(0.f, 1.f - Dot(rel, rel)));
                 TV2 l = Normalize({-0.55f, -0.65f});
                 float lam = Clamp01(rel.x * l.x + rel.y * l.y + z * 0.55f);
                 TCol col = Mix(Shade(hue, 0.35f), hue, lam);
                 // The high power confines the highlight to the lit side. In the middle of the
                 // ball lam is 0.55 and almost nothing is left; halfway to the rim towards the
                 // light lam is about 0.98 and the result about 0.65.
                 float spec = std::pow(Clamp01(lam), 18.f);
                 return Mix(col, Rgb(255, 230, 200), spec * 0.9f);
               }});
  // spark at the end of the fuse
  TSdf spark = Polygon(Star({52, 14}, 6, 7.f, 2.f, 0.2f));
  EnergySymbol(s, spark, Rgb(255, 220, 60), 2.f, 0.6f);
  return RenderShapes(64, 64, s);
}

TImage IconFreeze() {
  const TCol hue = Rgb(0, 204, 255);
  const TV2 c{32, 33};
  std::vector<TSdf> arms;
  for (int i = 0; i < 6; ++i) {
    // The arms are 60 degrees apart, and the offset of -kPi / 2 makes the first one point straight
    // up.
    float a = i * kPi / 3.f - kPi / 2.f;
    TV2 dir = Polar(1.f, a);
    arms.push_back(Capsule(c, c + dir * 22.f, 2.2f));
    // Each arm carries two pairs of side twigs, 11 and about 17 pixels from the centre. The outer
    // pair is shorter, which gives the flake its tapering outline.
    for (float at : {0.5f, 0.78f}) {
      TV2 base = c + dir * (22.f * at);
      float len = at < 0.6f ? 8.f : 5.f;
      arms.push_back(Capsule(base, base + Polar(len, a + 0.9f), 1.5f));
      arms.push_back(Capsule(base, base + Polar(len, a - 0.9f), 1.5f));
    }
  }
  arms.push_back([c](TV2 p) {
    std::vector<TV2> hex;
    for (int i = 0; i < 6; ++i) hex.push_back(c + Polar(5.5f, i * kPi / 3.f));
    return SdPolygon(p, hex);
  });
  std::vector<TShape> s;
  EnergySymbol(s, Unite(arms), hue, 2.f);
  return RenderShapes(64, 64, s);
}

TImage IconHeavyAttack() {
  const TCol hue = Rgb(255, 0, 32);
  std::vector<TShape> s;
  // spiky burst behind a broad bolt
  TSdf burst = Polygon(Star({32, 33}, 9, 26.f, 13.f, 0.35f));
  s.push_back(Glow(burst, 5.f, hue, 0.35f));
  s.push_back(Outline(burst, 1.4f, Rgb(50, 0, 8, 0.9f)));
  // The colour gets darker towards the tips so that the bolt stands out: at the outermost radius
  // of 26 the last factor is down to about 0.13. The 30 must stay above the star's outer radius,
  // or the factor would turn negative there.
  s.push_back({burst, [hue](TV2 p, float d) {
                 float t = Clamp01(-d / 6.f);
                 float r = Length(p - TV2{32, 33});
                 return Mix(Shade(hue, 0.45f), Shade(hue, 0.8f), t * (1.f - r / 30.f));
               }});
  TSdf bolt = Polygon({{37, 5}, {15, 37}, {29, 37}, {21, 61}, {50, 25}, {36, 25}, {47, 5}});
  EnergySymbol(s, bolt, hue, 4.f, 0.3f);
  return RenderShapes(64, 64, s);
}

TImage IconWeaken() {
  const TCol hue = Rgb(128, 255, 0);
  std::vector<TShape> s;
  // a sword whose blade has snapped: the hilt stands, the tip droops away
  TSdf lower = Polygon(
      {{27.5f, 47}, {27.5f, 24}, {30, 20.5f}, {32, 24}, {34, 19.5f}, {36.5f, 23}, {36.5f, 47}});
  TSdf guard = TBox({32, 48.5f}, {11.5f, 2.6f}, 1.5f);
  TSdf grip = TBox({32, 54}, {2.4f, 4.f}, 1.f);
  TSdf pommel = Circle({32, 59.5f}, 2.8f);
  TSdf hilt = Unite({guard, grip, pommel});
  // the broken tip, turned and fallen to the right
  std::vector<TV2> tip{{-4.5f, 9}, {-4.5f, -7}, {0, -14}, {4.5f, -7},
                       {4.5f, 9},  {2, 6.5f},   {0, 10},  {-2, 7}};
  // The tip is described around its own origin, turned by 2.25 radians and only then moved. Its
  // point at (0, -14) ends up near (57, 32), to the right and below its centre.
  for (TV2& v : tip) v = TV2{46.f, 23.f} + Rotate(v, 2.25f);
  TSdf broken = Polygon(tip);
  TSdf all = Unite({lower, hilt, broken});
  s.push_back(Glow(all, 7.f, hue, 0.45f));
  s.push_back(Outline(all, 1.6f, WithAlpha(Shade(hue, 0.2f), 0.95f)));
  TCol blade = Mix(hue, Rgb(255, 255, 255), 0.55f);
  // Both pieces of the blade share this shading, so they read as one sword that has broken.
  auto blade_shade = [blade, hue](TV2, float d) {
    float t = Clamp01(-d / 2.5f);
    return Mix(Shade(hue, 0.8f), blade, t);
  };
  s.push_back({lower, blade_shade});
  s.push_back({broken, blade_shade});
  s.push_back(Domed(hilt, Shade(hue, 0.6f), 2.f, 0.4f));
  // falling shards
  for (TV2 c : {TV2{42, 34}, TV2{47, 40}})
    EnergySymbol(
        s, Polygon({c + TV2{0, -2.5f}, c + TV2{1.8f, 0}, c + TV2{0, 2.5f}, c + TV2{-1.8f, 0}}), hue,
        1.f, 0.3f);
  return RenderShapes(64, 64, s);
}

TImage IconHeal() {
  const TCol hue = Rgb(0, 255, 0);
  std::vector<TShape> s;
  TSdf cross = Unite({TBox({32, 33}, {6.5f, 19.f}, 3.f), TBox({32, 33}, {19.f, 6.5f}, 3.f)});
  EnergySymbol(s, cross, hue, 5.f, 0.55f);
  // glossy highlight on the upper left of the cross
  s.push_back({[cross](TV2 p) {
                 // Adding 2.5 shrinks the cross by that many pixels, and the max keeps only what
                 // also lies in the circle. The shine therefore stays clear of the edge and ends
                 // in a curve.
                 return std::max(cross(p) + 2.5f, SdCircle(p, {24, 22}, 14.f));
               },
               [](TV2, float) { return Rgb(255, 255, 255, 0.25f); }});
  for (TV2 c : {TV2{50, 16}, TV2{15, 50}})
    EnergySymbol(s, Polygon(Star(c, 4, 4.f, 1.f, 0.f)), hue, 1.5f, 0.3f);
  return RenderShapes(64, 64, s);
}

TImage IconManaPotion() {
  const TCol hue = Rgb(0, 96, 255);
  std::vector<TShape> s;
  const TV2 bulb{32, 40};
  TSdf body = Circle(bulb, 14.f);
  TSdf neck = TBox({32, 23}, {4.5f, 6.f}, 1.f);
  TSdf lip = TBox({32, 17.5f}, {6.5f, 2.f}, 1.f);
  TSdf cork = TBox({32, 13}, {4.f, 3.2f}, 1.2f);
  TSdf glass = Unite({body, neck, lip});
  TSdf all = Unite({glass, cork});
  s.push_back(Glow(body, 7.f, hue, 0.5f));
  s.push_back(Outline(all, 1.6f, Rgb(5, 15, 50, 0.95f)));
  s.push_back(Domed(cork, Rgb(150, 105, 60), 2.f, 0.4f, 71u));
  // empty glass: pale, mostly see-through
  s.push_back({glass, [](TV2, float d) {
                 // The glass is most opaque at its edge, with alpha 0.8, and thins to 0.35 from 2
                 // pixels inward, so the potion is framed by a visible wall.
                 float rim = 1.f - Clamp01(-d / 2.f);
                 return Rgb(190, 220, 255, 0.35f + 0.45f * rim);
               }});
  // the potion, with a gently curved surface
  TSdf liquid = [body](TV2 p) {
    // y runs down, so the liquid is where p.y is greater than this level. The sine moves the
    // surface between 31.8 and 34.2.
    float level = 33.f + 1.2f * std::sin(p.x * 0.35f);
    // The max intersects two conditions: at least 1.5 pixels inside the bulb, which leaves the
    // glass wall free, and below the surface.
    return std::max(body(p) + 1.5f, level - p.y);
  };
  s.push_back({liquid, [hue, bulb](TV2 p, float d) {
                 float t = Clamp01(-d / 6.f);
                 float r = Length(p - bulb - TV2{-3, -2}) / 14.f;
                 TCol inner = Mix(hue, Rgb(150, 210, 255), Clamp01(1.f - r) * 0.8f);
                 return Mix(Shade(hue, 0.6f), inner, t);
               }});
  // bubbles and the glass highlight
  for (TV2 c : {TV2{36, 44}, TV2{29, 48}, TV2{33, 38}})
    s.push_back(Solid(Circle(c, 1.3f), Rgb(220, 240, 255, 0.8f)));
  TSdf shine = [](TV2 p) {
    // The absolute value turns the circle into a ring from radius 9.2 to 11.8, and the second
    // circle keeps only its upper left part as a curved reflection.
    return std::max(std::fabs(SdCircle(p, {32, 40}, 10.5f)) - 1.3f, SdCircle(p, {22, 31}, 8.f));
  };
  s.push_back(Solid(shine, Rgb(255, 255, 255, 0.8f)));
  return RenderShapes(64, 64, s);
}

TImage IconCleanse() {
  const TCol hue = Rgb(255, 255, 0);
  std::vector<TShape> s;
  const TV2 c{32, 33};
  std::vector<TSdf> rays;
  for (int i = 0; i < 8; ++i) {
    // The eighth of a turn, kPi / 8, puts the rays between the points of the two stars below,
    // which lie on multiples of 45 degrees.
    float a = i * kPi / 4.f + kPi / 8.f;
    rays.push_back(Taper({c + Polar(14.f, a), c + Polar(25.f, a)}, 1.6f, 0.3f));
  }
  TSdf ray_all = Unite(rays);
  s.push_back(Glow(ray_all, 4.f, hue, 0.3f));
  s.push_back({ray_all, [hue](TV2, float) { return Mix(hue, Rgb(255, 255, 255), 0.3f); }});
  TSdf big = Polygon(Star(c, 4, 22.f, 5.f, -kPi / 2.f));
  TSdf small = Polygon(Star(c, 4, 12.f, 4.f, -kPi / 4.f));
  EnergySymbol(s, Unite({big, small}), hue, 3.f, 0.6f);
  for (TV2 p : {TV2{48, 18}, TV2{17, 48}, TV2{49, 49}})
    EnergySymbol(s, Polygon(Star(p, 4, 3.5f, 1.f, 0.f)), hue, 1.5f, 0.3f);
  return RenderShapes(64, 64, s);
}

TImage IconFrozen() {
  const TCol ice = Rgb(140, 225, 255);
  std::vector<TShape> s;
  // three hexagonal ice prisms growing from one base
  struct TPrism {
    TV2 base;
    float len, half, turn;
  };
  const TPrism prisms[3] = {
      {{32, 53}, 40.f, 6.5f, 0.f}, {{28, 53}, 26.f, 5.f, -0.55f}, {{36, 53}, 28.f, 5.f, 0.5f}};
  std::vector<TSdf> all;
  std::vector<TShape> bodies;
  // The tall middle prism, index 0, goes last so that it stands in front of the two leaning ones.
  for (int k : {1, 2, 0}) {
    const TPrism& pr = prisms[k];
    // Turning the point back by -turn lets the outline and the faces below be described for an
    // upright prism with its base at the origin. The prism is captured by copy, as `pr` refers to
    // an element of a local array.
    auto local = [pr](TV2 p) { return Rotate(p - pr.base, -pr.turn); };
    std::vector<TV2> outline_pts{{-pr.half, 0},
                                 {-pr.half, -pr.len + pr.half * 1.4f},
                                 {0, -pr.len},
                                 {pr.half, -pr.len + pr.half * 1.4f},
                                 {pr.half, 0}};
    TSdf f = [local, outline_pts](TV2 p) { return SdPolygon(local(p), outline_pts); };
    all.push_back(f);
    // Each prism has its outline directly beneath its own body, so a later prism also draws its
    // dark edge across the earlier ones. A single outline around the union would lose these inner
    // lines.
    bodies.push_back(Outline(f, 1.4f, Rgb(0, 40, 70, 0.95f)));
    bodies.push_back(
        {f, [local, pr, ice](TV2 p, float d) {
           TV2 q = local(p);
           // left face lit, right face in shade, bright ridge in the middle
           float face = q.x < -pr.half * 0.25f ? 1.f : (q.x > pr.half * 0.3f ? 0.55f : 0.8f);
           // The ridge is centred on the border between the lit face and the middle one and fades
           // out over 1.2 pixels. The same factor, 0.25, must be used in both lines to keep them
           // together.
           float ridge = 1.f - Smoothstep(0.f, 1.2f, std::fabs(q.x + pr.half * 0.25f));
           TCol c = Shade(ice, face);
           c = Mix(c, Rgb(255, 255, 255), 0.5f * ridge + 0.4f * (1.f - Clamp01(-d / 1.5f)));
           return c;
         }});
  }
  // The glow needs the union of all prisms and must still lie under every body, which is why the
  // bodies were gathered in a list of their own.
  s.push_back(Glow(Unite(all), 7.f, Rgb(0, 204, 255), 0.5f));
  for (TShape& b : bodies) s.push_back(b);
  return RenderShapes(64, 64, s);
}

TImage IconWeakened() {
  const TCol hue = Rgb(128, 255, 0);
  std::vector<TShape> s;
  // a heavy arrow pointing down, with two chevrons sinking behind it
  TSdf arrow = Polygon({{26, 24}, {38, 24}, {38, 38}, {48, 38}, {32, 57}, {16, 38}, {26, 38}});
  TSdf chevron1 = Polygon({{18, 15}, {24, 15}, {32, 22}, {40, 15}, {46, 15}, {32, 27}});
  TSdf chevron2 = Polygon({{22, 6}, {27, 6}, {32, 10.5f}, {37, 6}, {42, 6}, {32, 15}});
  // Drawn from the back to the front, with the glow growing from 0.25 to 0.5, so that the arrow
  // dominates.
  EnergySymbol(s, chevron2, hue, 2.f, 0.25f);
  EnergySymbol(s, chevron1, hue, 2.f, 0.35f);
  EnergySymbol(s, arrow, hue, 4.f, 0.5f);
  return RenderShapes(64, 64, s);
}

// ------------------------------------------------------------------ figures

struct TFigure {
  std::vector<TShape> back;   // drawn under the Outline (glows)
  std::vector<TShape> parts;  // body parts back to front
  // The outline, the rim light and the marks are all made from these shapes. A part that sticks
  // out but is not listed here would get none of them; one that lies inside another, like the
  // player's face, can be left out.
  std::vector<TSdf> solid;    // silhouette
  std::vector<TSdf> raised;   // parts whose own edge catches some rim light (heads)
  std::vector<TShape> front;  // glows over everything (eyes, orb)
};

// The single source of a figure's outer shape, so that the picture, the rim and the marks line up
// pixel for pixel.
TSdf Silhouette(const TFigure& f) { return Unite(f.solid); }

// Figures are drawn in a 64 x 64 cell facing +x, with y = 32 as the middle line. Parts pushed
// later cover earlier ones, so the order below is the order of height seen from above: staff,
// body, arms, shoulders, hands, head.
TFigure Player() {
  TFigure f;
  const TCol cloak = Rgb(52, 102, 214);
  const TCol trim = Rgb(225, 236, 255);
  const TCol silver = Rgb(205, 214, 230);
  const TCol skin = Rgb(238, 200, 165);
  TSdf staff = Capsule({25, 40.5f}, {48, 40.5f}, 1.1f);
  TSdf orb = Circle({50, 40.5f}, 2.4f);
  TSdf body = [](TV2 p) {
    // The smooth minimum melts the two shapes together over about 3 pixels, where a plain union
    // would leave a crease.
    return Smin(SdEllipse(p, {31, 32}, 7.5f, 9.5f), SdCircle(p, {26, 32}, 6.f), 3.f);
  };
  TSdf pad_l = Circle({32.5f, 24.5f}, 3.f), pad_r = Circle({32.5f, 39.5f}, 3.f);
  TSdf arm_l = Capsule({34, 26}, {38.5f, 25.5f}, 1.8f),
       arm_r = Capsule({34, 38}, {39.5f, 40}, 1.8f);
  TSdf hand_l = Circle({39.5f, 25.5f}, 1.8f), hand_r = Circle({40.5f, 40.5f}, 1.9f);
  TSdf head = Circle({33, 32}, 4.4f);
  // The face circle reaches x = 38.6 but the head ends at 37.4. The max clips it to the head, so
  // nothing shows outside the silhouette.
  TSdf face = [head](TV2 p) { return std::max(SdCircle(p, {36.2f, 32}, 2.4f), head(p)); };

  f.solid = {staff, orb, body, pad_l, pad_r, arm_l, arm_r, hand_l, hand_r, head};
  f.raised = {head};
  f.parts.push_back(Domed(staff, Rgb(130, 92, 55), 1.1f, 0.4f));
  f.parts.push_back({body, [cloak, trim](TV2 p, float d) {
                       float t = Clamp01(-d / 5.f);
                       // The brightness runs from 0.62 at the edge to 1.12 at 5 pixels inside, so
                       // the middle is a little lighter than the plain cloak colour.
                       TCol c = Shade(cloak, 0.62f + 0.5f * std::sqrt(t));
                       c = Shade(c, 1.f + 0.06f * Noise(p.x / 1.5f, p.y / 1.5f, 5u));
                       // pale border of the cloak
                       float border = 1.f - Smoothstep(0.8f, 1.8f, -d);
                       // The trim is mixed in at 75% up to 0.8 pixels from the edge and is gone at
                       // 1.8.
                       return Mix(c, trim, 0.75f * border);
                     }});
  f.parts.push_back(Domed(arm_l, cloak, 1.8f, 0.4f));
  f.parts.push_back(Domed(arm_r, cloak, 1.8f, 0.4f));
  f.parts.push_back(Domed(pad_l, silver, 3.f, 0.5f));
  f.parts.push_back(Domed(pad_r, silver, 3.f, 0.5f));
  f.parts.push_back(Domed(hand_l, skin, 1.8f, 0.35f));
  f.parts.push_back(Domed(hand_r, skin, 1.9f, 0.35f));
  f.parts.push_back(Domed(head, trim, 4.4f, 0.45f));
  f.parts.push_back(Domed(face, skin, 1.5f, 0.3f));
  f.parts.push_back(Domed(orb, Rgb(210, 250, 255), 2.4f, 0.2f));
  f.front.push_back(Glow(orb, 4.f, Rgb(120, 230, 255), 0.55f));
  return f;
}

TFigure Minion() {
  TFigure f;
  const TCol skin = Rgb(142, 62, 44);
  const TCol dark = Rgb(84, 36, 30);
  const TCol bone = Rgb(196, 174, 138);
  std::vector<TV2> wing{{29, 26}, {20, 19.5f}, {22.5f, 25}, {17.5f, 27.5f},
                        {21, 29}, {18, 31},    {26, 31}};
  TSdf wing_l = Polygon(wing), wing_r = Polygon(MirrorY(wing));
  TSdf tail = Taper(Bezier({24, 32}, {15, 35}, {12, 29}), 1.7f, 0.7f);
  TSdf tail_tip = Polygon({{12, 26}, {14.5f, 29.5f}, {9.5f, 30.5f}});
  TSdf body = Circle({31, 32}, 8.5f);
  TSdf arm_l = Capsule({34, 25.5f}, {40.5f, 24.5f}, 1.8f),
       arm_r = Capsule({34, 38.5f}, {40.5f, 39.5f}, 1.8f);
  std::vector<TSdf> claws;
  for (float sgn : {-1.f, 1.f}) {
    // The hands sit at y = 24.5 and 39.5, the ends of the two arms above. If an arm moves, these
    // have to follow.
    TV2 hand{41.f, 32.f + sgn * 7.5f};
    claws.push_back(Taper({hand, hand + TV2{3.5f, -1.6f}}, 0.8f, 0.25f));
    claws.push_back(Taper({hand, hand + TV2{4.f, 0.3f}}, 0.8f, 0.25f));
    claws.push_back(Taper({hand, hand + TV2{3.2f, 2.f}}, 0.8f, 0.25f));
  }
  TSdf claw_all = Unite(claws);
  TSdf head = Circle({35.5f, 32}, 5.f);
  const auto horn_pts = Bezier({35, 28}, {32.5f, 21.5f}, {27, 19.5f});
  TSdf horn_l = Taper(horn_pts, 1.7f, 0.3f);
  TSdf horn_r = Taper(MirrorY(horn_pts), 1.7f, 0.3f);
  TSdf eye_l = Circle({39, 30.2f}, 1.05f), eye_r = Circle({39, 33.8f}, 1.05f);

  f.solid = {wing_l, wing_r, tail, tail_tip, body, arm_l, arm_r, claw_all, head, horn_l, horn_r};
  f.raised = {head};
  for (const TSdf& w : {wing_l, wing_r})
    f.parts.push_back({w, [dark](TV2 p, float d) {
                         // membrane between ribs
                         float ribs =
                             0.5f + 0.5f * std::sin(std::atan2(p.y - 32.f, p.x - 31.f) * 7.f);
                         // `ribs` runs between 0 and 1 with the angle around the body's centre, so
                         // the light and dark stripes fan out from there and the brightness varies
                         // from 0.85 to 1.1.
                         TCol c = Shade(dark, 0.85f + 0.25f * ribs);
                         return Shade(c, 1.f - 0.3f * (1.f - Clamp01(-d / 1.2f)));
                       }});
  f.parts.push_back(Domed(tail, skin, 1.5f, 0.4f));
  f.parts.push_back(Domed(tail_tip, dark, 1.f, 0.3f));
  f.parts.push_back(Domed(body, skin, 8.5f, 0.5f, 9u));
  f.parts.push_back(Domed(arm_l, skin, 1.8f, 0.4f));
  f.parts.push_back(Domed(arm_r, skin, 1.8f, 0.4f));
  f.parts.push_back(Domed(claw_all, bone, 0.8f, 0.3f));
  f.parts.push_back(Domed(horn_l, bone, 1.5f, 0.45f));
  f.parts.push_back(Domed(horn_r, bone, 1.5f, 0.45f));
  f.parts.push_back(Domed(head, Rgb(160, 72, 52), 5.f, 0.5f, 10u));
  f.parts.push_back(Solid(eye_l, Rgb(255, 225, 70)));
  f.parts.push_back(Solid(eye_r, Rgb(255, 225, 70)));
  // The eyes are only 1.5 pixels apart while the glow is 2.5 wide. One glow around both keeps the
  // space between them from being lit twice.
  f.front.push_back(Glow(Unite({eye_l, eye_r}), 2.5f, Rgb(255, 200, 40), 0.5f));
  return f;
}

TFigure Boss() {
  TFigure f;
  const TCol purple = Rgb(100, 38, 112);
  const TCol crimson = Rgb(140, 28, 44);
  const TCol bone = Rgb(222, 204, 178);
  TSdf tail = Taper(Bezier({18, 32}, {9, 30}, {5, 36}), 3.f, 0.8f);
  TSdf body = [](TV2 p) {
    return Smin(SdCircle(p, {29, 32}, 14.f), SdEllipse(p, {23, 32}, 9.f, 11.f), 4.f);
  };
  std::vector<TSdf> plates;
  // Each plate reaches from x - 3.5 to x + 2.5, and with a spacing of 5.5 neighbours overlap by
  // half a pixel, so the row along the back has no gaps.
  for (float x : {15.f, 20.5f, 26.f})
    plates.push_back(Polygon({{x - 3.5f, 32}, {x + 1.f, 29.f}, {x + 2.5f, 32}, {x + 1.f, 35.f}}));
  TSdf plate_all = Unite(plates);
  TSdf spike_l = Taper({{29, 20}, {25, 11.5f}}, 2.6f, 0.3f);
  TSdf spike_r = Taper({{29, 44}, {25, 52.5f}}, 2.6f, 0.3f);
  TSdf arm_l = Capsule({34, 21}, {43.5f, 18.5f}, 3.f),
       arm_r = Capsule({34, 43}, {43.5f, 45.5f}, 3.f);
  std::vector<TSdf> claws;
  for (float sgn : {-1.f, 1.f}) {
    TV2 hand{45.f, 32.f + sgn * 13.5f};
    // Multiplying by sgn mirrors the claws: the first one bends towards the middle line and the
    // third away from it on both sides.
    claws.push_back(Taper({hand, hand + TV2{5.f, sgn * -3.f}}, 1.1f, 0.25f));
    claws.push_back(Taper({hand, hand + TV2{6.f, 0.f}}, 1.1f, 0.25f));
    claws.push_back(Taper({hand, hand + TV2{4.5f, sgn * 2.8f}}, 1.1f, 0.25f));
  }
  TSdf claw_all = Unite(claws);
  TSdf head = Circle({39, 32}, 7.f);
  auto horn_pts = Bezier({38.5f, 26}, {35, 15}, {48, 11.5f}, 12);
  TSdf horn_l = Taper(horn_pts, 2.7f, 0.4f), horn_r = Taper(MirrorY(horn_pts), 2.7f, 0.4f);
  TSdf eye_l = Circle({44, 29.6f}, 1.3f), eye_r = Circle({44, 34.4f}, 1.3f);

  f.solid = {tail, body, plate_all, spike_l, spike_r, arm_l, arm_r, claw_all, head, horn_l, horn_r};
  f.raised = {head};
  f.parts.push_back(Domed(tail, Shade(purple, 0.8f), 3.f, 0.4f));
  f.parts.push_back({body, [purple, crimson](TV2 p, float d) {
                       float t = Clamp01(-d / 9.f);
                       // purple hide with dark red mottling
                       float m = Smoothstep(0.0f, 0.5f, Fbm(p.x / 5.f, p.y / 5.f, 3, 31u));
                       TCol c = Mix(purple, crimson, 0.55f * m);
                       return Shade(c, 0.5f + 0.6f * std::sqrt(t));
                     }});
  f.parts.push_back(Domed(plate_all, crimson, 1.8f, 0.4f));
  f.parts.push_back(Domed(spike_l, bone, 2.f, 0.5f));
  f.parts.push_back(Domed(spike_r, bone, 2.f, 0.5f));
  f.parts.push_back(Domed(arm_l, Shade(purple, 0.9f), 3.f, 0.45f));
  f.parts.push_back(Domed(arm_r, Shade(purple, 0.9f), 3.f, 0.45f));
  f.parts.push_back(Domed(claw_all, bone, 1.f, 0.35f));
  f.parts.push_back(Domed(head, crimson, 7.f, 0.55f, 33u));
  f.parts.push_back(Domed(horn_l, bone, 2.7f, 0.55f));
  f.parts.push_back(Domed(horn_r, bone, 2.7f, 0.55f));
  f.parts.push_back(Solid(eye_l, Rgb(255, 150, 60)));
  f.parts.push_back(Solid(eye_r, Rgb(255, 150, 60)));
  f.front.push_back(Glow(Unite({eye_l, eye_r}), 3.f, Rgb(255, 90, 20), 0.6f));
  return f;
}

TImage RenderFigure(const TFigure& f) {
  // The layers go from bottom to top: `back`, shadow, outline, parts, `front`. The glows in
  // `front` come last so that no body part can cover them, and they play no part in the
  // silhouette.
  std::vector<TShape> s = f.back;
  // soft contact shadow straight below (top-down), then a dark outline
  TSdf sil = Silhouette(f);
  s.push_back(Glow(sil, 2.5f, Rgb(0, 0, 0), 0.35f));
  s.push_back(Outline(sil, 1.f, Rgb(12, 8, 14, 0.92f)));
  for (const TShape& p : f.parts) s.push_back(p);
  for (const TShape& p : f.front) s.push_back(p);
  TImage img = RenderShapes(64, 64, s, 5);
  img.BleedTransparent();
  return img;
}

// Lit rim for a light at +x: a point of the Silhouette (including its
// outline) is lit when it is close to where a ray towards +x leaves the
// figure, the more so the more squarely that edge faces the light. This makes a
// crescent on the right of every part that sticks out. Heads get a fainter rim
// of their own.
TImage RenderRim(const TFigure& f) {
  // The 1 pixel is the width of the outline in RenderFigure. The two must stay equal, or the rim
  // would no longer reach the visible edge of the figure.
  TSdf outer = [sil = Silhouette(f)](TV2 p) { return sil(p) - 1.f; };
  TImage img(64, 64);
  const int ss = 4;
  const float reach = 7.f, step = 0.2f;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float sum = 0.f;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          TV2 p{x + (sx + 0.5f) / ss, y + (sy + 0.5f) / ss};
          // A sample outside adds nothing but still counts in the division by ss * ss, which
          // softens the rim along the silhouette.
          if (outer(p) >= 0.f) continue;
          // light arrives from a broad spread of directions around +x
          float v = 0.f, wsum = 0.f;
          // Seven directions cover about 43 degrees to each side. The squared cosine weighs them
          // from 1 in the middle down to about 0.54, so light from straight ahead counts most.
          for (int k = -3; k <= 3; ++k) {
            float ang = k * 0.25f;
            TV2 dir = Polar(1.f, ang);
            float w = std::cos(ang) * std::cos(ang);
            // The weight is added even when the ray finds no edge within `reach`. Such directions
            // thus lower the result, and points deep inside the figure stay dark.
            wsum += w;
            // The march stops at the first exit from the figure. A gap between two parts counts as
            // one, so an arm gets its own crescent even when something else lies further to the
            // right.
            for (float t = step; t <= reach; t += step) {
              TV2 q = p + dir * t;
              if (outer(q) >= 0.f) {
                TV2 n = SdfGrad(outer, q);
                float facing = Smoothstep(0.15f, 1.f, Dot(n, dir));
                // Edges turned nearly sideways or away give nothing, as `facing` is 0 up to a dot
                // product of 0.15. The light then fades with the distance to the edge, to about a
                // third after 1.8 pixels.
                v += w * std::sqrt(facing) * std::exp(-(t - step) / 1.8f);
                break;
              }
            }
          }
          v = 1.5f * v / wsum;
          // A head usually lies well within the silhouette, where the march above finds little
          // light. Its own edge is therefore lit from the slope alone: at most half strength, only
          // where it faces +x, and fading inward as `dr` gets more negative. The max keeps the two
          // kinds of light from adding up.
          for (const TSdf& r : f.raised) {
            float dr = r(p);
            if (dr < 0.f) {
              TV2 nr = SdfGrad(r, p);
              v = std::max(v, 0.5f * Smoothstep(0.f, 0.9f, nr.x) * std::exp(dr / 1.6f));
            }
          }
          sum += std::min(1.f, v);
        }
      float v = sum / (ss * ss);
      // additive sprite: black where nothing is lit
      img.At(x, y) = v * 255.f >= 0.5f ? TCol{v, v, v, 1.f} : TCol{0, 0, 0, 0};
    }
  return img;
}

}  // namespace

TImage MakeIcons() {
  TImage sheet(640, 64);
  // The position in this list is the cell number in the sheet, so changing the order changes which
  // icon an index shows.
  TImage cells[10] = {IconLightAttack(), IconBomb(),    IconFreeze(),     IconHeavyAttack(),
                      IconWeaken(),      IconHeal(),    IconManaPotion(), IconCleanse(),
                      IconFrozen(),      IconWeakened()};
  for (int i = 0; i < 10; ++i) {
    // This works on the single cell before it is copied, so it cannot mix the colours of
    // neighbouring icons.
    cells[i].BleedTransparent();
    CopyCell(sheet, cells[i], i);
  }
  return sheet;
}

// This sheet, the overlay and the marks all use the order player, minion, boss. They have to
// agree, since the same column must mean the same figure in each.
TImage MakeFigures() {
  TImage sheet(192, 64);
  CopyCell(sheet, RenderFigure(Player()), 0);
  CopyCell(sheet, RenderFigure(Minion()), 1);
  CopyCell(sheet, RenderFigure(Boss()), 2);
  return sheet;
}

TImage MakeFiguresOverlay() {
  TImage sheet(192, 64);
  CopyCell(sheet, RenderRim(Player()), 0);
  CopyCell(sheet, RenderRim(Minion()), 1);
  CopyCell(sheet, RenderRim(Boss()), 2);
  return sheet;
}

// White marks the game tints and lays over a figure: its silhouette (the
// figure's dark outline included) for flashes and glazes, and a ring around
// it, crisp for two pixels and then fading in a glow four pixels wide, for
// status outlines.
TImage MakeFigureMarks() {
  // Three columns and two rows: cells 0 to 2 hold the filled silhouettes and cells 3 to 5 the
  // rings of the same figures beneath them.
  TImage sheet(192, 128);
  const TFigure figures[3] = {Player(), Minion(), Boss()};
  for (int i = 0; i < 3; ++i) {
    // The same 1 pixel as the outline in RenderFigure, so a flash covers the figure including its
    // dark edge.
    TSdf body = [sil = Silhouette(figures[i])](TV2 p) { return sil(p) - 1.f; };
    CopyCell(sheet, RenderShapes(64, 64, {Solid(body, Rgb(255, 255, 255))}), i);
    // The result is negative where the distance to `body` lies between 0.5 and 3, which gives a
    // band 2.5 pixels wide that starts half a pixel outside the figure. The glow spreads 4 pixels
    // to both sides of it, so it also runs a little way inward.
    TSdf ring = [body](TV2 p) { return std::fabs(body(p) - 1.75f) - 1.25f; };
    TImage outline = RenderShapes(
        64, 64, {Glow(ring, 4.f, Rgb(255, 255, 255), 0.6f), Solid(ring, Rgb(255, 255, 255))});
    CopyCell(sheet, outline, 3 + i);
  }
  return sheet;
}

TImage MakeProjectile() {
  TImage img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Distances are measured from pixel centres to (8, 8), the corner shared by the four middle
      // pixels, which keeps the sprite symmetric.
      float r = Length(TV2{x + 0.5f - 8.f, y + 0.5f - 8.f});
      float core = 1.f - Smoothstep(1.5f, 3.8f, r);
      // The halo ends at 7.5, and the centres of the outermost pixels are at least that far away.
      // The border is therefore fully transparent and no square edge shows.
      float halo = 1.f - Smoothstep(2.f, 7.5f, r);
      TCol c = Mix(Rgb(255, 226, 170), Rgb(255, 255, 255), core);
      img.At(x, y) = WithAlpha(c, Clamp01(core + 0.8f * halo * halo));
    }
  img.BleedTransparent();
  return img;
}

TImage MakeFlare() {
  TImage img(16, 16);
  const float sigma = 3.4f, edge = 7.6f;
  // A bell curve never quite reaches 0; at `edge` it is still about 0.007. Subtracting that value
  // and dividing by the rest makes it end at exactly 0 there while the peak stays at 1.
  const float floor_v = std::exp(-(edge * edge) / (sigma * sigma));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float r = Length(TV2{x + 0.5f - 8.f, y + 0.5f - 8.f});
      float v = std::max(0.f, (std::exp(-(r * r) / (sigma * sigma)) - floor_v) / (1.f - floor_v));
      img.At(x, y) = v * 255.f >= 0.5f ? TCol{v, v, v, 1.f} : TCol{0, 0, 0, 0};
    }
  return img;
}

TImage MakeDrop() {
  // a cut gem seen from the side: crown on top, pavilion below, in greys so
  // the game's tint gives it its colour
  std::vector<TShape> s;
  const float cx = 12.f;
  std::vector<TV2> gem{{cx - 5, 3.5f}, {cx + 5, 3.5f}, {cx + 9, 8.5f}, {cx, 21.f}, {cx - 9, 8.5f}};
  TSdf all = Polygon(gem);
  s.push_back({[all](TV2 p) {
                 // Moving the sample back by (1, 1.5) moves the shadow right and down by as much,
                 // and subtracting 1 makes it a pixel wider than the gem all round.
                 return all(p - TV2{1.f, 1.5f}) - 1.f;
               },
               [](TV2, float) { return Rgb(0, 0, 0, 0.35f); }});
  s.push_back(Outline(all, 1.f, Rgb(28, 28, 32, 0.95f)));
  struct TFacet {
    std::vector<TV2> pts;
    float tone;
  };
  const TFacet facets[] = {
      {{{cx - 5, 3.5f}, {cx + 5, 3.5f}, {cx + 3, 8.5f}, {cx - 3, 8.5f}}, 0.98f},  // table
      {{{cx - 5, 3.5f}, {cx - 3, 8.5f}, {cx - 9, 8.5f}}, 0.86f},                  // crown left
      {{{cx + 5, 3.5f}, {cx + 9, 8.5f}, {cx + 3, 8.5f}}, 0.62f},                  // crown right
      {{{cx - 9, 8.5f}, {cx - 3, 8.5f}, {cx, 21.f}}, 0.78f},                      // pavilion left
      {{{cx - 3, 8.5f}, {cx + 3, 8.5f}, {cx, 21.f}}, 0.66f},                      // pavilion middle
      {{{cx + 3, 8.5f}, {cx + 9, 8.5f}, {cx, 21.f}}, 0.46f},                      // pavilion right
  };
  for (const TFacet& f : facets) {
    TSdf fs = Polygon(f.pts);
    float tone = f.tone;
    // Each facet is grown by a hair so that neighbours overlap along their shared edges and the
    // dark outline fill beneath cannot show through as a seam.
    s.push_back({[fs](TV2 p) { return fs(p) - 0.02f; },
                 [tone](TV2 p, float) {
                   // A slight fall of light from top to bottom: about +0.03 at the upper edge, y =
                   // 3.5, and about -0.1 at the lower tip, y = 21.
                   float g = tone + 0.06f * (8.f - p.y) / 8.f;
                   return Grey(Clamp01(g));
                 }});
  }
  // facet edges, bright
  TSdf edges = [cx](TV2 p) {
    float d = SdSegment(p, {cx - 9, 8.5f}, {cx + 9, 8.5f});
    d = std::min(d, SdSegment(p, {cx - 3, 8.5f}, {cx, 21.f}));
    d = std::min(d, SdSegment(p, {cx + 3, 8.5f}, {cx, 21.f}));
    return d - 0.35f;
  };
  // The lines are clipped to the gem, since their rounded ends would otherwise stick out past its
  // corners.
  s.push_back({[all, edges](TV2 p) { return std::max(edges(p), all(p)); },
               [](TV2, float) { return Rgb(255, 255, 255, 0.45f); }});
  // sparkle on the upper left
  s.push_back(Solid(Polygon(Star({cx - 4.f, 6.f}, 4, 3.2f, 0.7f, 0.f)), Rgb(255, 255, 255, 0.95f)));
  TImage img = RenderShapes(24, 24, s, 6);
  img.BleedTransparent();
  return img;
}

namespace {

// The icon in 64 x 64 pixel coordinates: a stone medallion with an orb of
// light whose glow three small stones cut shadow fans into.
std::vector<TShape> IconShapes() {
  std::vector<TShape> s;
  const TV2 c{32, 32};
  // stone medallion
  TSdf disc = Circle(c, 30.5f);
  s.push_back(Solid(disc, Rgb(14, 13, 13)));
  s.push_back({Circle(c, 29.5f), [c](TV2 p, float d) {
                 TV2 n = Normalize(p - c);
                 float rim = 1.f - Clamp01(-d / 5.f);
                 float lit = Dot(n, Normalize({-1, -1}));
                 // The bevel brightens the rim at the upper left and darkens it at the lower
                 // right, by up to 0.2, and fades out 5 pixels inward.
                 float g = 0.36f * StoneGrain(p * 2.f, 77u) + 0.2f * rim * lit;
                 return Grey(Clamp01(g));
               }});
  s.push_back({Circle(c, 23.f), [c](TV2 p, float d) {
                 float t = Clamp01(-d / 5.f);
                 float g = 0.10f + 0.08f * t;
                 (void)c;
                 return Shade(Rgb(255, 250, 240), g * StoneGrain(p * 2.f, 78u));
               }});
  // light from the orb, with shadow fans behind three small stones
  const TV2 stones[3] = {{44, 22}, {20, 27}, {38, 46}};
  s.push_back({Circle(c, 23.f), [c, stones](TV2 p, float) {
                 TV2 rel = p - c;
                 float r = Length(rel);
                 float light = std::exp(-r / 13.f);
                 for (TV2 st : stones) {
                   TV2 to_stone = st - c;
                   float ds = Length(to_stone);
                   // Only points further out than the stone can lie in its shadow; nearer ones
                   // keep the full light.
                   if (r < ds) continue;
                   // angular distance from the stone's direction, compared with its size
                   float ang = std::fabs(std::atan2(Cross(to_stone, rel), Dot(to_stone, rel)));
                   // Half the angle the stone covers as seen from the orb. The stone at (44, 22)
                   // is about 15.6 pixels away, so this is about 0.21 radians, or 12 degrees. The
                   // min keeps asin within its domain should a stone be placed closer than 3.2.
                   float half = std::asin(std::min(1.f, 3.2f / ds));
                   // The shadow is complete up to 0.7 of the half angle and gone at 1.3, which
                   // gives it a soft border. The factors of several stones multiply, so
                   // overlapping fans only get darker.
                   light *= Smoothstep(half * 0.7f, half * 1.3f, ang);
                 }
                 return Rgb(255, 196, 100, std::min(1.f, 1.1f * light));
               }});
  for (TV2 st : stones) {
    s.push_back(Solid(Circle(st, 3.6f), Rgb(10, 8, 8)));
    s.push_back({Circle(st, 3.f), [st, c](TV2 p, float) {
                   // The normal is compared with the direction to the orb, so each stone is bright
                   // on the side that faces the light.
                   float lit = Dot(Normalize(p - st), Normalize(c - st));
                   return Grey(0.25f + 0.35f * std::max(0.f, lit));
                 }});
  }
  // the orb
  TSdf orb = Circle(c, 6.f);
  // Drawn after the stones and reaching 16 pixels from the centre, so it also spills over their
  // inner sides.
  s.push_back(Glow(orb, 10.f, Rgb(255, 160, 40), 0.7f));
  s.push_back({orb, [](TV2, float d) {
                 float t = Clamp01(-d / 5.f);
                 return Mix(Rgb(255, 170, 60), Rgb(255, 255, 235), t);
               }});
  return s;
}

// The same shapes in another unit: a point and a distance at scale `k` are
// p * k and d * k in the original coordinates.
std::vector<TShape> Scaled(const std::vector<TShape>& shapes, float k) {
  std::vector<TShape> out;
  for (const TShape& shape : shapes) {
    // At size 16, k is 4: pixel (8, 8) samples the original at (32, 32), and the orb's radius of 6
    // becomes 1.5. Distances are divided by k to be in target pixels, then multiplied again for
    // shading, so depths such as the 5 pixel rim keep their proportions. Both functions are
    // copied, so the result does not depend on the input list staying alive.
    out.push_back({[sdf = shape.sdf, k](TV2 p) { return sdf(p * k) / k; },
                   [shade = shape.shade, k](TV2 p, float d) { return shade(p * k, d * k); }});
  }
  return out;
}

}  // namespace

TImage MakeWindowIcon() {
  TImage img = RenderShapes(64, 64, IconShapes(), 5);
  img.BleedTransparent();
  return img;
}

TImage MakeDesktopIcon(int size) {
  // Small icons take more samples per pixel so their few pixels keep the
  // stones and the rim.
  const int ss = size <= 32 ? 8 : 5;
  // The float literal matters: with whole numbers, 64 / 48 would give 1 instead of 1.33 and the
  // picture would be cut off. `size` must be greater than 0.
  TImage img = RenderShapes(size, size, Scaled(IconShapes(), 64.f / size), ss);
  img.BleedTransparent();
  return img;
}

}  // namespace ag
