#pragma once

#include <string_view>

// The strip along the bottom of the window: the player's three bars with
// previews of the selected spell, the eight spell slots, the buff icon and
// the tooltip. Drawn every frame in every state.
void DrawHUD();
// One status bar tinted with the colour in force; a full bar is 255 long.
void DrawBar(int x, int y, int value, int cost, int gain, int required, int max);
// One 64 × 64 slot. state: 0 castable, 1 short of energy or items,
// 2 short of mana (fill: the missing share in pixels).
void DrawSpellSlot(int icon, int x, int y, int state, bool selected, int fill, int count,
                   std::string_view label);

// Where slot i sits.
int SpellSlotX(int i);
