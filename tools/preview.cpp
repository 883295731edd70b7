// vendral_assetpreview GFXDIR OUTDIR
//
// Puts the generated art together roughly the way the game draws it, so it can
// be judged by eye:
//   frame.png   - a game frame: map with the ambient pass and a few lights,
//                 figures with their rim light, projectiles, a drop, the HUD
//                 with bars, icons, labels and tooltip, and the cursor
//   menu.png    - the darkened map with menu buttons and the end message
//   layers.png  - txMap with hmMap alpha-blended over it
//   text.png    - sample text in both fonts, set from the .dat metrics
#include "canvas.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ag;

namespace {

enum class Blend { Alpha, Add };

// Draws cell (cx, cy, cw, ch) of src centred at `centre`, rotated by `angle`,
// scaled, multiplied by tint (whose alpha scales the texel alpha).
void drawSprite(Image& dst, const Image& src, int cx, int cy, int cw, int ch, V2 centre, float angle, float scale,
                Col tint, Blend blend)
{
    float reach = 0.75f * scale * static_cast<float>(std::max(cw, ch)) + 2.f;
    int x0 = static_cast<int>(std::floor(centre.x - reach)), x1 = static_cast<int>(std::ceil(centre.x + reach));
    int y0 = static_cast<int>(std::floor(centre.y - reach)), y1 = static_cast<int>(std::ceil(centre.y + reach));
    for (int y = std::max(0, y0); y < std::min(dst.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(dst.width(), x1); ++x) {
            V2 rel = rotate(V2{x + 0.5f - centre.x, y + 0.5f - centre.y}, -angle) * (1.f / scale);
            float u = rel.x + cw * 0.5f, v = rel.y + ch * 0.5f;
            if (u < 0 || v < 0 || u > cw || v > ch)
                continue;
            // clamp sampling to the cell like a texture sub-rectangle would
            float su = std::clamp(u, 0.5f, cw - 0.5f), sv = std::clamp(v, 0.5f, ch - 0.5f);
            Col t = src.sample(cx + su, cy + sv);
            Col c{t.r * tint.r, t.g * tint.g, t.b * tint.b, t.a * tint.a};
            Col& d = dst.at(x, y);
            if (blend == Blend::Alpha) {
                d.r = lerp(d.r, c.r, c.a);
                d.g = lerp(d.g, c.g, c.a);
                d.b = lerp(d.b, c.b, c.a);
            } else {
                d.r += c.r * c.a;
                d.g += c.g * c.a;
                d.b += c.b * c.a;
            }
        }
}

void drawImage(Image& dst, const Image& src, float x, float y, Col tint = {1, 1, 1, 1}, Blend blend = Blend::Alpha)
{
    drawSprite(dst, src, 0, 0, src.width(), src.height(), {x + src.width() * 0.5f, y + src.height() * 0.5f}, 0.f, 1.f,
               tint, blend);
}

struct Font {
    Image atlas;
    std::vector<int> widths;
    int cell = 0, offX = 0, offY = 0, spacing = 0, height = 0;

    Font(const std::string& png, const std::string& dat) : atlas(readPng(png))
    {
        std::ifstream in(dat, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + dat);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        std::vector<int> nums;
        for (size_t i = 0; i < text.size();) {
            if (text[i] >= '0' && text[i] <= '9') {
                int v = 0;
                while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                    v = v * 10 + (text[i++] - '0');
                nums.push_back(v);
            } else {
                ++i;
            }
        }
        if (nums.size() != 261)
            throw std::runtime_error(dat + ": expected 261 numbers, found " + std::to_string(nums.size()));
        widths.assign(nums.begin(), nums.begin() + 256);
        cell = nums[256];
        offX = nums[257];
        offY = nums[258];
        spacing = nums[259];
        height = nums[260];
    }

    int advance(unsigned char c) const { return widths[c] - offX + spacing; }
    int measure(const std::string& latin1) const
    {
        int w = 0;
        for (unsigned char c : latin1)
            w += advance(c);
        return w;
    }
    // pen at (x, baseline)
    void draw(Image& dst, const std::string& latin1, float x, float baseline, Col tint) const
    {
        for (unsigned char c : latin1) {
            drawSprite(dst, atlas, (c % 16) * cell, (c / 16) * cell, cell, cell,
                       {x - offX + cell * 0.5f, baseline - offY + cell * 0.5f}, 0.f, 1.f, tint, Blend::Alpha);
            x += advance(c);
        }
    }
};

// UTF-8 literal to the game's Latin-1 text
std::string latin1(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        }
    }
    return out;
}

struct Light {
    V2 pos;
    float radius;
    Col colour;
};

