/*
 * Builds the German how-to-play text as a list of lines, combining fixed sentences with key labels
 * and spell data. Everything is looked up anew on each call, so a later call reflects changed
 * bindings and assists. The leading '#' and the tabs are markup for whoever lays the lines out.
 */
#include "shell/ui/guide_text.h"

#include "combat/spell.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/input_names.h"
#include "shell/input/bindings.h"
#include "shell/profile/settings.h"
#include "shell/ui/hud.h"

namespace {

// The first key or button bound to an action, or "-" when none is.
std::string Bound(int action) {
  // Slots are tried in order and the search stops before kPadSlot, so an action bound only there
  // also yields "-".
  for (int slot = 0; slot < kPadSlot; ++slot) {
    if (const InputId id = bindings().At(action, slot)) return InputLabel(id);
  }
  return "-";
}

}  // namespace

std::vector<std::string> GuideLines() {
  std::vector<std::string> lines;
  // Spell index 7 is the one SpellName calls "Reinigung"; its label is fetched here for the line
  // on ending a status near the end.
  const std::string cleanse = SpellKeyLabel(bindings(), 7);
  lines.push_back("#Ziel");
  lines.push_back(
      "Besiege den Boss. Sinkt deine Gesundheit (die grüne Leiste) auf null, ist das Spiel "
      "verloren.");
  lines.push_back("#Steuerung");
  lines.push_back("Gehen: " + Bound(kWalkUp) + ", " + Bound(kWalkLeft) + ", " + Bound(kWalkDown) +
                  ", " + Bound(kWalkRight) + "    Zielen: mit der Maus    Zaubern: " +
                  Bound(kCast) + " oder die Taste des Zaubers");
  lines.push_back("Zauber wählen: " + Bound(kNextSpell) + " / " + Bound(kPreviousSpell) +
                  "    Pause: " + Bound(kPauseAction) + "    Zurück ins Menü: Escape");
  lines.push_back("#Die acht Zauber");
  for (int i = 0; i < kSpellCount; ++i) {
    const TSpell& spell = *spells[i];
    // Two tabs make three columns: key, name with tooltip, and needs. SpellNeeds leaves out the
    // energy share for item spells while the assist that waives it is on, so this column can
    // change between calls.
    lines.push_back(SpellKeyLabel(bindings(), i) + "\t" + SpellName(i) + ": " + spell.tooltip +
                    "\t" + SpellNeeds(spell));
  }
  lines.push_back(
      "Jeder Zauber leert die Energie (die orange Leiste); der nächste wartet, bis sie reicht.");
  lines.push_back("#Gut zu wissen");
  lines.push_back("Die Figuren bleiben friedlich, bis du auf sie schießt.");
  lines.push_back(
      "Besiegte Figuren lassen Beute fallen: geh darüber, sie füllt Heilung, Mana "
      "oder Reinigung auf.");
  lines.push_back(
      "Eingefroren kannst du nicht gehen, geschwächt kehren Mana und Energie langsamer "
      "zurück.");
  lines.push_back("Beides endet erst mit " + cleanse +
                  " (Reinigung), oder von selbst mit der Hilfe \"Zustände enden\".");
  lines.push_back(
      "Hilfen machen das Spiel leichter: unter Optionen, Hilfen. Ihre Bestzeiten zählen für sich.");
  return lines;
}
