#include "shell/ui/hud.h"

#include <algorithm>
#include <string>

#include "combat/spell.h"
#include "core/assets.h"
#include "core/assists.h"
#include "core/layout.h"
#include "core/mathx.h"
#include "core/tables.h"
#include "core/world.h"
#include "figures/figure.h"
#include "platform/graphics.h"
#include "shell/input/bindings.h"
#include "shell/profile/settings.h"
#include "shell/ui/fight_cues.h"
#include "shell/ui/font.h"

namespace {
constexpr int kSlotY = 672;

// The slot state of spell i for the player, and the mana gauge's fill.
SlotState StateOf(const TSpell& spell, int i, int count, int& fill) {
  fill = 0;
  if (!player) return SlotState::kCastable;
  if (player->mana < spell.mana) {
    fill = Trunc(static_cast<double>(spell.mana - player->mana) * 64.0 / player->manamax);
    return SlotState::kShortOfMana;
  }
  const bool gauge_free = i >= kFirstItemSlot && assists.items_without_energy;
  if (player->energy < spell.energy && !gauge_free) return SlotState::kShort;
  if (i >= kFirstItemSlot && count == 0) return SlotState::kShort;
  return SlotState::kCastable;
}

constexpr int kBuffSlotX = 320;
constexpr int kHealthBarX = 48, kHealthBarY = 672;

// A thin frame around a 64 × 64 slot, in the colour and alpha in force.
void DrawSlotFrame(float x, float y, float thickness) {
  Graphics& g = gfx();
  const float t = thickness;
  g.DrawRect(x - t, y - t, 64 + 2 * t, t);
  g.DrawRect(x - t, y + 64, 64 + 2 * t, t);
  g.DrawRect(x - t, y, t, 64);
  g.DrawRect(x + 64, y, t, 64);
}

// While the player has a status, the key that ends it: the cleanse key's
// label on a key cap in the status slot's corner. Frozen, the status slot
// and the cleanse slot also beat in the cleanse colour, so the eye finds
// the key at once.
void DrawStatusKey() {
  if (!player || player->buff == kBuffNone) return;
  // The key the player bound to cleansing; none bound, no key cap.
  const std::string label = SpellKeyLabel(bindings(), kSlotDebuff);
  if (label.empty()) return;
  Graphics& g = gfx();
  const float text_w = font_512_bold->GetWidth(label);
  const float cap_w = std::max(text_w + 10, 24.0f), cap_h = 26;
  const float cap_x = kBuffSlotX + 62 - cap_w, cap_y = kSlotY + 62 - cap_h;
  const bool frozen = player->buff == kBuffFrozen;
  const float beat = frozen ? Pulse(game_time, 700) : 0;
  g.SetBlend(kBlendAlpha);
  g.SetColor(0, 0, 0);
  g.SetAlpha(0.75f);
  g.DrawRect(cap_x, cap_y, cap_w, cap_h);
  g.SetColor(static_cast<float>(color_debuff[0]), static_cast<float>(color_debuff[1]),
             static_cast<float>(color_debuff[2]));
  g.SetAlpha(0.6f + 0.4f * beat);
  g.DrawRect(cap_x, cap_y, cap_w, 1);
  g.DrawRect(cap_x, cap_y + cap_h - 1, cap_w, 1);
  g.DrawRect(cap_x, cap_y + 1, 1, cap_h - 2);
  g.DrawRect(cap_x + cap_w - 1, cap_y + 1, 1, cap_h - 2);
  g.SetAlpha(1.0f);
  font_512_bold->Draw(label, static_cast<int>(cap_x + cap_w / 2),
                      static_cast<int>(cap_y + cap_h / 2), 1, 1);
  if (!frozen) return;
  g.SetBlend(kBlendLight);
  g.SetAlpha(0.35f + 0.65f * beat);
  DrawSlotFrame(kBuffSlotX, kSlotY, 3);
  DrawSlotFrame(static_cast<float>(SpellSlotX(kSlotDebuff)), kSlotY, 3);
  g.SetBlend(kBlendAlpha);
  g.SetColor(255, 255, 255);
  g.SetAlpha(1.0f);
}

// Under a quarter of its health the health bar beats: a red frame around
// it glows up and fades, and the fill that is left flares with it.
void DrawLowHealthBeat(int health, int healthmax) {
  if (!PlayerHealthLow()) return;
  const float beat = Pulse(game_time, 650);
  Graphics& g = gfx();
  g.SetBlend(kBlendLight);
  g.SetColor(255, 40, 24);
  g.SetAlpha(0.25f + 0.75f * beat);
  const float x = kHealthBarX, y = kHealthBarY;
  g.DrawRect(x - 3, y - 3, 261, 3);
  g.DrawRect(x - 3, y + 16, 261, 3);
  g.DrawRect(x - 3, y, 3, 16);
  g.DrawRect(x + 255, y, 3, 16);
  const int fill = Trunc(255.0 * health / healthmax);
  g.SetColor(255, 255, 255);
  g.SetAlpha(0.5f * beat);
  if (fill > 0) g.DrawRect(x, y, static_cast<float>(fill), 16);
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
}
}  // namespace

