// Sprites: spell icons, the figures and their rim light, projectile, drop,
// flare and the window icon.
#include "assets.hpp"

#include <cmath>

namespace ag {

namespace {

// ------------------------------------------------------------------ shape helpers

Shape solid(Sdf f, Col c)
{
    return {std::move(f), [c](V2, float) { return c; }};
}

// Rounded, top-lit body: darker towards the outline, brightest where thickest.
Shape domed(Sdf f, Col c, float depth, float edgeDark = 0.45f, uint32_t grainSeed = 0)
{
    return {std::move(f), [=](V2 p, float d) {
                float t = clamp01(-d / depth);
                float k = 1.f - edgeDark * (1.f - std::sqrt(t));
                if (grainSeed)
                    k *= 1.f + 0.07f * noise(p.x / 1.7f, p.y / 1.7f, grainSeed);
                return shade(c, k);
            }};
}

// A dark line around a shape: draw it before the shape.
Shape outline(Sdf f, float width, Col c)
{
    return {[f, width](V2 p) { return f(p) - width; }, [c](V2, float) { return c; }};
}

// Soft glow spreading `radius` pixels outward from a shape.
Shape glow(Sdf f, float radius, Col c, float strength)
{
    return {[f, radius](V2 p) { return f(p) - radius; },
            [f, radius, c, strength](V2 p, float) {
                float dist = std::max(0.f, f(p));
                float t = 1.f - dist / radius;
                return withAlpha(c, strength * t * t);
            }};
}

Sdf unite(std::vector<Sdf> parts)
{
    return [parts = std::move(parts)](V2 p) {
        float d = 1e9f;
        for (const Sdf& f : parts)
            d = std::min(d, f(p));
        return d;
    };
}

Sdf circle(V2 c, float r)
{
    return [=](V2 p) { return sdCircle(p, c, r); };
}
Sdf capsule(V2 a, V2 b, float r)
{
    return [=](V2 p) { return sdCapsule(p, a, b, r); };
}
Sdf taper(std::vector<V2> pts, float r0, float r1)
{
    return [pts = std::move(pts), r0, r1](V2 p) { return sdTaper(p, pts, r0, r1); };
}
Sdf polygon(std::vector<V2> v)
{
    return [v = std::move(v)](V2 p) { return sdPolygon(p, v); };
}
Sdf box(V2 c, V2 half, float r = 0.f)
{
    return [=](V2 p) { return sdBox(p, c, half, r); };
}
// Mirror a point across the horizontal line y = 32 (figures are symmetric about their facing).
V2 mirrorY(V2 p) { return {p.x, 64.f - p.y}; }
std::vector<V2> mirrorY(std::vector<V2> v)
{
    for (V2& p : v)
        p = mirrorY(p);
    return v;
}

std::vector<V2> star(V2 c, int points, float outer, float inner, float turn)
{
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + polar(r, turn + i * kPi / points));
    }
    return v;
}

void copyCell(Image& sheet, const Image& cell, int index)
{
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            sheet.at(index * cell.width() + x, y) = cell.at(x, y);
}

// ------------------------------------------------------------------ icons

// Energy symbol look: glow, dark rim, body running from the hue at the edge
// to near white inside.
void energySymbol(std::vector<Shape>& out, const Sdf& f, Col hue, float coreDepth = 4.f, float glowStrength = 0.5f)
{
    out.push_back(glow(f, 7.f, hue, glowStrength));
    out.push_back(outline(f, 1.6f, withAlpha(shade(hue, 0.22f), 0.95f)));
    Col deep = shade(hue, 0.75f);
    Col hot = mix(hue, rgb(255, 255, 255), 0.7f);
    out.push_back({f, [=](V2, float d) {
                       float t = clamp01(-d / coreDepth);
                       return mix(deep, hot, t * t * (3.f - 2.f * t));
                   }});
}

Image iconLightAttack()
{
    const Col hue = rgb(255, 128, 0);
    std::vector<Shape> s;
    Sdf bolt = polygon({{39, 8}, {20, 36}, {31, 36}, {25, 57}, {46, 26}, {35, 26}, {45, 8}});
    energySymbol(s, bolt, hue, 3.f);
    // a few sparks around the bolt
    for (V2 c : {V2{17, 46}, V2{48, 40}, V2{51, 16}})
        energySymbol(s, polygon(star(c, 4, 3.5f, 1.f, 0.f)), hue, 1.5f, 0.35f);
    return renderShapes(64, 64, s);
}

