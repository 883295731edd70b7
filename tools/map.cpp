// The dungeon floor (txMap.png) and its light map (hmMap.png).
//
// Both images are built from the same geometry: a floor of flagstones, a wall
// band around the arena and a few pillars and rocks. Raised stone is opaque in
// the light map with exactly the coverage it has in the texture; the floor is
// covered by a partly opaque relief, so the game's lights pool on the floor,
// the figures' shadow fans show, and raised stone throws short shadows.
#include "assets.hpp"

#include <array>
#include <cmath>

namespace ag {

namespace {

constexpr int kW = 1024, kH = 768;

// Inner edge of the wall band. Figures walk with their centres inside
// x 48..975, y 48..591; the HUD hides everything from y 640 down.
constexpr float kWallLeft = 36.f, kWallRight = 988.f, kWallTop = 36.f, kWallBottom = 606.f;
constexpr float kCoping = 20.f; // depth of the inner course of wall stones

// How the map meets the lighting passes. Unlit, the floor shows as
// txMap * (1 - 0.7 alpha) + 0.26 * alpha * lightMap; every light darkens it by
// up to 0.4 * alpha and adds up to alpha * lightMap * (0.15 + 0.5 * its colour).
// So the texture stays dark, and the light map's relief is what the lights
// reveal: alpha is how high the floor stands, its colour how much light the
// stone gives back.
constexpr float kFloorDim = 0.45f;     // the texture's floor, darkened for the dungeon
constexpr float kFloorFace = 0.62f;    // light-map alpha of a flagstone's face
constexpr float kGutter = 0.2f;        // alpha at the foot of raised stone, as a share of the face
constexpr float kGutterWidth = 8.f;    // how far the gutter reaches onto the floor
constexpr float kStoneDark = 0.10f;    // raised stone in the texture: base and relief
constexpr float kStoneTexture = 0.50f;
constexpr float kStoneLitBase = 0.30f; // raised stone in the light map
constexpr float kStoneLitRelief = 0.64f;

// Light for baked relief comes from the upper left, like everywhere in the game's art.
const V2 kLight2{-0.7071f, -0.7071f};

// Spawn circles carved into the floor (where minions appear).
constexpr std::array<V2, 3> kSpawns{{{190.f, 160.f}, {512.f, 330.f}, {834.f, 500.f}}};

struct Rect {
    float x0, y0, x1, y1;
};

// Distance-to-edge bevel for a rectangle: returns brightness change from the
// edge nearest to p, positive for edges that face the light.
float rectBevel(V2 p, const Rect& r, float width, V2 light = kLight2)
{
    struct Side {
        float dist;
        V2 normal;
    };
    const Side sides[4] = {{p.x - r.x0, {-1, 0}}, {r.x1 - p.x, {1, 0}}, {p.y - r.y0, {0, -1}}, {r.y1 - p.y, {0, 1}}};
    float out = 0.f;
    for (const Side& s : sides) {
        if (s.dist >= width)
            continue;
        float t = 1.f - clamp01(s.dist / width);
        float facing = dot(s.normal, light); // +1 toward the light
        float v = facing > 0.f ? 0.9f * facing : 1.1f * facing;
        if (std::fabs(v * t * t) > std::fabs(out))
            out = v * t * t;
    }
    return out;
}

float rectEdgeDistance(V2 p, const Rect& r)
{
    return std::min(std::min(p.x - r.x0, r.x1 - p.x), std::min(p.y - r.y0, r.y1 - p.y));
}

// ------------------------------------------------------------------ walls

// A course is a line of blocks along one wall: [a0, a1) across the wall,
// cut at positions along it.
struct Course {
    bool horizontal; // blocks run along x
    float a0, a1;    // extent across (y for horizontal courses, x for vertical)
    std::vector<float> cuts;
    uint32_t seed;
};

class Walls {
public:
    Walls()
    {
        Rng rng(0x5A11u);
        auto add = [&](bool horizontal, float a0, float a1, float minLen, float maxLen) {
            Course c{horizontal, a0, a1, {}, static_cast<uint32_t>(courses_.size() * 7919u + 17u)};
            float limit = horizontal ? static_cast<float>(kW) : static_cast<float>(kH);
            float pos = -rng.range(0.f, maxLen);
            while (pos < limit + maxLen) {
                c.cuts.push_back(pos);
                pos += std::round(rng.range(minLen, maxLen));
            }
            courses_.push_back(std::move(c));
        };
        // top wall: outer course, then the coping along the arena
        add(true, 0.f, kWallTop - kCoping, 24.f, 46.f);
        add(true, kWallTop - kCoping, kWallTop, 38.f, 70.f);
        // bottom wall: coping, then courses down to the bottom of the image
        add(true, kWallBottom, kWallBottom + kCoping, 38.f, 70.f);
        for (float y = kWallBottom + kCoping; y < kH; y += 18.f)
            add(true, y, y + 18.f, 24.f, 46.f);
        // side walls
        add(false, 0.f, kWallLeft - kCoping, 24.f, 46.f);
        add(false, kWallLeft - kCoping, kWallLeft, 38.f, 70.f);
        add(false, kWallRight, kWallRight + kCoping, 38.f, 70.f);
        add(false, kWallRight + kCoping, static_cast<float>(kW), 24.f, 46.f);
    }

