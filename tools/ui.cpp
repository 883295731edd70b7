// Interface art: the HUD strip, menu button, bar fill, slot selector and cursor.
// Dark stone set in blackened iron, to match the dungeon walls.
#include "assets.hpp"

#include <cmath>

namespace ag {

namespace {

const V2 kLightDir{-0.7071f, -0.7071f}; // upper left, as on the map

struct Box {
    float x0, y0, x1, y1;
};

// Dark stone slab texture, brightness around `tone`.
Col slab(V2 p, float tone, uint32_t seed)
{
    float g = tone * stoneGrain(p, seed);
    return shade(rgb(255, 248, 238), g);
}

// Iron: cool dark grey with fine brushed streaks.
Col iron(V2 p, float tone)
{
    float streak = 0.06f * noise(p.x / 14.f, p.y * 1.3f, 0x1207u) + 0.05f * noise(p.x * 0.9f, p.y * 0.9f, 0x1208u);
    return shade(rgb(200, 204, 214), tone * (1.f + streak));
}

// Brightness change of a bevel `width` wide inside the box edge at p.
// raised: lit on the upper left; sunken: lit on the lower right.
float bevel(V2 p, const Box& b, float width, bool raised)
{
    struct Side {
        float d;
        V2 n;
    };
    const Side sides[4] = {{p.x - b.x0, {-1, 0}}, {b.x1 - p.x, {1, 0}}, {p.y - b.y0, {0, -1}}, {b.y1 - p.y, {0, 1}}};
    float best = 1e9f, out = 0.f;
    for (const Side& s : sides)
        if (s.d < best) {
            best = s.d;
            float facing = dot(s.n, kLightDir) * (raised ? 1.f : -1.f);
            out = facing;
        }
    if (best >= width || best < 0.f)
        return 0.f;
    float t = 1.f - best / width;
    return out * t;
}

bool inBox(V2 p, const Box& b) { return p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1; }

void rivet(Image& img, V2 c, float r)
{
    std::vector<Shape> s;
    s.push_back({[c, r](V2 p) { return sdCircle(p, c + V2{0.6f, 0.8f}, r + 0.6f); },
                 [](V2, float) { return rgb(0, 0, 0, 0.6f); }});
    s.push_back({[c, r](V2 p) { return sdCircle(p, c, r); },
                 [c, r](V2 p, float) {
                     V2 rel = (p - c) * (1.f / r);
                     float z = std::sqrt(std::max(0.f, 1.f - dot(rel, rel)));
                     float lam = clamp01(dot(rel, kLightDir) * 0.8f + z * 0.5f);
                     Col col = shade(rgb(150, 140, 125), 0.25f + 0.75f * lam);
                     return mix(col, rgb(240, 230, 210), std::pow(lam, 8.f) * 0.7f);
                 }});
    drawShapes(img, s, 4);
}

// Iron bezel `w` wide around `inner`, and a dark recess inside it.
void recess(Image& img, const Box& inner, float w, float recessTone)
{
    Box outer{inner.x0 - w, inner.y0 - w, inner.x1 + w, inner.y1 + w};
    for (int y = static_cast<int>(outer.y0) - 3; y < static_cast<int>(outer.y1) + 4; ++y)
        for (int x = static_cast<int>(outer.x0) - 3; x < static_cast<int>(outer.x1) + 4; ++x) {
            if (!img.inside(x, y))
                continue;
            V2 p{x + 0.5f, y + 0.5f};
            Col& d = img.at(x, y);
            if (inBox(p, inner)) {
                // sunken floor of the slot, shadowed under its top and left rim
                float top = std::min(p.y - inner.y0, p.x - inner.x0);
                float shadowK = 1.f - 0.6f * (1.f - smoothstep(0.f, 5.f, top));
                Col c = slab(p, recessTone, 0x5107u);
                d = withAlpha(shade(c, shadowK), 1.f);
            } else if (inBox(p, outer)) {
                float b = bevel(p, outer, 1.6f, true);
                // inner edge of the bezel faces into the recess: lit on the lower right
                float innerEdge = 0.f;
                {
                    float dl = inner.x0 - p.x, dr = p.x - inner.x1, dt = inner.y0 - p.y, db = p.y - inner.y1;
                    float m = std::max(std::max(dl, dr), std::max(dt, db));
                    if (m < 1.2f) {
                        V2 n = dl == m ? V2{1, 0} : dr == m ? V2{-1, 0} : dt == m ? V2{0, 1} : V2{0, -1};
                        innerEdge = dot(n, kLightDir) * -1.f * (1.f - m / 1.2f);
                    }
                }
                Col c = iron(p, 0.30f + 0.25f * b + 0.18f * innerEdge);
                d = withAlpha(c, 1.f);
            } else {
                // soft shadow of the bezel on the panel
                float dx = std::max(std::max(outer.x0 - p.x + 1.f, p.x - outer.x1 - 1.f), 0.f);
                float dy = std::max(std::max(outer.y0 - p.y + 1.f, p.y - outer.y1 - 1.f), 0.f);
                float dist = std::sqrt(dx * dx + dy * dy);
                d = shade(d, 1.f - 0.35f * (1.f - smoothstep(0.f, 3.f, dist)));
            }
        }
    for (V2 c : {V2{outer.x0 + w * 0.5f, outer.y0 + w * 0.5f}, V2{outer.x1 - w * 0.5f, outer.y0 + w * 0.5f},
                 V2{outer.x0 + w * 0.5f, outer.y1 - w * 0.5f}, V2{outer.x1 - w * 0.5f, outer.y1 - w * 0.5f}})
        if (w >= 3.5f)
            rivet(img, c, w * 0.34f);
}

// Round gem in an iron setting, beside each bar.
void barGem(Image& img, V2 c, Col hue)
{
    std::vector<Shape> s;
    s.push_back({[c](V2 p) { return sdCircle(p, c, 8.f); }, [c](V2 p, float d) {
                     float lam = dot(normalize(p - c), kLightDir) * (1.f - clamp01(-d / 2.5f));
                     return iron(p, 0.32f + 0.22f * lam);
                 }});
    s.push_back({[c](V2 p) { return sdCircle(p, c, 5.5f); }, [c, hue](V2 p, float) {
                     V2 rel = (p - c) * (1.f / 5.5f);
                     // facets: eight wedges lit by direction
                     float ang = std::atan2(rel.y, rel.x);
                     float wedge = std::round(ang / (kPi / 4.f)) * (kPi / 4.f);
                     float r = length(rel);
                     float facet = r < 0.5f ? 0.85f : 0.55f + 0.4f * dot(polar(1.f, wedge), kLightDir) * -1.f;
                     Col col = shade(hue, 0.35f + 0.55f * facet);
                     float spec = 1.f - smoothstep(0.f, 0.35f, length(rel - V2{-0.35f, -0.4f}));
                     return mix(col, rgb(255, 255, 255), 0.8f * spec);
                 }});
    drawShapes(img, s, 4);
}

} // namespace

Image makeHud()
{
    const int W = 1024, H = 128;
    Image img(W, H);
    // stone slab laid in two courses of large blocks
    const float cuts0[] = {0, 150, 392, 610, 868, 1024};
    const float cuts1[] = {0, 96, 318, 540, 790, 1024};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            V2 p{x + 0.5f, y + 0.5f};
            bool upper = p.y < 68.f;
            const float* cuts = upper ? cuts0 : cuts1;
            int k = 0;
            while (k < 4 && p.x >= cuts[k + 1])
                ++k;
            Box blk{cuts[k], upper ? 10.f : 68.f, cuts[k + 1], upper ? 68.f : 140.f};
            float tone = 0.22f + 0.04f * hashf(k, upper ? 1 : 2, 0x4D0Eu);
            float b = bevel(p, blk, 2.5f, true);
            Col c = slab(p, tone + 0.10f * b, 0x4D0Du + k * 7u + (upper ? 0u : 50u));
            float edge = std::min(std::min(p.x - blk.x0, blk.x1 - p.x), std::min(p.y - blk.y0, blk.y1 - p.y));
            c = shade(c, 1.f - 0.5f * (1.f - smoothstep(0.f, 1.f, edge)));
            img.at(x, y) = withAlpha(c, 1.f);
        }
    // iron band along the top edge, with rivets
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < W; ++x) {
            V2 p{x + 0.5f, y + 0.5f};
            float t = y / 8.f;
            float tone = y == 0 ? 0.22f : (y == 1 ? 0.62f : (y == 8 ? 0.10f : 0.44f - 0.2f * t));
            img.at(x, y) = withAlpha(iron(p, tone), 1.f);
        }
    for (int y = 9; y < 13; ++y)
        for (int x = 0; x < W; ++x)
            img.at(x, y) = shade(img.at(x, y), 0.55f + 0.1f * (y - 9));
    for (float x = 16.f; x < W; x += 64.f)
        rivet(img, {x, 4.5f}, 2.2f);

    // bars: recessed tracks with a gem at the left of each
    const Col gems[3] = {rgb(40, 220, 60), rgb(0, 170, 255), rgb(255, 140, 0)};
    for (int i = 0; i < 3; ++i) {
        float y = 32.f + 24.f * i;
        recess(img, {48.f, y, 304.f, y + 16.f}, 3.f, 0.09f);
        barGem(img, {28.f, y + 8.f}, gems[i]);
    }
    // buff slot and the spell slots
    recess(img, {320.f, 32.f, 384.f, 96.f}, 4.f, 0.10f);
    const float slots[8] = {432, 504, 576, 648, 720, 800, 872, 944};
    for (float x : slots)
        recess(img, {x, 32.f, x + 64.f, 96.f}, 3.5f, 0.10f);
    // engraved dividers: before the spells and between missiles and items
    for (float x : {408.f, 792.f})
        for (int y = 30; y < 99; ++y)
            for (int dx = -1; dx <= 1; ++dx) {
                Col& c = img.at(static_cast<int>(x) + dx, y);
                c = shade(c, dx < 0 ? 0.45f : (dx == 0 ? 0.6f : 1.45f));
            }
    for (float x : {408.f, 792.f}) {
        rivet(img, {x, 27.f}, 2.f);
        rivet(img, {x, 101.f}, 2.f);
    }
    // a sunken strip for the tooltip line
    const Box tip{176.f, 108.f, 848.f, 128.f};
    for (int y = 104; y < H; ++y)
        for (int x = static_cast<int>(tip.x0) - 4; x < static_cast<int>(tip.x1) + 4; ++x) {
            V2 p{x + 0.5f, y + 0.5f};
            // rounded ends
            float endDist = std::max(tip.x0 - p.x, p.x - tip.x1);
            float dTop = p.y - tip.y0;
            float d = std::max(endDist, -dTop);
            Col& c = img.at(x, y);
            if (d < 0.f) {
                float shadowK = 1.f - 0.55f * (1.f - smoothstep(0.f, 4.f, std::min(dTop, -endDist)));
                c = withAlpha(shade(slab(p, 0.085f, 0x7107u), shadowK), 1.f);
            } else if (d < 2.f) {
                // rim: dark above (the lip faces away from the light), lit at the far end
                c = shade(c, dTop < 0.f ? 0.55f : 1.25f);
            }
        }
    return img;
}