Image iconBomb()
{
    const Col hue = rgb(255, 32, 0);
    std::vector<Shape> s;
    const V2 c{30, 37};
    Sdf ball = circle(c, 15.f);
    Sdf cap = [](V2 p) { return sdBox(rotate(p - V2{40.5f, 26.5f}, -0.785f), {0, 0}, {3.5f, 4.5f}, 1.f); };
    Sdf fuse = taper(bezier({42, 24}, {46, 16}, {51, 15}), 1.2f, 1.f);
    s.push_back(glow(ball, 6.f, hue, 0.45f));
    s.push_back(outline(unite({ball, cap, fuse}), 1.6f, rgb(40, 6, 0, 0.95f)));
    s.push_back(domed(fuse, rgb(190, 160, 110), 1.f, 0.3f));
    s.push_back(domed(cap, rgb(120, 110, 105), 2.5f, 0.4f));
    // body: red-orange sphere lit from the upper left
    s.push_back({ball, [c, hue](V2 p, float) {
                     V2 rel = (p - c) * (1.f / 15.f);
                     float z = std::sqrt(std::max(0.f, 1.f - dot(rel, rel)));
                     V2 l = normalize({-0.55f, -0.65f});
                     float lam = clamp01(rel.x * l.x + rel.y * l.y + z * 0.55f);
                     Col col = mix(shade(hue, 0.35f), hue, lam);
                     float spec = std::pow(clamp01(lam), 18.f);
                     return mix(col, rgb(255, 230, 200), spec * 0.9f);
                 }});
    // spark at the end of the fuse
    Sdf spark = polygon(star({52, 14}, 6, 7.f, 2.f, 0.2f));
    energySymbol(s, spark, rgb(255, 220, 60), 2.f, 0.6f);
    return renderShapes(64, 64, s);
}

Image iconFreeze()
{
    const Col hue = rgb(0, 204, 255);
    const V2 c{32, 33};
    std::vector<Sdf> arms;
    for (int i = 0; i < 6; ++i) {
        float a = i * kPi / 3.f - kPi / 2.f;
        V2 dir = polar(1.f, a);
        arms.push_back(capsule(c, c + dir * 22.f, 2.2f));
        for (float at : {0.5f, 0.78f}) {
            V2 base = c + dir * (22.f * at);
            float len = at < 0.6f ? 8.f : 5.f;
            arms.push_back(capsule(base, base + polar(len, a + 0.9f), 1.5f));
            arms.push_back(capsule(base, base + polar(len, a - 0.9f), 1.5f));
        }
    }
    arms.push_back([c](V2 p) {
        std::vector<V2> hex;
        for (int i = 0; i < 6; ++i)
            hex.push_back(c + polar(5.5f, i * kPi / 3.f));
        return sdPolygon(p, hex);
    });
    std::vector<Shape> s;
    energySymbol(s, unite(arms), hue, 2.f);
    return renderShapes(64, 64, s);
}

Image iconHeavyAttack()
{
    const Col hue = rgb(255, 0, 32);
    std::vector<Shape> s;
    // spiky burst behind a broad bolt
    Sdf burst = polygon(star({32, 33}, 9, 26.f, 13.f, 0.35f));
    s.push_back(glow(burst, 5.f, hue, 0.35f));
    s.push_back(outline(burst, 1.4f, rgb(50, 0, 8, 0.9f)));
    s.push_back({burst, [hue](V2 p, float d) {
                     float t = clamp01(-d / 6.f);
                     float r = length(p - V2{32, 33});
                     return mix(shade(hue, 0.45f), shade(hue, 0.8f), t * (1.f - r / 30.f));
                 }});
    Sdf bolt = polygon({{37, 5}, {15, 37}, {29, 37}, {21, 61}, {50, 25}, {36, 25}, {47, 5}});
    energySymbol(s, bolt, hue, 4.f, 0.3f);
    return renderShapes(64, 64, s);
}

Image iconWeaken()
{
    const Col hue = rgb(128, 255, 0);
    std::vector<Shape> s;
    // a sword whose blade has snapped: the hilt stands, the tip droops away
    Sdf lower = polygon({{27.5f, 47}, {27.5f, 24}, {30, 20.5f}, {32, 24}, {34, 19.5f}, {36.5f, 23}, {36.5f, 47}});
    Sdf guard = box({32, 48.5f}, {11.5f, 2.6f}, 1.5f);
    Sdf grip = box({32, 54}, {2.4f, 4.f}, 1.f);
    Sdf pommel = circle({32, 59.5f}, 2.8f);
    Sdf hilt = unite({guard, grip, pommel});
    // the broken tip, turned and fallen to the right
    std::vector<V2> tip{{-4.5f, 9}, {-4.5f, -7}, {0, -14}, {4.5f, -7}, {4.5f, 9}, {2, 6.5f}, {0, 10}, {-2, 7}};
    for (V2& v : tip)
        v = V2{46.f, 23.f} + rotate(v, 2.25f);
    Sdf broken = polygon(tip);
    Sdf all = unite({lower, hilt, broken});
    s.push_back(glow(all, 7.f, hue, 0.45f));
    s.push_back(outline(all, 1.6f, withAlpha(shade(hue, 0.2f), 0.95f)));
    Col blade = mix(hue, rgb(255, 255, 255), 0.55f);
    auto bladeShade = [blade, hue](V2, float d) {
        float t = clamp01(-d / 2.5f);
        return mix(shade(hue, 0.8f), blade, t);
    };
    s.push_back({lower, bladeShade});
    s.push_back({broken, bladeShade});
    s.push_back(domed(hilt, shade(hue, 0.6f), 2.f, 0.4f));
    // falling shards
    for (V2 c : {V2{42, 34}, V2{47, 40}})
        energySymbol(s, polygon({c + V2{0, -2.5f}, c + V2{1.8f, 0}, c + V2{0, 2.5f}, c + V2{-1.8f, 0}}), hue, 1.f, 0.3f);
    return renderShapes(64, 64, s);
}

