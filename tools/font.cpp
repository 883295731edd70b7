// Bitmap fonts: Latin-1 glyphs rendered with FreeType into a 16 x 16 grid of
// cells, white with the coverage in alpha, plus the .dat metrics the game reads.
#include <ft2build.h>

#include "assets.h"
#include FT_FREETYPE_H

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace ag {

namespace {

struct TFtLibrary {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~TFtLibrary() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

bool HasGlyph(int code) { return code >= 32 && !(code >= 127 && code < 160); }
bool IsBlank(int code) { return code == 32 || code == 160; }

struct TGlyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> pixels;
};

}  // namespace

std::string TFontAtlas::DatText() const {
  std::ostringstream out;
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) out << widths[row * 16 + col] << (col < 15 ? ", " : ",\n");
  }
  out << metrics.cell_size << ", " << metrics.offset_x << ", " << metrics.offset_y << ", "
      << metrics.spacing << ", " << metrics.font_height << "\n";
  return out.str();
}

TFontAtlas MakeFont(const std::string& ttf_path, int cell_size, int pixel_size, int spacing) {
  if (!std::filesystem::is_regular_file(ttf_path))
    throw std::runtime_error("font file " + ttf_path +
                             " not found (Debian package fonts-dejavu-core)");
  TFtLibrary ft;
  if (FT_Init_FreeType(&ft.lib)) throw std::runtime_error("cannot initialise FreeType");
  if (FT_New_Face(ft.lib, ttf_path.c_str(), 0, &ft.face))
    throw std::runtime_error("cannot load font file " + ttf_path);
  if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(pixel_size)))
    throw std::runtime_error("font file " + ttf_path + " cannot be scaled to " +
                             std::to_string(pixel_size) + " px");

  std::vector<TGlyph> glyphs(256);
  for (int code = 0; code < 256; ++code) {
    if (!HasGlyph(code)) continue;
    FT_UInt index = FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(code));
    if (index == 0 && !IsBlank(code))
      throw std::runtime_error("font file " + ttf_path + " has no glyph for character " +
                               std::to_string(code));
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
      throw std::runtime_error("cannot render character " + std::to_string(code) + " from " +
                               ttf_path);
    FT_GlyphSlot slot = ft.face->glyph;
    TGlyph& g = glyphs[code];
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (IsBlank(code)) continue;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY)
      throw std::runtime_error("unexpected bitmap format from " + ttf_path);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.pixels.resize(static_cast<size_t>(g.width) * g.rows);
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x)
        g.pixels[static_cast<size_t>(y) * g.width + x] = bm.buffer[y * bm.pitch + x];
  }

  // Keep an empty column left and right of every glyph so linear filtering
  // never pulls in a neighbouring cell; keep an empty row above and below too
  // when the cell is tall enough (at 12 px in 16 px cells it is not: the dots
  // of Ü and the tail of ÿ need every row).
  int min_left = 0, max_top = 0, max_below = 0;
  for (int code = 0; code < 256; ++code) {
    const TGlyph& g = glyphs[code];
    if (g.pixels.empty()) continue;
    min_left = std::min(min_left, g.left);
    max_top = std::max(max_top, g.top);
    max_below = std::max(max_below, g.rows - g.top);
  }
  TFontMetrics m;
  m.cell_size = cell_size;
  m.spacing = spacing;
  m.offset_x = 1 - min_left;
  int margin = 1;
  int slack = (cell_size - 2 * margin) - (max_top + max_below);
  if (slack < 0) {
    margin = 0;
    slack = cell_size - (max_top + max_below);
  }
  if (slack < 0)
    throw std::runtime_error(ttf_path + " at " + std::to_string(pixel_size) +
                             " px is too tall for " + std::to_string(cell_size) + " px cells");
  m.offset_y = margin + max_top + slack / 2;

  FT_UInt cap_index = FT_Get_Char_Index(ft.face, 'H');
  if (FT_Load_Glyph(ft.face, cap_index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
    throw std::runtime_error("cannot render 'H' from " + ttf_path);
  m.font_height = ft.face->glyph->bitmap_top;

  TFontAtlas atlas;
  atlas.metrics = m;
  atlas.image = TImage(cell_size * 16, cell_size * 16, {1.f, 1.f, 1.f, 0.f});
  atlas.widths.assign(256, m.offset_x);
  for (int code = 0; code < 256; ++code) {
    if (!HasGlyph(code)) continue;
    const TGlyph& g = glyphs[code];
    atlas.widths[code] = m.offset_x + g.advance;
    int cell_x = (code % 16) * cell_size, cell_y = (code / 16) * cell_size;
    int x0 = m.offset_x + g.left, y0 = m.offset_y - g.top;
    if (!g.pixels.empty() &&
        (x0 < 1 || y0 < margin || x0 + g.width > cell_size - 1 || y0 + g.rows > cell_size - margin))
      throw std::runtime_error("character " + std::to_string(code) + " of " + ttf_path + " at " +
                               std::to_string(pixel_size) + " px does not fit its cell");
    if (atlas.widths[code] > cell_size)
      throw std::runtime_error("advance of character " + std::to_string(code) + " of " + ttf_path +
                               " leaves its cell");
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x)
        atlas.image.At(cell_x + x0 + x, cell_y + y0 + y).a =
            g.pixels[static_cast<size_t>(y) * g.width + x] / 255.f;
  }
  return atlas;
}

