#include "render_helpers.h"
#include "shell/ui/font.h"

namespace {

// A synthetic font: 16-pixel cells, pen 2 pixels in, baseline at row 13,
// spacing 2, text 10 high. Each glyph is a solid white box over its columns
// offset_x .. width − 1 and the 10 rows above the baseline. 'A' is 8 wide
// (width 10), 'B' 6 (width 8), so "AB" measures 8 + 2 + 6 = 16.
TFont BoxFont() {
  TFont f;
  f.cellsize = 16;
  f.offset_x = 2;
  f.offset_y = 13;
  f.spacing = 2;
  f.fontheight = 10;
  f.widths.fill(2);
  f.widths['A'] = 10;
  f.widths['B'] = 8;
  f.image = PaintedImage(
      256, 256,
      [&](int x, int y) {
        const int code = y / 16 * 16 + x / 16, cx = x % 16, cy = y % 16;
        const bool ink = cx >= f.offset_x && cx < f.widths[code] &&
                         cy >= f.offset_y - f.fontheight && cy < f.offset_y;
        return ink ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
      },
      16, 16, 256);
  return f;
}

struct TextCase {
  std::string name;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
  int alignx, aligny;
  float scale;
};

class FontRender : public RenderTest, public ::testing::WithParamInterface<TextCase> {};

// "AB" drawn at (400, 300) must cover exactly the box the alignment puts it
// in: centred on the point for (1, 1); ending at x with the baseline on y
// for (2, 2). Scaled glyphs have soft edges from linear filtering, so the
// probes sit one scaled texel inside and outside each edge.
TEST_P(FontRender, TextBoxFollowsTheAlignment) {
  const TextCase& c = GetParam();
  const TFont font = BoxFont();
  gfx().SetScale(c.scale, c.scale);
  font.Draw("AB", 400, 300, c.alignx, c.aligny);

  const int s = static_cast<int>(c.scale);
  const int width = 16 * s, height = 10 * s, gap = 2 * s;
  const int left = c.alignx == 1 ? 400 - width / 2 : 400 - width;
  const int top = c.aligny == 1 ? 300 - height / 2 : 300 - height;
  const int right = left + width - 1, bottom = top + height - 1;
  const Rgb ink = {255, 255, 255};
  const int in = s - 1, out = s;

  const int mid_y = top + height / 2;
  const int a_mid = left + 4 * s, b_mid = right - 3 * s;
  EXPECT_TRUE(PixelNear(left + in, mid_y, ink));
  EXPECT_TRUE(PixelNear(left - out, mid_y, kBackground));
  EXPECT_TRUE(PixelNear(right - in, mid_y, ink));
  EXPECT_TRUE(PixelNear(right + out, mid_y, kBackground));
  for (int x : {a_mid, b_mid}) {
    EXPECT_TRUE(PixelNear(x, top + in, ink)) << x;
    EXPECT_TRUE(PixelNear(x, top - out, kBackground)) << x;
    EXPECT_TRUE(PixelNear(x, bottom - in, ink)) << x;
    EXPECT_TRUE(PixelNear(x, bottom + out, kBackground)) << x;
  }
  // The spacing shows as a gap between the glyphs.
  const int gap_left = left + 8 * s;
  EXPECT_TRUE(PixelNear(gap_left + gap / 2, mid_y, kBackground));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Font, FontRender, ::testing::Values(
    TextCase{"CentredScale1", 1, 1, 1},
    TextCase{"RightBaselineScale1", 2, 2, 1},
    TextCase{"CentredScale2", 1, 1, 2},
    TextCase{"RightBaselineScale2", 2, 2, 2}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