    // Signed distance to the wall band (negative inside the wall).
    static float sdf(V2 p)
    {
        V2 c{(kWallLeft + kWallRight) * 0.5f, (kWallTop + kWallBottom) * 0.5f};
        V2 half{(kWallRight - kWallLeft) * 0.5f, (kWallBottom - kWallTop) * 0.5f};
        float chip = 0.55f * noise(p.x / 5.f, p.y / 5.f, 0xC41Bu);
        return -sdBox(p, c, half, 2.f) + chip;
    }

    // Surface brightness of the wall top at p (about 0..1).
    float surface(V2 p) const
    {
        uint32_t blockId = 0;
        Rect r = block(p, blockId);
        bool corner = blockId >= 0xC0000000u;
        float tone = 0.52f + 0.16f * hashf(static_cast<int32_t>(blockId), 3, 0xB10Cu);
        bool coping = !corner && isCoping(r);
        if (coping)
            tone += 0.08f;
        if (corner)
            tone += 0.06f;
        float s = tone * stoneGrain(p, 0x3A11u + blockId * 13u);
        // weathering: darker streaks and patches
        s *= 1.f - 0.22f * smoothstep(0.1f, 0.6f, fbm(p.x / 26.f, p.y / 26.f, 4, 0x3EA7u));
        // bevelled, slightly chipped block edges and mortar joints
        V2 e{p.x + 0.8f * noise(p.x / 3.f, p.y / 3.f, 0x31u), p.y + 0.8f * noise(p.x / 3.f, p.y / 3.f, 0x32u)};
        float bevel = rectBevel(e, r, coping ? 4.f : 3.f);
        s += 0.24f * bevel;
        float edge = rectEdgeDistance(e, r);
        float joint = 1.f - smoothstep(0.4f, 1.5f, edge);
        s *= 1.f - 0.55f * joint;
        // the inner lip of the coping is rounded and catches a lot of light
        if (coping) {
            float lip = innerEdgeDistance(p);
            if (lip < 5.f) {
                float t = 1.f - lip / 5.f;
                s += 0.10f * t;
            }
        }
        if (corner) {
            // a carved cross on the corner stones
            V2 c{(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
            float d = std::min(sdBox(p, c, {9.f, 2.f}, 1.f), sdBox(p, c, {2.f, 9.f}, 1.f));
            float groove = 1.f - smoothstep(0.f, 1.2f, std::fabs(d));
            float inner = d < 0.f ? 1.f : 0.f;
            s *= 1.f - 0.35f * inner;
            s -= 0.12f * groove;
            s -= 0.1f * (1.f - smoothstep(0.f, 1.f, std::fabs(sdCircle(p, c, 13.f))));
        }
        return s;
    }

private:
    std::vector<Course> courses_;

    static bool isCoping(const Rect& r)
    {
        return r.y1 == kWallTop || r.y0 == kWallBottom || r.x1 == kWallLeft || r.x0 == kWallRight;
    }

    static float innerEdgeDistance(V2 p)
    {
        float d = 1e9f;
        if (p.y < kWallTop)
            d = std::min(d, kWallTop - p.y);
        if (p.y >= kWallBottom)
            d = std::min(d, p.y - kWallBottom);
        if (p.x < kWallLeft)
            d = std::min(d, kWallLeft - p.x);
        if (p.x >= kWallRight)
            d = std::min(d, p.x - kWallRight);
        return d;
    }

    Rect block(V2 p, uint32_t& id) const
    {
        // corner stones where two walls meet
        const float cornerBottom = kWallBottom + 36.f;
        bool left = p.x < kWallLeft, right = p.x >= kWallRight;
        bool top = p.y < kWallTop, bottom = p.y >= kWallBottom && p.y < cornerBottom;
        if ((left || right) && (top || bottom)) {
            Rect r{left ? 0.f : kWallRight, top ? 0.f : kWallBottom, left ? kWallLeft : static_cast<float>(kW),
                   top ? kWallTop : cornerBottom};
            id = 0xC0000000u + (left ? 1u : 2u) + (top ? 4u : 8u);
            return r;
        }
        // which wall: the band we are deepest in decides
        bool horizontal;
        if (p.y < kWallTop || p.y >= kWallBottom)
            horizontal = !(left || right) || p.y >= cornerBottom;
        else
            horizontal = false;
        float across = horizontal ? p.y : p.x;
        float along = horizontal ? p.x : p.y;
        for (size_t i = 0; i < courses_.size(); ++i) {
            const Course& c = courses_[i];
            if (c.horizontal != horizontal || across < c.a0 || across >= c.a1)
                continue;
            auto it = std::upper_bound(c.cuts.begin(), c.cuts.end(), along);
            size_t k = static_cast<size_t>(it - c.cuts.begin());
            float b0 = k > 0 ? c.cuts[k - 1] : -1000.f;
            float b1 = k < c.cuts.size() ? c.cuts[k] : 5000.f;
            id = static_cast<uint32_t>(i * 1000 + k);
            return horizontal ? Rect{b0, c.a0, b1, c.a1} : Rect{c.a0, b0, c.a1, b1};
        }
        id = 0;
        return {p.x - 50.f, p.y - 50.f, p.x + 50.f, p.y + 50.f};
    }
};

// ------------------------------------------------------------------ pillars and rocks

float pillarSdf(const Pillar& pl, V2 p)
{
    V2 q = rotate(p - pl.centre, -pl.plinthTurn);
    float base = sdBox(q, {0, 0}, {pl.plinth, pl.plinth}, 3.f);
    return std::min(base, sdCircle(p, pl.centre, pl.radius));
}

float pillarSurface(const Pillar& pl, V2 p)
{
    V2 rel = p - pl.centre;
    float r = length(rel);
    V2 n = normalize(rel);
    float side = dot(n, kLight2); // +1 on the side facing the light
    const float R = pl.radius;
    const uint32_t seed = static_cast<uint32_t>(pl.centre.x * 7.f + pl.centre.y * 13.f);
    float s;
    if (r < R + 0.5f) {
        const float inner = R * 0.56f;
        if (r > inner) {
            // a ring of wedge stones around the column top
            const float seg = 2.f * kPi / 8.f;
            float ang = std::atan2(rel.y, rel.x) + 0.2f + kPi;
            int k = static_cast<int>(std::floor(ang / seg));
            float off = ang - (k + 0.5f) * seg;
            float jointDist = (seg * 0.5f - std::fabs(off)) * r;
            s = (0.56f + 0.14f * hashf(k, 1, seed)) * stoneGrain(p, seed + static_cast<uint32_t>(k) * 31u);
            float rim = smoothstep(R - 4.f, R, r);
            s += 0.30f * rim * side;
            float innerEdge = 1.f - smoothstep(inner, inner + 3.f, r);
            s -= 0.20f * innerEdge * side;
            s *= 1.f - 0.6f * (1.f - smoothstep(0.3f, 1.3f, jointDist));
        } else {
            // the recessed centre, shadowed by the ring on the lit side
            s = 0.44f * stoneGrain(p, seed + 99u);
            s *= 1.f - 0.45f * (1.f - smoothstep(inner - 5.f, inner, r)) * std::max(0.f, side);
            float groove = 1.f - smoothstep(0.2f, 1.1f, std::fabs(r - inner * 0.45f));
            s *= 1.f - 0.35f * groove;
        }
        s *= 1.f - 0.55f * (1.f - smoothstep(0.2f, 1.2f, std::fabs(r - inner)));
    } else {
        // square plinth around the column
        V2 q = rotate(rel, -pl.plinthTurn);
        Rect box{-pl.plinth, -pl.plinth, pl.plinth, pl.plinth};
        // bevel normals live in the plinth's frame: turn the light with it
        float bevel = rectBevel(q, box, 4.f, rotate(kLight2, -pl.plinthTurn));
        s = 0.48f * stoneGrain(p, seed + 0x9222u) + 0.22f * bevel;
        // the column throws a short shadow across its base
        float sh = length(rel - V2{3.5f, 4.5f}) - pl.radius;
        s *= 1.f - 0.4f * (1.f - smoothstep(-1.f, 3.f, sh));
        // contact groove where column meets base
        s -= 0.12f * (1.f - smoothstep(0.f, 1.5f, r - pl.radius));
    }
    return s;
}

// Rocks are rough convex polygons; their surface is a hipped "roof" over the
// outline (height grows with the distance from the edge), which gives flat
// chiselled facets meeting in ridges, roughened with a little noise.
const std::vector<V2>& rockOutline(size_t index)
{
    static const std::vector<std::vector<V2>> outlines = [] {
        std::vector<std::vector<V2>> all;
        for (const Rock& rk : mapRocks()) {
            Rng rng(rk.seed * 7919u + 1u);
            int corners = rng.irange(6, 8);
            float start = rng.range(0.f, 2.f * kPi);
            std::vector<V2> poly;
            for (int i = 0; i < corners; ++i) {
                float ang = start + (i + rng.range(-0.3f, 0.3f)) * 2.f * kPi / corners;
                poly.push_back(rk.centre + polar(rk.radius * rng.range(0.8f, 1.12f), ang));
            }
            all.push_back(std::move(poly));
        }
        return all;
    }();
    return outlines[index];
}

float rockSdf(size_t index, V2 p)
{
    const Rock& rk = mapRocks()[index];
    return sdPolygon(p, rockOutline(index)) + 0.5f * noise(p.x / 4.f, p.y / 4.f, rk.seed);
}

float rockSurface(size_t index, V2 p)
{
    const Rock& rk = mapRocks()[index];
    const std::vector<V2>& poly = rockOutline(index);
    auto height = [&](V2 q) {
        float inside = -sdPolygon(q, poly);
        float h = std::min(inside, rk.radius * 0.55f);
        return h + 0.7f * fbm(q.x / 5.f, q.y / 5.f, 2, rk.seed);
    };
    float hx = height({p.x + 0.5f, p.y}) - height({p.x - 0.5f, p.y});
    float hy = height({p.x, p.y + 0.5f}) - height({p.x, p.y - 0.5f});
    // surface normal (-hx, -hy, 1), light from the upper left and above
    float inv = 1.f / std::sqrt(hx * hx + hy * hy + 1.f);
    float lambert = (-hx * kLight2.x - hy * kLight2.y) * 0.8f * inv + 0.6f * inv;
    float s = (0.10f + 0.62f * clamp01(lambert)) * stoneGrain(p, rk.seed + 7u);
    return s;
}

// ------------------------------------------------------------------ floor

struct Stone {
    Rect r;
    float tone;
    Col tint;
};

// What the floor looks like at a point, and how its surface lies: the light
// map turns the relief into what the lights catch.
struct FloorSample {
    Col colour;  // the unlit texture
    float v;     // brightness of the stone face (tone, grain, bevel)
    float joint; // 1 in a mortar joint, 0 on a stone face
    float crack; // 1 in a crack
};

class Floor {
public:
    Floor() : ids_(static_cast<size_t>(kW) * kH, 0), cracks_(static_cast<size_t>(kW) * kH, 0.f)
    {
        Rng rng(0xF100Bu);
        // rows of flagstones of varying height, stones of varying width, now
        // and then a stone split into two smaller ones
        float y = -rng.range(10.f, 40.f);
        while (y < kH) {
            float rowH = std::round(rng.range(42.f, 68.f));
            float x = -rng.range(0.f, 60.f);
            while (x < kW) {
                float w = std::round(rng.range(48.f, 104.f));
                if (rng.chance(0.18f) && rowH > 50.f) {
                    float split = std::round(rowH * rng.range(0.4f, 0.6f));
                    addStone({x, y, x + w, y + split}, rng);
                    addStone({x, y + split, x + w, y + rowH}, rng);
                } else if (rng.chance(0.12f) && w > 70.f) {
                    float split = std::round(w * rng.range(0.4f, 0.6f));
                    addStone({x, y, x + split, y + rowH}, rng);
                    addStone({x + split, y, x + w, y + rowH}, rng);
                } else {
                    addStone({x, y, x + w, y + rowH}, rng);
                }
                x += w;
            }
            y += rowH;
        }
        for (size_t i = 0; i < stones_.size(); ++i) {
            const Rect& r = stones_[i].r;
            for (int py = std::max(0, static_cast<int>(r.y0)); py < std::min(kH, static_cast<int>(r.y1)); ++py)
                for (int px = std::max(0, static_cast<int>(r.x0)); px < std::min(kW, static_cast<int>(r.x1)); ++px)
                    ids_[static_cast<size_t>(py) * kW + px] = static_cast<int>(i);
        }
        for (size_t i = 0; i < stones_.size(); ++i)
            if (rng.chance(0.32f))
                addCrack(static_cast<int>(i), rng);
    }

    FloorSample sample(V2 p) const
    {
        // warp the lookup so the joints are not ruler-straight
        V2 q{p.x + 1.6f * noise(p.x / 23.f, p.y / 23.f, 0x77u), p.y + 1.6f * noise(p.x / 23.f, p.y / 23.f, 0x78u)};
        int qx = std::clamp(static_cast<int>(q.x), 0, kW - 1), qy = std::clamp(static_cast<int>(q.y), 0, kH - 1);
        const Stone& st = stones_[ids_[static_cast<size_t>(qy) * kW + qx]];
        V2 c{(st.r.x0 + st.r.x1) * 0.5f, (st.r.y0 + st.r.y1) * 0.5f};
        V2 half{(st.r.x1 - st.r.x0) * 0.5f, (st.r.y1 - st.r.y0) * 0.5f};
        // chipped edges: jitter the point used for the joint at a finer scale
        V2 e{q.x + 0.9f * noise(p.x / 3.5f, p.y / 3.5f, 0x79u), q.y + 0.9f * noise(p.x / 3.5f, p.y / 3.5f, 0x7Au)};
        float inside = -sdBox(e, c, half, 5.f); // distance into the stone

        uint32_t stoneSeed = 0xF1u + static_cast<uint32_t>(ids_[static_cast<size_t>(qy) * kW + qx]);
        float v = st.tone * stoneGrain(q, stoneSeed);
        v *= 1.f + 0.07f * fbm(q.x / 11.f, q.y / 11.f, 3, stoneSeed ^ 0x99u);
        v += 0.08f * rectBevel(e, st.r, 3.5f);
        v *= 1.f - 0.10f * (1.f - smoothstep(1.f, 7.f, inside)); // grime along the joints
        float crack = cracks_[static_cast<size_t>(qy) * kW + qx];
        v *= 1.f - 0.55f * crack;

        Col stone = shade(st.tint, v);
        // mortar joints
        float grit = 0.8f + 0.4f * hashf(static_cast<int>(p.x), static_cast<int>(p.y), 0x6217u);
        Col mortar = shade(rgb(40, 37, 34), 0.72f * grit);
        float joint = 1.f - smoothstep(0.3f, 1.6f, inside);
        Col out = mix(stone, mortar, joint);

        // damp patches and a faint green of moss in the low places
        float damp = smoothstep(0.0f, 0.55f, fbm(p.x / 150.f, p.y / 150.f, 4, 0xDA3Bu));
        out = shade(out, 1.f - 0.26f * damp);
        float dust = fbm(p.x / 45.f, p.y / 45.f, 3, 0xD057u);
        out = shade(out, 1.f + 0.08f * dust);
        float moss = smoothstep(0.25f, 0.7f, fbm(p.x / 60.f, p.y / 60.f, 3, 0x3055u)) * (0.4f + 0.6f * joint);
        out = mix(out, shade(rgb(58, 72, 44), v * 0.95f), 0.35f * moss * damp);
        return {out, v * (1.f - 0.26f * damp), joint, crack};
    }

private:
    std::vector<Stone> stones_;
    std::vector<int> ids_;
    std::vector<float> cracks_;

    void addStone(Rect r, Rng& rng)
    {
        float tone = rng.range(0.84f, 1.04f);
        Col tint;
        float t = rng.uni();
        if (t < 0.3f)
            tint = rgb(63, 63, 66); // cool slate
        else if (t < 0.55f)
            tint = rgb(68, 64, 59); // warm sandstone
        else
            tint = rgb(66, 63, 60); // plain grey
        stones_.push_back({r, tone, tint});
    }

    void stampSegment(V2 a, V2 b, float width, int stone)
    {
        int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - 2)), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + 2));
        int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - 2)), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + 2));
        for (int y = std::max(0, y0); y <= std::min(kH - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(kW - 1, x1); ++x) {
                if (ids_[static_cast<size_t>(y) * kW + x] != stone)
                    continue;
                float d = sdSegment({x + 0.5f, y + 0.5f}, a, b);
                float v = 1.f - smoothstep(width * 0.3f, width, d);
                float& c = cracks_[static_cast<size_t>(y) * kW + x];
                c = std::max(c, v);
            }
    }

    void addCrack(int stone, Rng& rng)
    {
        const Rect& r = stones_[stone].r;
        // start on a random edge, wander inward
        V2 p;
        V2 dir;
        switch (rng.irange(0, 3)) {
        case 0: p = {r.x0 + 2, rng.range(r.y0 + 6, r.y1 - 6)}; dir = {1, 0}; break;
        case 1: p = {r.x1 - 2, rng.range(r.y0 + 6, r.y1 - 6)}; dir = {-1, 0}; break;
        case 2: p = {rng.range(r.x0 + 6, r.x1 - 6), r.y0 + 2}; dir = {0, 1}; break;
        default: p = {rng.range(r.x0 + 6, r.x1 - 6), r.y1 - 2}; dir = {0, -1}; break;
        }
        float ang = std::atan2(dir.y, dir.x) + rng.range(-0.6f, 0.6f);
        int steps = rng.irange(5, 14);
        float width = rng.range(0.9f, 1.3f);
        for (int i = 0; i < steps; ++i) {
            ang += rng.range(-0.55f, 0.55f);
            V2 q = p + polar(rng.range(2.5f, 5.f), ang);
            stampSegment(p, q, width, stone);
            if (rng.chance(0.12f)) {
                // short branch
                float ba = ang + (rng.chance(0.5f) ? 1.f : -1.f) * rng.range(0.5f, 1.1f);
                V2 b = q;
                for (int k = 0; k < 3; ++k) {
                    V2 nb = b + polar(rng.range(2.f, 4.f), ba);
                    stampSegment(b, nb, width * 0.7f, stone);
                    b = nb;
                    ba += rng.range(-0.5f, 0.5f);
                }
            }
            p = q;
            width *= 0.94f;
        }
    }
};