Image gameFrame(const std::string& g, const Font& small, const Font& bold)
{
    Image frame = readPng(g + "/txMap.png");
    const Image hm = readPng(g + "/hmMap.png");
    const Image figures = readPng(g + "/Figures.png");
    const Image overlay = readPng(g + "/FiguresOverlay.png");
    const Image flare = readPng(g + "/Flare.png");
    const Image projectile = readPng(g + "/Projectile.png");
    const Image drop = readPng(g + "/Drop.png");
    const Image hud = readPng(g + "/HUD.png");
    const Image bar = readPng(g + "/Bar.png");
    const Image icons = readPng(g + "/Icons.png");
    const Image selector = readPng(g + "/IconSelector.png");
    const Image cursor = readPng(g + "/Cursor.png");

    const int W = frame.width(), H = frame.height();
    // ambient pass: darken under raised parts, then add their surface dimly
    Image lit = frame;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float aShift = hm.sample(x + 0.5f, y + 0.5f - 0.7f).a;
            Col h = hm.at(x, y);
            Col& d = lit.at(x, y);
            float k = 1.f - 0.7f * aShift;
            float add = 0.7f * h.a * 96.f / 255.f;
            d = {d.r * k + h.r * add, d.g * k + h.g * add, d.b * k + h.b * add, 1.f};
        }

    const V2 mouse{612.f, 286.f};
    const std::vector<Light> lights{
        {mouse, 260.f, rgb(0, 255, 255)},
        {{300.f, 380.f}, 170.f, rgb(255, 128, 0)},
        {{770.f, 430.f}, 140.f, rgb(0, 204, 255)},
        {{870.f, 250.f}, 120.f, rgb(255, 32, 0)},
    };
    for (const Light& L : lights) {
        // floor glow: the flare, scaled to the light
        drawSprite(lit, flare, 0, 0, 16, 16, L.pos, 0.f, L.radius * 2.f / 16.f, withAlpha(shade(L.colour, 0.45f), 1.f),
                   Blend::Add);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                V2 p{x + 0.5f, y + 0.5f};
                float dist = length(p - L.pos);
                if (dist >= L.radius)
                    continue;
                float f = 1.f - dist / L.radius;
                V2 s = L.pos + (p - L.pos) * (1.f / 1.02f);
                Col h = hm.sample(s.x, s.y);
                Col& d = lit.at(x, y);
                float dark = 1.f - 0.4f * f * h.a;
                d.r = d.r * dark + h.r * L.colour.r * f * h.a;
                d.g = d.g * dark + h.g * L.colour.g * f * h.a;
                d.b = d.b * dark + h.b * L.colour.b * f * h.a;
            }
    }

    // figures: player, minions, boss; each faces the mouse or the player
    struct Fig {
        int cell;
        V2 pos;
        float facing;
    };
    const V2 player{230.f, 470.f};
    std::vector<Fig> figs{{0, player, std::atan2(mouse.y - player.y, mouse.x - player.x)}};
    for (V2 m : {V2{470.f, 300.f}, V2{540.f, 360.f}, V2{505.f, 250.f}, V2{180.f, 200.f}})
        figs.push_back({1, m, std::atan2(player.y - m.y, player.x - m.x)});
    figs.push_back({2, V2{800.f, 190.f}, std::atan2(player.y - 190.f, player.x - 800.f)});
    for (const Fig& f : figs) {
        drawSprite(lit, figures, f.cell * 64, 0, 64, 64, f.pos, f.facing, 1.f, {1, 1, 1, 1}, Blend::Alpha);
        for (const Light& L : lights) {
            float dist = length(L.pos - f.pos);
            if (dist >= L.radius * 1.2f)
                continue;
            float k = 1.f - dist / (L.radius * 1.2f);
            float toLight = std::atan2(L.pos.y - f.pos.y, L.pos.x - f.pos.x);
            drawSprite(lit, overlay, f.cell * 64, 0, 64, 64, f.pos, toLight, 1.f, withAlpha(L.colour, k), Blend::Add);
        }
    }
    for (size_t i = 1; i < lights.size(); ++i) {
        drawSprite(lit, flare, 0, 0, 16, 16, lights[i].pos, 0.f, 2.f, withAlpha(lights[i].colour, 1.f), Blend::Add);
        drawSprite(lit, projectile, 0, 0, 16, 16, lights[i].pos, 0.f, 1.f, {1, 1, 1, 1}, Blend::Alpha);
    }
    drawSprite(lit, drop, 0, 0, 24, 24, {420.f, 520.f}, 0.f, 1.f, rgb(0, 255, 0), Blend::Alpha);
    drawSprite(lit, drop, 0, 0, 24, 24, {450.f, 530.f}, 0.f, 1.f, rgb(0, 96, 255), Blend::Alpha);
    drawSprite(lit, drop, 0, 0, 24, 24, {600.f, 160.f}, 0.f, 1.f, rgb(255, 255, 0), Blend::Alpha);

    // HUD
    drawImage(lit, hud, 0.f, 640.f);
    const Col barColours[3] = {rgb(0, 255, 0), rgb(0, 170, 255), rgb(255, 140, 0)};
    const float fill[3] = {0.8f, 0.55f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        float y = 672.f + 24.f * i;
        int w = static_cast<int>(256 * fill[i]);
        drawSprite(lit, bar, 0, 0, w, 16, {48.f + w * 0.5f, y + 8.f}, 0.f, 1.f, barColours[i], Blend::Alpha);
    }
    drawSprite(lit, bar, 0, 32, 40, 16, {48.f + 140.f - 20.f, 696.f + 8.f}, 0.f, 1.f, rgb(255, 255, 255), Blend::Alpha);
    const int slots[8] = {432, 504, 576, 648, 720, 800, 872, 944};
    Image slotBg(64, 64, rgb(20, 20, 26, 0.85f));
    for (int i = 0; i < 8; ++i) {
        drawImage(lit, slotBg, slots[i], 672.f);
        drawSprite(lit, icons, i * 64, 0, 64, 64, {slots[i] + 32.f, 704.f}, 0.f, 1.f, {1, 1, 1, i == 3 ? 0.5f : 1.f},
                   Blend::Alpha);
        std::string key(1, static_cast<char>('1' + i));
        small.draw(lit, key, slots[i] + 4.f, 672.f + 4.f + small.offY, rgb(255, 255, 255));
        if (i >= 5) {
            std::string count = std::to_string(i - 3);
            bold.draw(lit, count, slots[i] + 60.f - bold.measure(count), 733.f, rgb(255, 255, 255));
        }
    }
    drawImage(lit, slotBg, 320.f, 672.f);
    drawSprite(lit, icons, 8 * 64, 0, 64, 64, {352.f, 704.f}, 0.f, 1.f, {1, 1, 1, 1}, Blend::Alpha);
    drawImage(lit, selector, 432.f, 672.f, rgb(255, 255, 0), Blend::Add);
    std::string tip = latin1("Leichter Angriff: schießt einen Feuerball, der beim Aufprall 12 Schaden macht.");
    small.draw(lit, tip, 512.f - small.measure(tip) * 0.5f, 763.f, rgb(255, 255, 255));

    drawSprite(lit, cursor, 0, 0, 32, 32, {mouse.x - 1.f + 16.f, mouse.y - 1.f + 16.f}, 0.f, 1.f, rgb(0, 255, 255),
               Blend::Alpha);
    return lit;
}