Image iconHeal()
{
    const Col hue = rgb(0, 255, 0);
    std::vector<Shape> s;
    Sdf cross = unite({box({32, 33}, {6.5f, 19.f}, 3.f), box({32, 33}, {19.f, 6.5f}, 3.f)});
    energySymbol(s, cross, hue, 5.f, 0.55f);
    // glossy highlight on the upper left of the cross
    s.push_back({[cross](V2 p) { return std::max(cross(p) + 2.5f, sdCircle(p, {24, 22}, 14.f)); },
                 [](V2, float) { return rgb(255, 255, 255, 0.25f); }});
    for (V2 c : {V2{50, 16}, V2{15, 50}})
        energySymbol(s, polygon(star(c, 4, 4.f, 1.f, 0.f)), hue, 1.5f, 0.3f);
    return renderShapes(64, 64, s);
}

Image iconManaPotion()
{
    const Col hue = rgb(0, 96, 255);
    std::vector<Shape> s;
    const V2 bulb{32, 40};
    Sdf body = circle(bulb, 14.f);
    Sdf neck = box({32, 23}, {4.5f, 6.f}, 1.f);
    Sdf lip = box({32, 17.5f}, {6.5f, 2.f}, 1.f);
    Sdf cork = box({32, 13}, {4.f, 3.2f}, 1.2f);
    Sdf glass = unite({body, neck, lip});
    Sdf all = unite({glass, cork});
    s.push_back(glow(body, 7.f, hue, 0.5f));
    s.push_back(outline(all, 1.6f, rgb(5, 15, 50, 0.95f)));
    s.push_back(domed(cork, rgb(150, 105, 60), 2.f, 0.4f, 71u));
    // empty glass: pale, mostly see-through
    s.push_back({glass, [](V2, float d) {
                     float rim = 1.f - clamp01(-d / 2.f);
                     return rgb(190, 220, 255, 0.35f + 0.45f * rim);
                 }});
    // the potion, with a gently curved surface
    Sdf liquid = [body](V2 p) {
        float level = 33.f + 1.2f * std::sin(p.x * 0.35f);
        return std::max(body(p) + 1.5f, level - p.y);
    };
    s.push_back({liquid, [hue, bulb](V2 p, float d) {
                     float t = clamp01(-d / 6.f);
                     float r = length(p - bulb - V2{-3, -2}) / 14.f;
                     Col inner = mix(hue, rgb(150, 210, 255), clamp01(1.f - r) * 0.8f);
                     return mix(shade(hue, 0.6f), inner, t);
                 }});
    // bubbles and the glass highlight
    for (V2 c : {V2{36, 44}, V2{29, 48}, V2{33, 38}})
        s.push_back(solid(circle(c, 1.3f), rgb(220, 240, 255, 0.8f)));
    Sdf shine = [](V2 p) { return std::max(std::fabs(sdCircle(p, {32, 40}, 10.5f)) - 1.3f, sdCircle(p, {22, 31}, 8.f)); };
    s.push_back(solid(shine, rgb(255, 255, 255, 0.8f)));
    return renderShapes(64, 64, s);
}

Image iconCleanse()
{
    const Col hue = rgb(255, 255, 0);
    std::vector<Shape> s;
    const V2 c{32, 33};
    std::vector<Sdf> rays;
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4.f + kPi / 8.f;
        rays.push_back(taper({c + polar(14.f, a), c + polar(25.f, a)}, 1.6f, 0.3f));
    }
    Sdf rayAll = unite(rays);
    s.push_back(glow(rayAll, 4.f, hue, 0.3f));
    s.push_back({rayAll, [hue](V2, float) { return mix(hue, rgb(255, 255, 255), 0.3f); }});
    Sdf big = polygon(star(c, 4, 22.f, 5.f, -kPi / 2.f));
    Sdf small = polygon(star(c, 4, 12.f, 4.f, -kPi / 4.f));
    energySymbol(s, unite({big, small}), hue, 3.f, 0.6f);
    for (V2 p : {V2{48, 18}, V2{17, 48}, V2{49, 49}})
        energySymbol(s, polygon(star(p, 4, 3.5f, 1.f, 0.f)), hue, 1.5f, 0.3f);
    return renderShapes(64, 64, s);
}

