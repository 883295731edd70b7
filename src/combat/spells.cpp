/*
 * Fills the shared spell pointers once, then lists them in slot order. The five combat spells pay
 * mana and use no item; the other three cost no mana but each use up an item of their own kind.
 */
#include "combat/spells.h"

#include <memory>
#include <string>
#include <utility>

#include "combat/action.h"
#include "combat/spell.h"
#include "core/tables.h"
#include "platform/language.h"

namespace {
std::shared_ptr<TSpell> MakeSpell(int icon, std::unique_ptr<TAction> action, std::string tooltip,
                                  int mana, int energy, int count) {
  auto spell = std::make_shared<TSpell>();
  spell->Init(icon, std::move(action), std::move(tooltip), mana, energy, count);
  return spell;
}
}  // namespace

void BuildSpells() {
  // The spells and their actions live for the whole run, and projectiles in
  // flight act through them, so a second call keeps the ones there are.
  if (spell_attack) return;

  // A caster with 300000 mana and 300000 energy qualifies; the cast leaves 200000 mana and no
  // energy at all, not 50000.
  spell_attack = MakeSpell(0, std::make_unique<TActionAttack>(),
                           N_("Einfache Attacke, fügt geringen Schaden zu."), 100000, 250000, -1);
  // The icon cell is not the slot: this spell is second in the list but shows cell 3.
  spell_heavy = MakeSpell(3, std::make_unique<TActionHeavy>(),
                          N_("Schwere Attacke, fügt grossen Schaden zu."), 500000, 1000000, -1);
  spell_bomb = MakeSpell(1, std::make_unique<TActionBomb>(),
                         N_("Fügt dem getroffenen Ziel und den Figuren in der Nähe Schaden zu."),
                         400000, 250000, -1);
  spell_freeze = MakeSpell(2, std::make_unique<TActionFreeze>(),
                           N_("Friert das Ziel ein, so dass es sich nicht mehr bewegen kann."),
                           300000, 500000, -1);
  spell_weaken = MakeSpell(4, std::make_unique<TActionWeaken>(),
                           N_("Schwächt das Ziel, so dass seine Energie langsamer regeneriert."),
                           300000, 500000, -1);
  // The final 0 is an item index, not "none": with itemcount[0] at 0 the heal is refused.
  spell_heal =
      MakeSpell(5, std::make_unique<TActionHeal>(), N_("Heilt den Spieler."), 0, 250000, 0);
  spell_manareg = MakeSpell(6, std::make_unique<TActionManareg>(),
                            N_("Stellt Manapunkte wieder her."), 0, 250000, 1);
  // Needs a fifth of the energy of the other two item spells, yet empties the gauge just the same.
  spell_debuff = MakeSpell(7, std::make_unique<TActionDebuff>(),
                           N_("Befreit den Spieler von Schwächungs-Zaubern."), 0, 50000, 2);

  // Slot and hotkey order: freeze and weaken come before the bomb.
  spells = {spell_attack, spell_heavy, spell_freeze,  spell_weaken,
            spell_bomb,   spell_heal,  spell_manareg, spell_debuff};
}