// Faint summoning circles: two grooves with tick marks between them.
float spawnCarving(V2 p)
{
    float g = 0.f;
    for (V2 c : kSpawns) {
        V2 rel = p - c;
        float r = length(rel);
        if (r > 86.f)
            continue;
        g = std::max(g, 1.f - smoothstep(0.3f, 1.2f, std::fabs(r - 80.f)));
        g = std::max(g, 0.7f * (1.f - smoothstep(0.2f, 0.9f, std::fabs(r - 71.f))));
        if (r > 72.5f && r < 78.5f) {
            float ang = std::atan2(rel.y, rel.x);
            float seg = 2.f * kPi / 24.f;
            float k = std::round(ang / seg);
            float off = (ang - k * seg) * r; // arc distance to the nearest tick
            int ki = static_cast<int>(k) + 24;
            float mark;
            if (ki % 2 == 0)
                mark = 1.f - smoothstep(0.2f, 0.9f, std::fabs(off)); // radial tick
            else
                mark = 1.f - smoothstep(0.6f, 1.4f, length({off, r - 75.5f})); // dot
            g = std::max(g, 0.8f * mark);
        }
    }
    return g;
}

struct Raised {
    float sdf;
    int kind; // 0 wall, 1 pillar, 2 rock
    int index;
};