Image iconFrozen()
{
    const Col ice = rgb(140, 225, 255);
    std::vector<Shape> s;
    // three hexagonal ice prisms growing from one base
    struct Prism {
        V2 base;
        float len, half, turn;
    };
    const Prism prisms[3] = {{{32, 53}, 40.f, 6.5f, 0.f}, {{28, 53}, 26.f, 5.f, -0.55f}, {{36, 53}, 28.f, 5.f, 0.5f}};
    std::vector<Sdf> all;
    std::vector<Shape> bodies;
    for (int k : {1, 2, 0}) {
        const Prism& pr = prisms[k];
        auto local = [pr](V2 p) { return rotate(p - pr.base, -pr.turn); };
        std::vector<V2> outlinePts{{-pr.half, 0},
                                   {-pr.half, -pr.len + pr.half * 1.4f},
                                   {0, -pr.len},
                                   {pr.half, -pr.len + pr.half * 1.4f},
                                   {pr.half, 0}};
        Sdf f = [local, outlinePts](V2 p) { return sdPolygon(local(p), outlinePts); };
        all.push_back(f);
        bodies.push_back(outline(f, 1.4f, rgb(0, 40, 70, 0.95f)));
        bodies.push_back({f, [local, pr, ice](V2 p, float d) {
                              V2 q = local(p);
                              // left face lit, right face in shade, bright ridge in the middle
                              float face = q.x < -pr.half * 0.25f ? 1.f : (q.x > pr.half * 0.3f ? 0.55f : 0.8f);
                              float ridge = 1.f - smoothstep(0.f, 1.2f, std::fabs(q.x + pr.half * 0.25f));
                              Col c = shade(ice, face);
                              c = mix(c, rgb(255, 255, 255), 0.5f * ridge + 0.4f * (1.f - clamp01(-d / 1.5f)));
                              return c;
                          }});
    }
    s.push_back(glow(unite(all), 7.f, rgb(0, 204, 255), 0.5f));
    for (Shape& b : bodies)
        s.push_back(b);
    return renderShapes(64, 64, s);
}

Image iconWeakened()
{
    const Col hue = rgb(128, 255, 0);
    std::vector<Shape> s;
    // a heavy arrow pointing down, with two chevrons sinking behind it
    Sdf arrow = polygon({{26, 24}, {38, 24}, {38, 38}, {48, 38}, {32, 57}, {16, 38}, {26, 38}});
    Sdf chevron1 = polygon({{18, 15}, {24, 15}, {32, 22}, {40, 15}, {46, 15}, {32, 27}});
    Sdf chevron2 = polygon({{22, 6}, {27, 6}, {32, 10.5f}, {37, 6}, {42, 6}, {32, 15}});
    energySymbol(s, chevron2, hue, 2.f, 0.25f);
    energySymbol(s, chevron1, hue, 2.f, 0.35f);
    energySymbol(s, arrow, hue, 4.f, 0.5f);
    return renderShapes(64, 64, s);
}

// ------------------------------------------------------------------ figures

struct Figure {
    std::vector<Shape> back;  // drawn under the outline (glows)
    std::vector<Shape> parts; // body parts back to front
    std::vector<Sdf> solid;   // silhouette
    std::vector<Sdf> raised;  // parts whose own edge catches some rim light (heads)
    std::vector<Shape> front; // glows over everything (eyes, orb)
};

Sdf silhouette(const Figure& f) { return unite(f.solid); }