Image makeButton()
{
    const int W = 512, H = 64;
    Image img(W, H);
    const Box panel{8.f, 8.f, W - 8.f, H - 8.f};
    const float radius = 9.f;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            V2 p{x + 0.5f, y + 0.5f};
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    V2 q{x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f};
                    if (sdBox(q, {W * 0.5f, H * 0.5f}, {W * 0.5f - 1.f, H * 0.5f - 1.f}, radius) < 0.f)
                        ++n;
                }
            if (n == 0)
                continue;
            float cov = n / 16.f;
            float dOuter = -sdBox(p, {W * 0.5f, H * 0.5f}, {W * 0.5f - 1.f, H * 0.5f - 1.f}, radius);
            Col c;
            if (inBox(p, panel)) {
                // raised stone panel, slightly convex
                float b = bevel(p, panel, 3.f, true);
                float vy = (p.y - panel.y0) / (panel.y1 - panel.y0);
                float grad = 1.05f - 0.25f * vy;
                c = slab(p, (0.22f + 0.16f * b) * grad, 0xB077u);
                // sunken seam just inside the frame
                float seam = std::min(std::min(p.x - panel.x0, panel.x1 - p.x), std::min(p.y - panel.y0, panel.y1 - p.y));
                c = shade(c, 1.f - 0.45f * (1.f - smoothstep(0.f, 1.5f, seam)));
            } else {
                // iron frame: lit outer bevel, darker towards the panel
                float b = dOuter < 2.f ? dot(normalize(sdfGrad([&](V2 q) {
                                                                  return sdBox(q, {W * 0.5f, H * 0.5f},
                                                                               {W * 0.5f - 1.f, H * 0.5f - 1.f}, radius);
                                                              },
                                                              p)),
                                             kLightDir) *
                                             (1.f - dOuter / 2.f)
                                       : 0.f;
                float inner = std::max(std::max(panel.x0 - p.x, p.x - panel.x1), std::max(panel.y0 - p.y, p.y - panel.y1));
                float toPanel = 1.f - smoothstep(0.f, 2.5f, inner);
                c = iron(p, 0.36f + 0.35f * b - 0.14f * toPanel + 0.16f * (0.5f - p.y / H));
            }
            img.at(x, y) = withAlpha(c, cov);
        }
    // rivets in the corners and small diamonds at the ends
    for (V2 c : {V2{18, 18}, V2{W - 18.f, 18}, V2{18, H - 18.f}, V2{W - 18.f, H - 18.f}})
        rivet(img, c, 3.f);
    std::vector<Shape> s;
    for (float x : {30.f, W - 30.f}) {
        V2 c{x, H * 0.5f};
        std::vector<V2> d{{c.x, c.y - 7}, {c.x + 5, c.y}, {c.x, c.y + 7}, {c.x - 5, c.y}};
        s.push_back({[d](V2 p) { return sdPolygon(p, d) - 1.f; }, [](V2, float) { return rgb(0, 0, 0, 0.5f); }});
        s.push_back({[d](V2 p) { return sdPolygon(p, d); }, [c](V2 p, float) {
                         V2 rel = p - c;
                         float lit = (rel.x < 0.f) == (rel.y < 0.f) ? (rel.x < 0.f ? 0.75f : 0.3f) : 0.5f;
                         return iron(p, lit);
                     }});
    }
    drawShapes(img, s, 4);
    img.bleedTransparent();
    return img;
}