Raised nearestRaised(V2 p)
{
    Raised best{Walls::sdf(p), 0, 0};
    const auto& pillars = mapPillars();
    for (size_t i = 0; i < pillars.size(); ++i) {
        float d = pillarSdf(pillars[i], p);
        if (d < best.sdf)
            best = {d, 1, static_cast<int>(i)};
    }
    const auto& rocks = mapRocks();
    for (size_t i = 0; i < rocks.size(); ++i) {
        float d = rockSdf(i, p);
        if (d < best.sdf)
            best = {d, 2, static_cast<int>(i)};
    }
    return best;
}

} // namespace

const std::vector<Pillar>& mapPillars()
{
    static const std::vector<Pillar> p{
        {{350.f, 118.f}, 21.f, 27.f, 0.f},
        {{690.f, 232.f}, 21.f, 26.f, 0.7854f},
        {{362.f, 466.f}, 21.f, 26.f, 0.7854f},
        {{680.f, 554.f}, 21.f, 27.f, 0.f},
    };
    return p;
}

const std::vector<Rock>& mapRocks()
{
    static const std::vector<Rock> r{
        {{86.f, 566.f}, 20.f, 11u},  {{112.f, 586.f}, 11.f, 12u}, {{944.f, 330.f}, 18.f, 13u},
        {{956.f, 356.f}, 10.f, 14u}, {{526.f, 70.f}, 13.f, 15u},  {{520.f, 580.f}, 12.f, 16u},
        {{80.f, 300.f}, 9.f, 17u},
    };
    return r;
}

