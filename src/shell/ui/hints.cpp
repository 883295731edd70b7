/*
 * Picks a hint from the world's state, keeps it up for a limited time and draws it centred near
 * the top. UpdateHints does all the starting and expiring, while drawing only reads the stored
 * state. Hints already used are remembered as bits in the settings, so they outlast ResetHints.
 */
#include "shell/ui/hints.h"

#include <string>

#include "core/assets.h"
#include "core/world.h"
#include "figures/figure.h"
#include "platform/graphics.h"
#include "platform/language.h"
#include "shell/input/bindings.h"
#include "shell/profile/settings.h"
#include "shell/ui/font.h"

namespace {

constexpr int kShowMs = 7000;
constexpr int kHintY = 22;  // over the north wall, clear of the fight

int showing = 0;
int shown_at = 0;
std::string text;

// The hint of the moment, by the world as it stands.
int Due() {
  // The order sets priority, and only one hint is offered: while the player is frozen or weakened,
  // a drop on the ground isn't considered, even if that status's hint was already shown.
  if (!player) return 0;
  if (player->buff == kBuffFrozen) return kHintFreeze;
  if (player->buff == kBuffWeakened) return kHintWeakness;
  if (!drop_list.Empty()) return kHintDrop;
  return 0;
}

std::string TextOf(int hint) {
  const std::string cleanse = SpellKeyLabel(bindings(), 7);
  switch (hint) {
    case kHintFreeze:
      return Format(Tr("Eingefroren! {1} (Reinigung) befreit dich."), {cleanse});
    case kHintWeakness:
      return Format(
          Tr("Geschwächt: Mana und Energie kehren langsamer zurück. {1} (Reinigung) hilft."),
          {cleanse});
    case kHintDrop:
      return Format(
          Tr("Beute! Geh darüber: sie füllt Heilung ({1}), Mana ({2}) oder Reinigung ({3}) auf."),
          {SpellKeyLabel(bindings(), 5), SpellKeyLabel(bindings(), 6), cleanse});
    default:
      return {};
  }
}

}  // namespace

void UpdateHints(int clock_ms) {
  Settings& s = settings();
  if (showing && (clock_ms - shown_at >= kShowMs || !s.hints)) showing = 0;
  if (showing || !s.hints || game_state != kStatePlaying) return;
  const int due = Due();
  // Hint values are single bits. With hints_shown at 1 (freeze), a due drop (2) passes the test
  // and the mask becomes 3.
  if (!due || (s.hints_shown & due)) return;
  s.hints_shown |= due;
  showing = due;
  shown_at = clock_ms;
  // The text is fixed when the hint starts, so its key labels stay as they were then.
  text = TextOf(due);
}

int HintShowing() { return game_state == kStatePlaying ? showing : 0; }

void DrawHint() {
  if (!showing || game_state != kStatePlaying) return;
  Graphics& g = gfx();
  const float width = font_256->GetWidth(text) + 32;
  g.SetBlend(kBlendAlpha);
  g.SetColor(0, 0, 0);
  g.SetAlpha(0.65f);
  // The extra 32 pixels leave 16 on either side of the text.
  g.DrawRect(512 - width / 2, kHintY - 15, width, 30);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 140);
  font_256->Draw(text, 512, kHintY, 1, 1);
}

void ResetHints() {
  showing = 0;
  shown_at = 0;
  text.clear();
}
