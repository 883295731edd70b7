#pragma once

#include <string>
#include <string_view>

class TSpell;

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

// The short name of spell slot i ("Reinigung"), for the guide and hints.
const char* SpellName(int slot);

// What a spell costs and needs, in shares of the player's bars: "10 % Mana,
// 25 % Energie"; an item's "1 Gegenstand" (and no gauge with the assist).
std::string SpellNeeds(const TSpell& spell);

// Where slot i sits.
int SpellSlotX(int i);