namespace {

// Coverage (0..1) of `text` set in the font at `pixel_size`, with `pad`
// empty pixels around it.
struct TMask {
  int w = 0, h = 0;
  std::vector<float> a;
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= w || y >= h ? 0.f : a[static_cast<size_t>(y) * w + x];
  }
};

TMask SetText(const std::string& ttf_path, const std::string& text, int pixel_size, int pad) {
  TFtLibrary ft;
  if (FT_Init_FreeType(&ft.lib)) throw std::runtime_error("cannot initialise FreeType");
  if (FT_New_Face(ft.lib, ttf_path.c_str(), 0, &ft.face))
    throw std::runtime_error("cannot load font file " + ttf_path);
  if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(pixel_size)))
    throw std::runtime_error("font file " + ttf_path + " cannot be scaled");
  struct TPlaced {
    TGlyph g;
    int x;
  };
  std::vector<TPlaced> placed;
  int pen = 0, top = 0, below = 0;
  FT_UInt previous = 0;
  for (const char ch : text) {
    const FT_UInt index = FT_Get_Char_Index(ft.face, static_cast<unsigned char>(ch));
    if (previous && FT_HAS_KERNING(ft.face)) {
      FT_Vector k;
      FT_Get_Kerning(ft.face, previous, index, FT_KERNING_DEFAULT, &k);
      pen += static_cast<int>((k.x + 32) >> 6);
    }
    previous = index;
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
      throw std::runtime_error("cannot render the title from " + ttf_path);
    FT_GlyphSlot slot = ft.face->glyph;
    TPlaced p;
    p.x = pen + slot->bitmap_left;
    p.g.top = slot->bitmap_top;
    p.g.width = static_cast<int>(slot->bitmap.width);
    p.g.rows = static_cast<int>(slot->bitmap.rows);
    for (int y = 0; y < p.g.rows; ++y)
      for (int x = 0; x < p.g.width; ++x)
        p.g.pixels.push_back(slot->bitmap.buffer[y * slot->bitmap.pitch + x]);
    top = std::max(top, p.g.top);
    below = std::max(below, p.g.rows - p.g.top);
    pen += static_cast<int>((slot->advance.x + 32) >> 6);
    placed.push_back(std::move(p));
  }
  TMask m;
  m.w = pen + 2 * pad;
  m.h = top + below + 2 * pad;
  m.a.assign(static_cast<size_t>(m.w) * m.h, 0.f);
  for (const TPlaced& p : placed)
    for (int y = 0; y < p.g.rows; ++y)
      for (int x = 0; x < p.g.width; ++x) {
        float& dst = m.a[static_cast<size_t>(pad + top - p.g.top + y) * m.w + pad + p.x + x];
        dst = std::max(dst, p.g.pixels[static_cast<size_t>(y) * p.g.width + x] / 255.f);
      }
  return m;
}

// Distance in pixels from (x, y) to the nearest pixel on the other side of
// the letters' edge, up to `reach`.
float EdgeDistance(const TMask& m, int x, int y, int reach) {
  const bool inside = m.At(x, y) >= 0.5f;
  float best = static_cast<float>(reach);
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      if ((m.At(x + dx, y + dy) >= 0.5f) == inside) continue;
      best = std::min(best, std::sqrt(static_cast<float>(dx * dx + dy * dy)));
    }
  return best;
}

}  // namespace

// The game's name for the menu: bold letters with a face in the yellow of
// the menu's texts, grained like the dungeon's stone and lit from the upper
// left like everything on the map, in a dark rim, over a faint glow in the
// cyan of the cursor light.
TImage MakeTitle(const std::string& ttf_path, const std::string& text, int pixel_size) {
  if (!std::filesystem::is_regular_file(ttf_path))
    throw std::runtime_error("font file " + ttf_path +
                             " not found (Debian package fonts-dejavu-core)");
  constexpr int kPad = 14, kRim = 3, kGlow = 12, kBevel = 5;
  const TMask m = SetText(ttf_path, text, pixel_size, kPad);
  TImage img(m.w, m.h);
  const TCol face = Rgb(255, 226, 72), glow = Rgb(0, 255, 255);
  const TV2 light{-0.7071f, -0.7071f};
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      const float cover = m.At(x, y);
      const bool inside = cover >= 0.5f;
      const float d = EdgeDistance(m, x, y, inside ? kBevel : kGlow);
      TCol out{};
      if (!inside && d > kRim) {
        const float t = 1.f - (d - kRim) / (kGlow - kRim);
        out = WithAlpha(glow, 0.35f * t * t);
      } else if (!inside) {
        // the rim, softened at its outer edge
        out = Rgb(14, 10, 8, Clamp01(kRim + 0.5f - d));
      } else {
        // Bevel: the slope of the letter's edge faces the light or away.
        const TV2 n{m.At(x + 1, y) - m.At(x - 1, y), m.At(x, y + 1) - m.At(x, y - 1)};
        const float slope = 1.f - Clamp01(d / kBevel);
        const float lit = -Dot(Normalize(n), light) * slope;
        const float grain = StoneGrain({x * 1.f, y * 1.f}, 0x7171u);
        const float k = (0.78f + 0.22f * Clamp01(d / kBevel)) * grain * (1.f + 0.45f * lit);
        out = Shade(face, k);
        out.r = Clamp01(out.r);
        out.g = Clamp01(out.g);
        out.b = Clamp01(out.b);
        // anti-aliased edge against the rim
        out = Mix(Rgb(14, 10, 8), out, Clamp01((cover - 0.5f) * 2.f + 0.5f));
      }
      img.At(x, y) = out;
    }
  img.BleedTransparent();
  return img;
}

}  // namespace ag