Image menu(const std::string& g, const Font& bold)
{
    Image img = readPng(g + "/txMap.png");
    const Image button = readPng(g + "/Button.png");
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.at(x, y) = shade(img.at(x, y), 0.45f);
    const char* labels[3] = {"Neues Spiel", "Schwierigkeit: Mittel", "Beenden"};
    for (int i = 0; i < 3; ++i) {
        float y = 300.f + i * 96.f;
        drawImage(img, button, 256.f, y);
        std::string t = latin1(labels[i]);
        Col c = i == 0 ? rgb(255, 255, 0) : rgb(255, 255, 255);
        bold.draw(img, t, 512.f - bold.measure(t) * 0.5f, y + 32.f + bold.height * 0.5f, c);
    }
    std::string msg = latin1("Du hast gewonnen! Drücke Enter für ein neues Spiel.");
    bold.draw(img, msg, 512.f - bold.measure(msg) * 0.5f, 200.f, rgb(255, 255, 255));
    return img;
}

Image layers(const std::string& g)
{
    Image img = readPng(g + "/txMap.png");
    img.blit(readPng(g + "/hmMap.png"), 0, 0);
    return img;
}

Image textSample(const Font& small, const Font& bold)
{
    Image img(760, 300, rgb(30, 30, 36));
    std::vector<std::string> lines{
        "Äpfel, Öfen, Übermut: Größe straße ÄÖÜ äöü ß",
        "The quick brown fox jumps over the lazy dog 0123456789",
        "WMW ÄÄÄ @#$%&*()[]{}<>/\\|!?.,;:'\" +-=_~^ jgpqy",
        "Heilung (3)  Mana 45/100  Energie  Schwäche  Eingefroren",
    };
    float y = 24.f;
    for (const auto& l : lines) {
        small.draw(img, latin1(l), 10.f, y, rgb(255, 255, 255));
        y += 18.f;
    }
    y += 20.f;
    for (const auto& l : lines) {
        bold.draw(img, latin1(l), 10.f, y, rgb(255, 255, 128));
        y += 34.f;
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GFXDIR OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        std::string g = argv[1], out = argv[2];
        Font small(g + "/font256.png", g + "/font256.dat");
        Font bold(g + "/font512bold.png", g + "/font512bold.dat");
        writePng(out + "/frame.png", gameFrame(g, small, bold), false);
        writePng(out + "/menu.png", menu(g, bold), false);
        writePng(out + "/layers.png", layers(g), false);
        writePng(out + "/text.png", textSample(small, bold), false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vendral_assetpreview: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
