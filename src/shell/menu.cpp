/*
 * Draws buttons, text bands and the pointer from the shared graphics state and mouse globals. The
 * functions set the colour and alpha they need, but MenuButton leaves the blend mode as it finds
 * it.
 */
#include "shell/menu.h"

#include "core/assets.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "shell/font.h"

int MenuButton(std::string_view text, int cx, int cy) {
  Graphics& g = gfx();
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  // Centred at x 512, the button covers 256 to 767; 768 is already outside.
  g.DrawImage(*img_button, static_cast<float>(cx - 256), static_cast<float>(cy - 32), 0);
  // The right and bottom edges belong to the outside.
  const bool over =
      cx - 256 <= mouse_x && mouse_x < cx + 256 && cy - 32 <= mouse_y && mouse_y < cy + 32;
  int result = 0;
  if (over) {
    // Colours the label drawn below, white under the pointer and yellow elsewhere.
    g.SetColor(255, 255, 255);
    result = mouse_hit;
  } else {
    g.SetColor(255, 255, 0);
  }
  font_512_bold->Draw(text, cx, cy, 1, 1);
  return result;
}

void DrawTextBacking(std::string_view text, int cx, int cy) {
  constexpr float kMargin = 24, kHalfHeight = 26, kAlpha = 0.6f;
  // A text 200 wide gets a band of 248 by 52.
  const float width = font_512_bold->GetWidth(text) + 2 * kMargin;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetColor(0, 0, 0);
  g.SetAlpha(kAlpha);
  g.DrawRect(cx - width / 2, cy - kHalfHeight, width, 2 * kHalfHeight);
}

void DrawCursor() {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
  g.SetColor(static_cast<float>(color_cursor[0]), static_cast<float>(color_cursor[1]),
             static_cast<float>(color_cursor[2]));
  g.DrawImage(*img_cursor, static_cast<float>(mouse_x), static_cast<float>(mouse_y), 0);
}
