// Bitmap fonts: Latin-1 glyphs rendered with FreeType into a 16 x 16 grid of
// cells, white with the coverage in alpha, plus the .dat metrics the game reads.
#include "assets.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace ag {

namespace {

struct FtLibrary {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    ~FtLibrary()
    {
        if (face)
            FT_Done_Face(face);
        if (lib)
            FT_Done_FreeType(lib);
    }
};

bool hasGlyph(int code) { return code >= 32 && !(code >= 127 && code < 160); }
bool isBlank(int code) { return code == 32 || code == 160; }

struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;
    std::vector<uint8_t> pixels;
};

} // namespace

std::string FontAtlas::datText() const
{
    std::ostringstream out;
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col)
            out << widths[row * 16 + col] << (col < 15 ? ", " : ",\n");
    }
    out << metrics.cellSize << ", " << metrics.offsetX << ", " << metrics.offsetY << ", " << metrics.spacing << ", "
        << metrics.fontHeight << "\n";
    return out.str();
}

FontAtlas makeFont(const std::string& ttfPath, int cellSize, int pixelSize, int spacing)
{
    if (!std::filesystem::is_regular_file(ttfPath))
        throw std::runtime_error("font file " + ttfPath + " not found (Debian package fonts-dejavu-core)");
    FtLibrary ft;
    if (FT_Init_FreeType(&ft.lib))
        throw std::runtime_error("cannot initialise FreeType");
    if (FT_New_Face(ft.lib, ttfPath.c_str(), 0, &ft.face))
        throw std::runtime_error("cannot load font file " + ttfPath);
    if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(pixelSize)))
        throw std::runtime_error("font file " + ttfPath + " cannot be scaled to " + std::to_string(pixelSize) + " px");

    std::vector<Glyph> glyphs(256);
    for (int code = 0; code < 256; ++code) {
        if (!hasGlyph(code))
            continue;
        FT_UInt index = FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(code));
        if (index == 0 && !isBlank(code))
            throw std::runtime_error("font file " + ttfPath + " has no glyph for character " + std::to_string(code));
        if (FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
            throw std::runtime_error("cannot render character " + std::to_string(code) + " from " + ttfPath);
        FT_GlyphSlot slot = ft.face->glyph;
        Glyph& g = glyphs[code];
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (isBlank(code))
            continue;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY)
            throw std::runtime_error("unexpected bitmap format from " + ttfPath);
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
    int minLeft = 0, maxTop = 0, maxBelow = 0;
    for (int code = 0; code < 256; ++code) {
        const Glyph& g = glyphs[code];
        if (g.pixels.empty())
            continue;
        minLeft = std::min(minLeft, g.left);
        maxTop = std::max(maxTop, g.top);
        maxBelow = std::max(maxBelow, g.rows - g.top);
    }
    FontMetrics m;
    m.cellSize = cellSize;
    m.spacing = spacing;
    m.offsetX = 1 - minLeft;
    int margin = 1;
    int slack = (cellSize - 2 * margin) - (maxTop + maxBelow);
    if (slack < 0) {
        margin = 0;
        slack = cellSize - (maxTop + maxBelow);
    }
    if (slack < 0)
        throw std::runtime_error(ttfPath + " at " + std::to_string(pixelSize) + " px is too tall for " +
                                 std::to_string(cellSize) + " px cells");
    m.offsetY = margin + maxTop + slack / 2;

    FT_UInt capIndex = FT_Get_Char_Index(ft.face, 'H');
    if (FT_Load_Glyph(ft.face, capIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
        throw std::runtime_error("cannot render 'H' from " + ttfPath);
    m.fontHeight = ft.face->glyph->bitmap_top;

    FontAtlas atlas;
    atlas.metrics = m;
    atlas.image = Image(cellSize * 16, cellSize * 16, {1.f, 1.f, 1.f, 0.f});
    atlas.widths.assign(256, m.offsetX);
    for (int code = 0; code < 256; ++code) {
        if (!hasGlyph(code))
            continue;
        const Glyph& g = glyphs[code];
        atlas.widths[code] = m.offsetX + g.advance;
        int cellX = (code % 16) * cellSize, cellY = (code / 16) * cellSize;
        int x0 = m.offsetX + g.left, y0 = m.offsetY - g.top;
        if (!g.pixels.empty() &&
            (x0 < 1 || y0 < margin || x0 + g.width > cellSize - 1 || y0 + g.rows > cellSize - margin))
            throw std::runtime_error("character " + std::to_string(code) + " of " + ttfPath + " at " +
                                     std::to_string(pixelSize) + " px does not fit its cell");
        if (atlas.widths[code] > cellSize)
            throw std::runtime_error("advance of character " + std::to_string(code) + " of " + ttfPath +
                                     " leaves its cell");
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
                atlas.image.at(cellX + x0 + x, cellY + y0 + y).a =
                    g.pixels[static_cast<size_t>(y) * g.width + x] / 255.f;
    }
    return atlas;
}

} // namespace ag
