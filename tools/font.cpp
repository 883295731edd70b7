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

}  // namespace ag
