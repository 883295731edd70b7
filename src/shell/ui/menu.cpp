/*
 * Draws the buttons, text backings, dark panel and pointer in immediate mode: a button is painted
 * and tested for clicks in the same call, and nothing about it is kept between frames. The buttons
 * read the shared pointer and highlight state, so this must hold the frame's values before the
 * first one is drawn. Colour, alpha and blend mode persist in the graphics layer from one call to
 * the next.
 */
#include "shell/ui/menu.h"

#include "core/assets.h"
#include "core/sound.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "shell/ui/font.h"

namespace {

// A faint wash of the cursor's cyan over the button's plate with a thin
// edge: visible to someone looking for it, quiet next to the texts.
void DrawFocus(int cx, int cy, int width = 512) {
  Graphics& g = gfx();
  // Saved because the button's text is drawn after this and needs the caller's blend mode back.
  const int blend = g.Blend();
  g.SetBlend(kBlendLight);
  g.SetColor(static_cast<float>(color_cursor[0]), static_cast<float>(color_cursor[1]),
             static_cast<float>(color_cursor[2]));
  // The frame sits inside the 512 × 64 plate: a width of 512 gives 500, so 6 pixels stay free at
  // each side and 4 above and below.
  const float w = static_cast<float>(width - 12);
  const float left = static_cast<float>(cx) - w / 2, top = static_cast<float>(cy - 28);
  g.SetAlpha(0.05f);
  g.DrawRect(left, top, w, 56);
  g.SetAlpha(0.35f);
  g.DrawRect(left, top, w, 2);
  g.DrawRect(left, top + 54, w, 2);
  // The side edges start below the top edge and end above the bottom one, so no corner is blended
  // twice.
  g.DrawRect(left, top + 2, 2, 52);
  g.DrawRect(left + w - 2, top + 2, 2, 52);
  g.SetBlend(blend);
  g.SetAlpha(1.0f);
}

}  // namespace

UiPointer ui_pointer;
int menu_focus = 2;
int menu_focus_shown = 0;
int menu_focus_hit = 0;

// Repeats the initial values of the definitions above; change both together.
void ResetWidgets() {
  ui_pointer = {};
  menu_focus = 2;
  menu_focus_shown = 0;
  menu_focus_hit = 0;
}

int MenuButton(std::string_view text, int cx, int cy, bool focused) {
  Graphics& g = gfx();
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  g.DrawImage(*img_button, static_cast<float>(cx - 256), static_cast<float>(cy - 32), 0);
  if (focused) DrawFocus(cx, cy);
  // The right and bottom edges belong to the outside.
  const bool over = cx - 256 <= ui_pointer.x && ui_pointer.x < cx + 256 &&
                    cy - 32 <= ui_pointer.y && ui_pointer.y < cy + 32;
  int result = 0;
  // One highlight: while the keys' highlight shows, the pointer's does not.
  if (over && !menu_focus_shown) {
    g.SetColor(255, 255, 255);
  } else {
    g.SetColor(255, 255, 0);
  }
  if (over) result = ui_pointer.clicks;
  if (focused) {
    g.SetColor(255, 255, 255);
    // Adds to the pointer's clicks: one click and one press in the same frame return 2, yet the
    // sound plays once.
    result += menu_focus_hit;
  }
  font_512_bold->Draw(text, cx, cy, 1, 1);
  if (result) PlaySound(Sfx::kButton);
  return result;
}

int NarrowButton(std::string_view text, int cx, int cy, int width, bool small, bool focused) {
  Graphics& g = gfx();
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  const int half = width / 2;
  const float left = static_cast<float>(cx - half), top = static_cast<float>(cy - 32);
  // The left part of the plate and its right end, each half the width.
  g.DrawImageRect(*img_button, left, top, static_cast<float>(half), 64, 0, 0,
                  static_cast<float>(half), 64, 0, 0, 0);
  // Takes the rest of the width, so odd widths leave no gap: 201 gives 100 on the left and 101
  // here, read from image column 411 up to 512.
  g.DrawImageRect(*img_button, left + static_cast<float>(half), top,
                  static_cast<float>(width - half), 64, static_cast<float>(512 - (width - half)), 0,
                  static_cast<float>(width - half), 64, 0, 0, 0);
  const bool over = cx - half <= ui_pointer.x && ui_pointer.x < cx - half + width &&
                    cy - 32 <= ui_pointer.y && ui_pointer.y < cy + 32;
  int result = over ? ui_pointer.clicks : 0;
  if (focused) {
    DrawFocus(cx, cy, width);
    result += menu_focus_hit;
  }
  // Blue alone decides between white (255) and yellow (0).
  g.SetColor(255, 255, (over && !menu_focus_shown) || focused ? 255 : 0);
  (small ? font_256 : font_512_bold)->Draw(text, cx, cy, 1, 1);
  if (result) PlaySound(Sfx::kButton);
  return result;
}

// Leaves the colour black and the alpha at 0.6, so the caller sets both again before drawing the
// text.
void DrawTextBacking(std::string_view text, int cx, int cy) {
  constexpr float kMargin = 24, kHalfHeight = 26, kAlpha = 0.6f;
  const float width = font_512_bold->GetWidth(text) + 2 * kMargin;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetColor(0, 0, 0);
  g.SetAlpha(kAlpha);
  g.DrawRect(cx - width / 2, cy - kHalfHeight, width, 2 * kHalfHeight);
}

void DrawDarkPanel(std::string_view title, int title_y, float alpha) {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetColor(0, 0, 0);
  g.SetAlpha(alpha);
  g.DrawRect(0, 0, 1024, 768);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  font_512_bold->Draw(title, 512, title_y, 1, 1);
}

void DrawCursor() {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
  g.SetColor(static_cast<float>(color_cursor[0]), static_cast<float>(color_cursor[1]),
             static_cast<float>(color_cursor[2]));
  g.DrawImage(*img_cursor, static_cast<float>(ui_pointer.x), static_cast<float>(ui_pointer.y), 0);
}