Figure player()
{
    Figure f;
    const Col cloak = rgb(52, 102, 214);
    const Col trim = rgb(225, 236, 255);
    const Col silver = rgb(205, 214, 230);
    const Col skin = rgb(238, 200, 165);
    Sdf staff = capsule({25, 40.5f}, {48, 40.5f}, 1.1f);
    Sdf orb = circle({50, 40.5f}, 2.4f);
    Sdf body = [](V2 p) { return smin(sdEllipse(p, {31, 32}, 7.5f, 9.5f), sdCircle(p, {26, 32}, 6.f), 3.f); };
    Sdf padL = circle({32.5f, 24.5f}, 3.f), padR = circle({32.5f, 39.5f}, 3.f);
    Sdf armL = capsule({34, 26}, {38.5f, 25.5f}, 1.8f), armR = capsule({34, 38}, {39.5f, 40}, 1.8f);
    Sdf handL = circle({39.5f, 25.5f}, 1.8f), handR = circle({40.5f, 40.5f}, 1.9f);
    Sdf head = circle({33, 32}, 4.4f);
    Sdf face = [head](V2 p) { return std::max(sdCircle(p, {36.2f, 32}, 2.4f), head(p)); };

    f.solid = {staff, orb, body, padL, padR, armL, armR, handL, handR, head};
    f.raised = {head};
    f.parts.push_back(domed(staff, rgb(130, 92, 55), 1.1f, 0.4f));
    f.parts.push_back({body, [cloak, trim](V2 p, float d) {
                           float t = clamp01(-d / 5.f);
                           Col c = shade(cloak, 0.62f + 0.5f * std::sqrt(t));
                           c = shade(c, 1.f + 0.06f * noise(p.x / 1.5f, p.y / 1.5f, 5u));
                           // pale border of the cloak
                           float border = 1.f - smoothstep(0.8f, 1.8f, -d);
                           return mix(c, trim, 0.75f * border);
                       }});
    f.parts.push_back(domed(armL, cloak, 1.8f, 0.4f));
    f.parts.push_back(domed(armR, cloak, 1.8f, 0.4f));
    f.parts.push_back(domed(padL, silver, 3.f, 0.5f));
    f.parts.push_back(domed(padR, silver, 3.f, 0.5f));
    f.parts.push_back(domed(handL, skin, 1.8f, 0.35f));
    f.parts.push_back(domed(handR, skin, 1.9f, 0.35f));
    f.parts.push_back(domed(head, trim, 4.4f, 0.45f));
    f.parts.push_back(domed(face, skin, 1.5f, 0.3f));
    f.parts.push_back(domed(orb, rgb(210, 250, 255), 2.4f, 0.2f));
    f.front.push_back(glow(orb, 4.f, rgb(120, 230, 255), 0.55f));
    return f;
}

Figure minion()
{
    Figure f;
    const Col skin = rgb(142, 62, 44);
    const Col dark = rgb(84, 36, 30);
    const Col bone = rgb(196, 174, 138);
    std::vector<V2> wing{{29, 26}, {20, 19.5f}, {22.5f, 25}, {17.5f, 27.5f}, {21, 29}, {18, 31}, {26, 31}};
    Sdf wingL = polygon(wing), wingR = polygon(mirrorY(wing));
    Sdf tail = taper(bezier({24, 32}, {15, 35}, {12, 29}), 1.7f, 0.7f);
    Sdf tailTip = polygon({{12, 26}, {14.5f, 29.5f}, {9.5f, 30.5f}});
    Sdf body = circle({31, 32}, 8.5f);
    Sdf armL = capsule({34, 25.5f}, {40.5f, 24.5f}, 1.8f), armR = capsule({34, 38.5f}, {40.5f, 39.5f}, 1.8f);
    std::vector<Sdf> claws;
    for (float sgn : {-1.f, 1.f}) {
        V2 hand{41.f, 32.f + sgn * 7.5f};
        claws.push_back(taper({hand, hand + V2{3.5f, -1.6f}}, 0.8f, 0.25f));
        claws.push_back(taper({hand, hand + V2{4.f, 0.3f}}, 0.8f, 0.25f));
        claws.push_back(taper({hand, hand + V2{3.2f, 2.f}}, 0.8f, 0.25f));
    }
    Sdf clawAll = unite(claws);
    Sdf head = circle({35.5f, 32}, 5.f);
    const auto hornPts = bezier({35, 28}, {32.5f, 21.5f}, {27, 19.5f});
    Sdf hornL = taper(hornPts, 1.7f, 0.3f);
    Sdf hornR = taper(mirrorY(hornPts), 1.7f, 0.3f);
    Sdf eyeL = circle({39, 30.2f}, 1.05f), eyeR = circle({39, 33.8f}, 1.05f);

    f.solid = {wingL, wingR, tail, tailTip, body, armL, armR, clawAll, head, hornL, hornR};
    f.raised = {head};
    for (const Sdf& w : {wingL, wingR})
        f.parts.push_back({w, [dark](V2 p, float d) {
                               // membrane between ribs
                               float ribs = 0.5f + 0.5f * std::sin(std::atan2(p.y - 32.f, p.x - 31.f) * 7.f);
                               Col c = shade(dark, 0.85f + 0.25f * ribs);
                               return shade(c, 1.f - 0.3f * (1.f - clamp01(-d / 1.2f)));
                           }});
    f.parts.push_back(domed(tail, skin, 1.5f, 0.4f));
    f.parts.push_back(domed(tailTip, dark, 1.f, 0.3f));
    f.parts.push_back(domed(body, skin, 8.5f, 0.5f, 9u));
    f.parts.push_back(domed(armL, skin, 1.8f, 0.4f));
    f.parts.push_back(domed(armR, skin, 1.8f, 0.4f));
    f.parts.push_back(domed(clawAll, bone, 0.8f, 0.3f));
    f.parts.push_back(domed(hornL, bone, 1.5f, 0.45f));
    f.parts.push_back(domed(hornR, bone, 1.5f, 0.45f));
    f.parts.push_back(domed(head, rgb(160, 72, 52), 5.f, 0.5f, 10u));
    f.parts.push_back(solid(eyeL, rgb(255, 225, 70)));
    f.parts.push_back(solid(eyeR, rgb(255, 225, 70)));
    f.front.push_back(glow(unite({eyeL, eyeR}), 2.5f, rgb(255, 200, 40), 0.5f));
    return f;
}