float stoneGrain(V2 p, uint32_t seed)
{
    float mottle = fbm(p.x / 38.f, p.y / 38.f, 4, seed);
    float grain = noise(p.x / 2.7f, p.y / 2.7f, seed ^ 0x5151u);
    float speck = hashf(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), seed ^ 0xABCDu);
    // small pits
    Cell pit = worley(p.x / 9.f, p.y / 9.f, seed ^ 0x7777u);
    float pits = (pit.id & 7u) == 0 ? 1.f - smoothstep(0.05f, 0.16f, pit.f1) : 0.f;
    float fine = fbm(p.x / 7.f, p.y / 7.f, 2, seed ^ 0x2323u);
    return 1.f + 0.16f * mottle + 0.06f * fine + 0.07f * grain + 0.08f * (speck - 0.5f) - 0.22f * pits;
}

MapImages makeMap()
{
    MapImages out{Image(kW, kH), Image(kW, kH)};
    Walls walls;
    Floor floor;
    const auto& pillars = mapPillars();
    const auto& rocks = mapRocks();

    // scattered pebbles on the floor, more of them along the walls and around rocks
    struct Pebble {
        V2 c;
        float r;
        float tone;
    };
    std::vector<Pebble> pebbles;
    {
        Rng rng(0x9EBB1Eu);
        int tries = 0;
        while (pebbles.size() < 150 && tries < 20000) {
            ++tries;
            V2 c{rng.range(40.f, 984.f), rng.range(40.f, 604.f)};
            float wallDist = Walls::sdf(c);
            float rockDist = 1e9f;
            for (size_t i = 0; i < rocks.size(); ++i)
                rockDist = std::min(rockDist, rockSdf(i, c));
            float near = std::max(1.f - smoothstep(0.f, 30.f, wallDist), 1.f - smoothstep(0.f, 26.f, rockDist));
            if (wallDist < 2.f || rockDist < 2.f || !rng.chance(0.04f + 0.9f * near))
                continue;
            pebbles.push_back({c, rng.range(1.f, 2.6f), rng.range(0.7f, 1.3f)});
        }
    }

    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            V2 p{x + 0.5f, y + 0.5f};
            FloorSample fs = floor.sample(p);
            Col fl = fs.colour;

            // Relief of the floor in the light map. Its alpha is a height:
            // stone faces stand high, joints and cracks lie low, so the
            // lights' magnified shadow copy darkens the far lip of every
            // groove and the near lip catches the light.
            float relief = 0.62f + 0.9f * (fs.v - 0.62f);
            relief *= 1.f - 0.68f * fs.joint;
            relief *= 1.f - 0.7f * fs.crack;
            float height = kFloorFace * (1.f - 0.35f * fs.joint) * (1.f - 0.35f * fs.crack);

            // the spawn circles are inlaid with pale stone: they stay readable
            // in the dark and light up under every passing light
            float carve = spawnCarving(p);
            fl = mix(fl, shade(rgb(150, 146, 138), 0.9f + 0.2f * fs.v), 0.55f * carve);
            relief = lerp(relief, 0.95f, carve);
            height = lerp(height, kFloorFace + 0.12f, carve);

            for (const Pebble& pb : pebbles) {
                V2 rel = p - pb.c;
                if (std::fabs(rel.x) > 5.f || std::fabs(rel.y) > 5.f)
                    continue;
                float sh = length(rel - V2{0.8f, 1.f}) - pb.r;
                fl = shade(fl, 1.f - 0.4f * (1.f - smoothstep(-0.5f, 1.2f, sh)));
                float d = length(rel) - pb.r;
                float cov = clamp01(0.5f - d);
                if (cov > 0.f) {
                    float lit = 0.9f + 0.35f * dot(normalize(rel), kLight2) * clamp01(length(rel) / pb.r);
                    fl = mix(fl, shade(rgb(96, 90, 84), pb.tone * lit), cov);
                    relief = lerp(relief, 0.85f * pb.tone, cov);
                    height = lerp(height, 1.f, cov);
                }
            }

            // vignette towards the walls and corners of the room
            float vx = (p.x - 512.f) / 560.f, vy = (p.y - 321.f) / 360.f;
            float vig = vx * vx + vy * vy;
            fl = shade(fl, 1.f - 0.32f * smoothstep(0.25f, 1.25f, vig));

            // soft occlusion from everything raised; no baked shadow, the
            // lights throw their own
            Raised here = nearestRaised(p);
            float ao = 0.2f * (1.f - smoothstep(0.f, 6.f, here.sdf));
            fl = shade(fl, kFloorDim * (1.f - ao));
            relief *= 1.f - 0.5f * ao;
            // a worn gutter runs round the foot of all raised stone: low in
            // the light map, so the stone's short shadow falls dark into it
            height *= lerp(kGutter, 1.f, smoothstep(0.f, kGutterWidth, here.sdf));

            // raised stone: coverage from 4 x 4 samples along the edge
            float cov;
            if (here.sdf > 1.f)
                cov = 0.f;
            else if (here.sdf < -1.f)
                cov = 1.f;
            else {
                int n = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (nearestRaised({x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f}).sdf < 0.f)
                            ++n;
                cov = n / 16.f;
            }

            float s;
            Col tint;
            if (here.kind == 0) {
                s = walls.surface(p);
                tint = rgb(255, 250, 240);
            } else if (here.kind == 1) {
                s = pillarSurface(pillars[here.index], p);
                tint = rgb(250, 250, 255);
            } else {
                s = rockSurface(static_cast<size_t>(here.index), p);
                tint = rgb(255, 246, 232);
            }
            // outermost pixel of every raised shape: a dark worn edge
            float rimDark = smoothstep(-2.5f, 0.f, here.sdf);
            s *= 1.f - 0.25f * rimDark;
            s = std::max(0.f, s);

            Col top = shade(tint, kStoneDark + kStoneTexture * s);
            out.texture.at(x, y) = mix(fl, top, cov);
            out.texture.at(x, y).a = 1.f;

            // straight alpha: blend the premultiplied floor and stone colours
            Col floorLit = shade(rgb(238, 230, 220), clamp01(relief));
            Col stoneLit = shade(tint, kStoneLitBase + kStoneLitRelief * s);
            float alpha = lerp(clamp01(height), 1.f, cov);
            Col lm = alpha > 0.f ? shade(mix(shade(floorLit, clamp01(height)), stoneLit, cov), 1.f / alpha) : floorLit;
            out.lightMap.at(x, y) = withAlpha(lm, alpha);
        }
    return out;
}

} // namespace ag