const char* SpellName(int slot) {
  static constexpr const char* kNames[8] = {"Attacke",   "Schwere Attacke", "Einfrieren",
                                            "Schwächen", "Bombe",           "Heilung",
                                            "Mana",      "Reinigung"};
  return slot >= 0 && slot < 8 ? kNames[slot] : "";
}

std::string SpellNeeds(const TSpell& spell) {
  const auto share = [](int points, int max) {
    return std::to_string(static_cast<long long>(points) * 100 / max) + " %";
  };
  std::string text;
  if (spell.mana > 0) text = share(spell.mana, player_settings[kSettingManamax]) + " Mana";
  if (spell.count >= 0) text = "1 Gegenstand";
  if (spell.count < 0 || !assists.items_without_energy)
    text += ", " + share(spell.energy, player_settings[kSettingEnergymax]) + " Energie";
  return text;
}

int SpellSlotX(int i) { return i < kFirstItemSlot ? 432 + 72 * i : 440 + 72 * i; }

bool HudHidesStrip() {
  // Drawn at alpha 1 with alpha blending (DrawHUD), an opaque image leaves
  // nothing of what lay under it.
  return img_hud && img_hud->Frames() > 0 && img_hud->Opaque() && img_hud->HandleX() == 0 &&
         img_hud->HandleY() == 0 && img_hud->CellWidth() >= kMapWidth &&
         img_hud->CellHeight() >= kMapHeight - kHudTop;
}

void DrawHUD() {
  Graphics& g = gfx();
  int health, healthmax, mana, manamax, energy, energymax;
  if (player) {
    health = player->health;
    healthmax = player->healthmax;
    mana = player->mana;
    manamax = player->manamax;
    energy = player->energy;
    energymax = player->energymax;
  } else {
    // The menu shows full bars.
    health = healthmax = player_settings[kSettingHealthmax];
    mana = manamax = player_settings[kSettingManamax];
    energy = energymax = player_settings[kSettingEnergymax];
  }
  const int heal_gain = selected_spell == kSlotHeal ? kRestoreGain : 0;
  const int mana_gain = selected_spell == kSlotManareg ? kRestoreGain : 0;

  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  g.DrawImage(*img_hud, 0, kHudTop, 0);

  const TSpell& selected = *spells[selected_spell];
  g.SetColor(0, 255, 0);
  DrawBar(kHealthBarX, kHealthBarY, health, selected.health, heal_gain, 0, healthmax);
  DrawLowHealthBeat(health, healthmax);
  g.SetColor(0, 170, 255);
  DrawBar(48, 696, mana, selected.mana, mana_gain, 0, manamax);
  g.SetColor(255, 170, 0);
  DrawBar(48, 720, energy, 0, 0, selected.energy, energymax);

  for (int i = 0; i < 8; ++i) {
    const TSpell& spell = *spells[i];
    int count = -1;
    if (i >= kFirstItemSlot) count = player ? player->itemcount[i - kFirstItemSlot] : 5;
    int fill = 0;
    const SlotState state = StateOf(spell, i, count, fill);
    DrawSpellSlot(spell.icon, SpellSlotX(i), kSlotY, state, i == selected_spell, fill, count,
                  SpellKeyLabel(bindings(), i));
  }

  if (player && player->buff != kBuffNone) {
    const int icon = player->buff == kBuffFrozen ? 8 : player->buff == kBuffWeakened ? 9 : 0;
    DrawSpellSlot(icon, kBuffSlotX, kSlotY, SlotState::kCastable, false, 0, -1, "");
  }
  DrawStatusKey();

  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 0);
  font_256->Draw(selected.tooltip, 512, 763, 1, 2);
  // What it costs and needs, at the line's right end.
  g.SetColor(200, 200, 200);
  font_256->Draw(SpellNeeds(selected), 968, 763, 2, 2);
}