Figure boss()
{
    Figure f;
    const Col purple = rgb(100, 38, 112);
    const Col crimson = rgb(140, 28, 44);
    const Col bone = rgb(222, 204, 178);
    Sdf tail = taper(bezier({18, 32}, {9, 30}, {5, 36}), 3.f, 0.8f);
    Sdf body = [](V2 p) { return smin(sdCircle(p, {29, 32}, 14.f), sdEllipse(p, {23, 32}, 9.f, 11.f), 4.f); };
    std::vector<Sdf> plates;
    for (float x : {15.f, 20.5f, 26.f})
        plates.push_back(polygon({{x - 3.5f, 32}, {x + 1.f, 29.f}, {x + 2.5f, 32}, {x + 1.f, 35.f}}));
    Sdf plateAll = unite(plates);
    Sdf spikeL = taper({{29, 20}, {25, 11.5f}}, 2.6f, 0.3f);
    Sdf spikeR = taper({{29, 44}, {25, 52.5f}}, 2.6f, 0.3f);
    Sdf armL = capsule({34, 21}, {43.5f, 18.5f}, 3.f), armR = capsule({34, 43}, {43.5f, 45.5f}, 3.f);
    std::vector<Sdf> claws;
    for (float sgn : {-1.f, 1.f}) {
        V2 hand{45.f, 32.f + sgn * 13.5f};
        claws.push_back(taper({hand, hand + V2{5.f, sgn * -3.f}}, 1.1f, 0.25f));
        claws.push_back(taper({hand, hand + V2{6.f, 0.f}}, 1.1f, 0.25f));
        claws.push_back(taper({hand, hand + V2{4.5f, sgn * 2.8f}}, 1.1f, 0.25f));
    }
    Sdf clawAll = unite(claws);
    Sdf head = circle({39, 32}, 7.f);
    auto hornPts = bezier({38.5f, 26}, {35, 15}, {48, 11.5f}, 12);
    Sdf hornL = taper(hornPts, 2.7f, 0.4f), hornR = taper(mirrorY(hornPts), 2.7f, 0.4f);
    Sdf eyeL = circle({44, 29.6f}, 1.3f), eyeR = circle({44, 34.4f}, 1.3f);

    f.solid = {tail, body, plateAll, spikeL, spikeR, armL, armR, clawAll, head, hornL, hornR};
    f.raised = {head};
    f.parts.push_back(domed(tail, shade(purple, 0.8f), 3.f, 0.4f));
    f.parts.push_back({body, [purple, crimson](V2 p, float d) {
                           float t = clamp01(-d / 9.f);
                           // purple hide with dark red mottling
                           float m = smoothstep(0.0f, 0.5f, fbm(p.x / 5.f, p.y / 5.f, 3, 31u));
                           Col c = mix(purple, crimson, 0.55f * m);
                           return shade(c, 0.5f + 0.6f * std::sqrt(t));
                       }});
    f.parts.push_back(domed(plateAll, crimson, 1.8f, 0.4f));
    f.parts.push_back(domed(spikeL, bone, 2.f, 0.5f));
    f.parts.push_back(domed(spikeR, bone, 2.f, 0.5f));
    f.parts.push_back(domed(armL, shade(purple, 0.9f), 3.f, 0.45f));
    f.parts.push_back(domed(armR, shade(purple, 0.9f), 3.f, 0.45f));
    f.parts.push_back(domed(clawAll, bone, 1.f, 0.35f));
    f.parts.push_back(domed(head, crimson, 7.f, 0.55f, 33u));
    f.parts.push_back(domed(hornL, bone, 2.7f, 0.55f));
    f.parts.push_back(domed(hornR, bone, 2.7f, 0.55f));
    f.parts.push_back(solid(eyeL, rgb(255, 150, 60)));
    f.parts.push_back(solid(eyeR, rgb(255, 150, 60)));
    f.front.push_back(glow(unite({eyeL, eyeR}), 3.f, rgb(255, 90, 20), 0.6f));
    return f;
}

Image renderFigure(const Figure& f)
{
    std::vector<Shape> s = f.back;
    // soft contact shadow straight below (top-down), then a dark outline
    Sdf sil = silhouette(f);
    s.push_back(glow(sil, 2.5f, rgb(0, 0, 0), 0.35f));
    s.push_back(outline(sil, 1.f, rgb(12, 8, 14, 0.92f)));
    for (const Shape& p : f.parts)
        s.push_back(p);
    for (const Shape& p : f.front)
        s.push_back(p);
    Image img = renderShapes(64, 64, s, 5);
    img.bleedTransparent();
    return img;
}

