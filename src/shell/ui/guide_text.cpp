#include "shell/ui/guide_text.h"

#include "combat/spell.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/input_names.h"
#include "platform/language.h"
#include "shell/input/bindings.h"
#include "shell/profile/settings.h"
#include "shell/ui/hud.h"

namespace {

// The first key or button bound to an action, or "-" when none is.
std::string Bound(int action) {
  for (int slot = 0; slot < kPadSlot; ++slot) {
    if (const InputId id = bindings().At(action, slot)) return InputLabel(id);
  }
  return "-";
}

}  // namespace

std::vector<std::string> GuideLines() {
  std::vector<std::string> lines;
  const std::string cleanse = SpellKeyLabel(bindings(), 7);
  lines.push_back(std::string("#") + Tr("Ziel"));
  lines.push_back(
      Tr("Besiege den Boss. Sinkt deine Gesundheit (die grüne Leiste) auf null, ist das Spiel "
         "verloren."));
  lines.push_back(std::string("#") + Tr("Steuerung"));
  lines.push_back(Format(
      Tr("Gehen: {1}, {2}, {3}, {4}    Zielen: mit der Maus    Zaubern: {5} oder "
         "die Taste des Zaubers"),
      {Bound(kWalkUp), Bound(kWalkLeft), Bound(kWalkDown), Bound(kWalkRight), Bound(kCast)}));
  lines.push_back(Format(Tr("Zauber wählen: {1} / {2}    Pause: {3}    Zurück ins Menü: Escape"),
                         {Bound(kNextSpell), Bound(kPreviousSpell), Bound(kPauseAction)}));
  lines.push_back(std::string("#") + Tr("Die acht Zauber"));
  for (int i = 0; i < kSpellCount; ++i) {
    const TSpell& spell = *spells[i];
    lines.push_back(SpellKeyLabel(bindings(), i) + "\t" + SpellName(i) + ": " + Tr(spell.tooltip) +
                    "\t" + SpellNeeds(spell));
  }
  lines.push_back(
      Tr("Jeder Zauber leert die Energie (die orange Leiste); der nächste wartet, bis sie "
         "reicht."));
  lines.push_back(std::string("#") + Tr("Gut zu wissen"));
  lines.push_back(Tr("Die Figuren bleiben friedlich, bis du auf sie schießt."));
  lines.push_back(
      Tr("Besiegte Figuren lassen Beute fallen: geh darüber, sie füllt Heilung, Mana "
         "oder Reinigung auf."));
  lines.push_back(
      Tr("Eingefroren kannst du nicht gehen, geschwächt kehren Mana und Energie langsamer "
         "zurück."));
  lines.push_back(
      Format(Tr("Beides endet erst mit {1} (Reinigung), oder von selbst mit der Hilfe \"Zustände "
                "enden\"."),
             {cleanse}));
  lines.push_back(
      Tr("Hilfen machen das Spiel leichter: unter Optionen, Hilfen. Ihre Bestzeiten zählen für "
         "sich."));
  return lines;
}