void DrawBar(int x, int y, int value, int cost, int gain, int required, int max) {
  // The scale is a 32-bit float: it rounds to just below 256 / max, so a
  // full bar is 255 pixels long.
  const float s = static_cast<float>(256.0 / max);
  auto len = [s](int points) { return Trunc(static_cast<double>(points) * s); };
  const int v = len(value), c = len(cost), gl = len(gain), r = len(required), m = len(max);

  const int after = std::max(v - c, 0);
  const int cost_len = v - after;
  const int gain_len = std::min(v + gl, m) - v;
  const int req_len = std::min(v, r);

  Graphics& g = gfx();
  // A piece takes the source pixels at the same offset from the cell's left
  // edge as it has from the bar's.
  auto piece = [&](int frame, int offset, int width) {
    if (width <= 0) return;
    g.DrawImageRect(*img_bar, static_cast<float>(x + offset), static_cast<float>(y),
                    static_cast<float>(width), 16, static_cast<float>(offset), 0,
                    static_cast<float>(width), 16, 0, 0, frame);
  };
  g.SetAlpha(1.0f);
  piece(0, 0, v);
  piece(2, after, cost_len);
  piece(2, 0, req_len);
  g.SetAlpha(0.25f);
  piece(0, v, gain_len);
}

void DrawSpellSlot(int icon, int x, int y, SlotState state, bool selected, int fill, int count,
                   std::string_view label) {
  Graphics& g = gfx();
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  g.SetBlend(kBlendAlpha);
  switch (state) {
    case SlotState::kCastable:
      g.SetAlpha(1.0f);
      g.SetColor(56, 59, 61);
      g.DrawRect(fx, fy, 64, 64);
      g.SetColor(255, 255, 255);
      g.DrawImage(*img_icons, fx, fy, icon);
      break;
    case SlotState::kShort:
      g.SetAlpha(1.0f);
      g.SetColor(112, 118, 122);
      g.DrawRect(fx, fy, 64, 64);
      g.SetAlpha(0.15f);
      g.SetColor(255, 255, 255);
      g.DrawImage(*img_icons, fx, fy, icon);
      break;
    case SlotState::kShortOfMana:
      g.SetAlpha(0.5f);
      g.SetColor(187, 187, 187);
      g.DrawRect(fx, fy, 64, 64);
      // The blue gauge rises from the bottom as the missing mana shrinks.
      g.SetColor(0, 85, 128);
      g.DrawRect(fx, fy + 64, 64, static_cast<float>(fill - 64));
      g.SetColor(255, 255, 255);
      g.DrawImage(*img_icons, fx, fy, icon);
      break;
  }
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  font_256->Draw(label, x + 4, y + 4, 0, 0);
  if (count >= 0) font_512_bold->Draw(std::to_string(count), x + 60, y + 60, 2, 2);
  if (selected) {
    g.SetBlend(kBlendLight);
    g.SetAlpha(1.0f);
    g.SetColor(255, 255, 0);
    g.DrawImage(*img_icon_selector, fx, fy, 0);
  }
}