// Lit rim for a light at +x: a point of the silhouette (including its
// outline) is lit when it is close to where a ray towards +x leaves the
// figure, the more so the more squarely that edge faces the light. This makes a
// crescent on the right of every part that sticks out. Heads get a fainter rim
// of their own.
Image renderRim(const Figure& f)
{
    Sdf outer = [sil = silhouette(f)](V2 p) { return sil(p) - 1.f; };
    Image img(64, 64);
    const int ss = 4;
    const float reach = 7.f, step = 0.2f;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float sum = 0.f;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    V2 p{x + (sx + 0.5f) / ss, y + (sy + 0.5f) / ss};
                    if (outer(p) >= 0.f)
                        continue;
                    // light arrives from a broad spread of directions around +x
                    float v = 0.f, wsum = 0.f;
                    for (int k = -3; k <= 3; ++k) {
                        float ang = k * 0.25f;
                        V2 dir = polar(1.f, ang);
                        float w = std::cos(ang) * std::cos(ang);
                        wsum += w;
                        for (float t = step; t <= reach; t += step) {
                            V2 q = p + dir * t;
                            if (outer(q) >= 0.f) {
                                V2 n = sdfGrad(outer, q);
                                float facing = smoothstep(0.15f, 1.f, dot(n, dir));
                                v += w * std::sqrt(facing) * std::exp(-(t - step) / 1.8f);
                                break;
                            }
                        }
                    }
                    v = 1.5f * v / wsum;
                    for (const Sdf& r : f.raised) {
                        float dr = r(p);
                        if (dr < 0.f) {
                            V2 nr = sdfGrad(r, p);
                            v = std::max(v, 0.5f * smoothstep(0.f, 0.9f, nr.x) * std::exp(dr / 1.6f));
                        }
                    }
                    sum += std::min(1.f, v);
                }
            float v = sum / (ss * ss);
            // additive sprite: black where nothing is lit
            img.at(x, y) = v * 255.f >= 0.5f ? Col{v, v, v, 1.f} : Col{0, 0, 0, 0};
        }
    return img;
}

} // namespace

Image makeIcons()
{
    Image sheet(640, 64);
    Image cells[10] = {iconLightAttack(), iconBomb(),   iconFreeze(),      iconHeavyAttack(), iconWeaken(),
                       iconHeal(),        iconManaPotion(), iconCleanse(), iconFrozen(),      iconWeakened()};
    for (int i = 0; i < 10; ++i) {
        cells[i].bleedTransparent();
        copyCell(sheet, cells[i], i);
    }
    return sheet;
}

Image makeFigures()
{
    Image sheet(192, 64);
    copyCell(sheet, renderFigure(player()), 0);
    copyCell(sheet, renderFigure(minion()), 1);
    copyCell(sheet, renderFigure(boss()), 2);
    return sheet;
}

Image makeFiguresOverlay()
{
    Image sheet(192, 64);
    copyCell(sheet, renderRim(player()), 0);
    copyCell(sheet, renderRim(minion()), 1);
    copyCell(sheet, renderRim(boss()), 2);
    return sheet;
}

Image makeProjectile()
{
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float r = length(V2{x + 0.5f - 8.f, y + 0.5f - 8.f});
            float core = 1.f - smoothstep(1.5f, 3.8f, r);
            float halo = 1.f - smoothstep(2.f, 7.5f, r);
            Col c = mix(rgb(255, 226, 170), rgb(255, 255, 255), core);
            img.at(x, y) = withAlpha(c, clamp01(core + 0.8f * halo * halo));
        }
    img.bleedTransparent();
    return img;
}

Image makeFlare()
{
    Image img(16, 16);
    const float sigma = 3.4f, edge = 7.6f;
    const float floorV = std::exp(-(edge * edge) / (sigma * sigma));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float r = length(V2{x + 0.5f - 8.f, y + 0.5f - 8.f});
            float v = std::max(0.f, (std::exp(-(r * r) / (sigma * sigma)) - floorV) / (1.f - floorV));
            img.at(x, y) = v * 255.f >= 0.5f ? Col{v, v, v, 1.f} : Col{0, 0, 0, 0};
        }
    return img;
}

