#pragma once

#include <string_view>

// Draws a 512 × 64 button centred at (cx, cy); returns this frame's clicks
// when the mouse is over it, else 0.
int MenuButton(std::string_view text, int cx, int cy);
// Darkens a band behind a line of bold text centred at (cx, cy), so the
// text stays legible over a lit map.
void DrawTextBacking(std::string_view text, int cx, int cy);
// Draws the game's own pointer; called last in every frame.
void DrawCursor();