Image makeBar()
{
    Image img(256, 48);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 256; ++x) {
            float t = (y + 0.5f) / 16.f;
            // rounded profile with a gloss band in the upper third
            float v = 0.70f + 0.22f * std::sin(t * kPi);
            v += 0.16f * std::exp(-std::pow((t - 0.25f) / 0.1f, 2.f));
            if (y == 0)
                v = 0.86f;
            if (y == 15)
                v = 0.5f;
            v *= 1.f + 0.025f * noise(x / 6.f, y / 3.f, 0xBA7u);
            img.at(x, y) = grey(clamp01(v));
        }
    // cell 1: a quieter version of the fill
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 256; ++x)
            img.at(x, 16 + y) = grey(img.at(x, y).r * 0.6f);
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
            img.at(x, 32 + y) = {1.f, 1.f, 1.f, std::max(0.6f * acc, edge)};
        }
    return img;
}

Image makeIconSelector()
{
    Image img(64, 64);
    auto bracket = [](V2 p) {
        // distance to an L-shaped bracket in each corner
        V2 q{std::min(p.x, 64.f - p.x), std::min(p.y, 64.f - p.y)};
        float a = sdBox(q, {8.5f, 2.5f}, {7.f, 1.5f});
        float b = sdBox(q, {2.5f, 8.5f}, {1.5f, 7.f});
        return std::min(a, b);
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float acc = 0.f;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    V2 p{x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f};
                    float edge = std::min(std::min(p.x, 64.f - p.x), std::min(p.y, 64.f - p.y));
                    float v = 0.f;
                    if (bracket(p) < 0.f)
                        v = 1.f;
                    else if (edge < 1.f)
                        v = 0.55f; // thin frame line
                    else
                        v = 0.3f * std::exp(-(edge - 1.f) / 2.5f); // glow falling inward
                    acc += v;
                }
            float v = acc / 16.f;
            img.at(x, y) = v * 255.f >= 0.5f ? Col{v, v, v, 1.f} : Col{0, 0, 0, 0};
        }
    return img;
}

Image makeCursor()
{
    // White arrow with a one-pixel dark outline; the fill's tip is pixel (1, 1).
    const std::vector<V2> arrow{{1.f, 1.f},   {1.f, 17.6f},  {5.f, 13.9f}, {8.1f, 20.6f},
                                {10.9f, 19.4f}, {7.9f, 12.9f}, {13.1f, 12.9f}};
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float fill = 0.f, line = 0.f;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    V2 p{x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f};
                    float d = sdPolygon(p, arrow);
                    if (d < 0.f)
                        fill += 1.f;
                    else if (d < 1.f)
                        line += 1.f;
                }
            fill /= 16.f;
            line /= 16.f;
            float a = clamp01(fill + line);
            if (a <= 0.f)
                continue;
            float g = fill / a;
            img.at(x, y) = {g, g, g, a};
        }
    // make sure the hot spot is solid white and framed
    img.at(1, 1) = {1, 1, 1, 1};
    img.at(0, 0) = img.at(1, 0) = img.at(0, 1) = img.at(2, 1) = {0, 0, 0, 1};
    img.at(2, 1).a = 0.9f;
    img.bleedTransparent();
    return img;
}

} // namespace ag
