#pragma once

#include <string_view>

// The pointer as the screens' buttons see it this frame: where it is and
// the clicks the screen on top took (the frame sets it before the screens).
struct UiPointer {
  int x = 0, y = 0;
  int clicks = 0;
};
extern UiPointer ui_pointer;

// The gamepad's highlight among the buttons of the menu and the end screen.
// It shows only while the pad is in use; a press of the pad's confirming
// button counts as a click on the highlighted button.
extern int menu_focus;        // main menu button 0..3 ("Spiel starten" = 2)
extern int menu_focus_shown;  // flag
extern int menu_focus_hit;    // presses of the highlighted button this frame

// The pointer at rest in the corner, the highlight hidden on "Spiel starten".
void ResetWidgets();

// Draws a 512 × 64 button centred at (cx, cy); returns this frame's clicks
// when the mouse is over it, else 0. A button `focused` by the gamepad's
// highlight shows it and also counts the highlight's presses.
int MenuButton(std::string_view text, int cx, int cy, bool focused = false);
// A button `width` wide (at most 512) and 64 high centred at (cx, cy), drawn
// from the button image's left and right ends, its text in the small font
// when `small`. Returns this frame's clicks when the mouse is over it, and
// the highlight's presses when `focused`.
int NarrowButton(std::string_view text, int cx, int cy, int width, bool small = false,
                 bool focused = false);
// Darkens a band behind a line of bold text centred at (cx, cy), so the
// text stays legible over a lit map.
void DrawTextBacking(std::string_view text, int cx, int cy);
// Dims the whole window with black at `alpha` and writes `title` over it in
// white bold, centred at (512, title_y): the panel a screen opened over the
// game draws on. Leaves the colour white and the alpha at 1.
void DrawDarkPanel(std::string_view title, int title_y, float alpha);
// Draws the game's own pointer; called last in every frame.
void DrawCursor();
