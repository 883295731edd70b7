#pragma once

#include <string_view>

// The strip along the bottom of the window: the player's three bars with
// previews of the selected spell, the eight spell slots, the buff icon and
// the tooltip. Drawn every frame in every state.
void DrawHUD();
// Whether the HUD hides everything drawn before it under the strip: its
// image is opaque and fills the strip. The scene is then drawn above the
// strip only.
bool HudHidesStrip();
// One status bar tinted with the colour in force; a full bar is 255 long.
void DrawBar(int x, int y, int value, int cost, int gain, int required, int max);
// What a slot shows about its spell: castable, short of energy or items, or
// short of mana (with the missing share as a gauge).
enum class SlotState { kCastable, kShort, kShortOfMana };
// One 64 × 64 slot; `fill` is the missing mana's share in pixels.
void DrawSpellSlot(int icon, int x, int y, SlotState state, bool selected, int fill, int count,
                   std::string_view label);

// Where slot i sits.
int SpellSlotX(int i);