Image makeDrop()
{
    // a cut gem seen from the side: crown on top, pavilion below, in greys so
    // the game's tint gives it its colour
    std::vector<Shape> s;
    const float cx = 12.f;
    std::vector<V2> gem{{cx - 5, 3.5f}, {cx + 5, 3.5f}, {cx + 9, 8.5f}, {cx, 21.f}, {cx - 9, 8.5f}};
    Sdf all = polygon(gem);
    s.push_back({[all](V2 p) { return all(p - V2{1.f, 1.5f}) - 1.f; }, [](V2, float) { return rgb(0, 0, 0, 0.35f); }});
    s.push_back(outline(all, 1.f, rgb(28, 28, 32, 0.95f)));
    struct Facet {
        std::vector<V2> pts;
        float tone;
    };
    const Facet facets[] = {
        {{{cx - 5, 3.5f}, {cx + 5, 3.5f}, {cx + 3, 8.5f}, {cx - 3, 8.5f}}, 0.98f}, // table
        {{{cx - 5, 3.5f}, {cx - 3, 8.5f}, {cx - 9, 8.5f}}, 0.86f},                 // crown left
        {{{cx + 5, 3.5f}, {cx + 9, 8.5f}, {cx + 3, 8.5f}}, 0.62f},                 // crown right
        {{{cx - 9, 8.5f}, {cx - 3, 8.5f}, {cx, 21.f}}, 0.78f},                     // pavilion left
        {{{cx - 3, 8.5f}, {cx + 3, 8.5f}, {cx, 21.f}}, 0.66f},                     // pavilion middle
        {{{cx + 3, 8.5f}, {cx + 9, 8.5f}, {cx, 21.f}}, 0.46f},                     // pavilion right
    };
    for (const Facet& f : facets) {
        Sdf fs = polygon(f.pts);
        float tone = f.tone;
        s.push_back({[fs](V2 p) { return fs(p) - 0.02f; }, [tone](V2 p, float) {
                         float g = tone + 0.06f * (8.f - p.y) / 8.f;
                         return grey(clamp01(g));
                     }});
    }
    // facet edges, bright
    Sdf edges = [cx](V2 p) {
        float d = sdSegment(p, {cx - 9, 8.5f}, {cx + 9, 8.5f});
        d = std::min(d, sdSegment(p, {cx - 3, 8.5f}, {cx, 21.f}));
        d = std::min(d, sdSegment(p, {cx + 3, 8.5f}, {cx, 21.f}));
        return d - 0.35f;
    };
    s.push_back({[all, edges](V2 p) { return std::max(edges(p), all(p)); },
                 [](V2, float) { return rgb(255, 255, 255, 0.45f); }});
    // sparkle on the upper left
    s.push_back(solid(polygon(star({cx - 4.f, 6.f}, 4, 3.2f, 0.7f, 0.f)), rgb(255, 255, 255, 0.95f)));
    Image img = renderShapes(24, 24, s, 6);
    img.bleedTransparent();
    return img;
}

Image makeWindowIcon()
{
    std::vector<Shape> s;
    const V2 c{32, 32};
    // stone medallion
    Sdf disc = circle(c, 30.5f);
    s.push_back(solid(disc, rgb(14, 13, 13)));
    s.push_back({circle(c, 29.5f), [c](V2 p, float d) {
                     V2 n = normalize(p - c);
                     float rim = 1.f - clamp01(-d / 5.f);
                     float lit = dot(n, normalize({-1, -1}));
                     float g = 0.36f * stoneGrain(p * 2.f, 77u) + 0.2f * rim * lit;
                     return grey(clamp01(g));
                 }});
    s.push_back({circle(c, 23.f), [c](V2 p, float d) {
                     float t = clamp01(-d / 5.f);
                     float g = 0.10f + 0.08f * t;
                     (void)c;
                     return shade(rgb(255, 250, 240), g * stoneGrain(p * 2.f, 78u));
                 }});
    // light from the orb, with shadow fans behind three small stones
    const V2 stones[3] = {{44, 22}, {20, 27}, {38, 46}};
    s.push_back({circle(c, 23.f), [c, stones](V2 p, float) {
                     V2 rel = p - c;
                     float r = length(rel);
                     float light = std::exp(-r / 13.f);
                     for (V2 st : stones) {
                         V2 toStone = st - c;
                         float ds = length(toStone);
                         if (r < ds)
                             continue;
                         // angular distance from the stone's direction, compared with its size
                         float ang = std::fabs(std::atan2(cross(toStone, rel), dot(toStone, rel)));
                         float half = std::asin(std::min(1.f, 3.2f / ds));
                         light *= smoothstep(half * 0.7f, half * 1.3f, ang);
                     }
                     return rgb(255, 196, 100, std::min(1.f, 1.1f * light));
                 }});
    for (V2 st : stones) {
        s.push_back(solid(circle(st, 3.6f), rgb(10, 8, 8)));
        s.push_back({circle(st, 3.f), [st, c](V2 p, float) {
                         float lit = dot(normalize(p - st), normalize(c - st));
                         return grey(0.25f + 0.35f * std::max(0.f, lit));
                     }});
    }
    // the orb
    Sdf orb = circle(c, 6.f);
    s.push_back(glow(orb, 10.f, rgb(255, 160, 40), 0.7f));
    s.push_back({orb, [](V2, float d) {
                     float t = clamp01(-d / 5.f);
                     return mix(rgb(255, 170, 60), rgb(255, 255, 235), t);
                 }});
    Image img = renderShapes(64, 64, s, 5);
    img.bleedTransparent();
    return img;
}

} // namespace ag
