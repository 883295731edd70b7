/*
 * Casting rechecks availability itself, then charges the figure before handing it to the action,
 * so the action already sees the reduced mana and the emptied gauge.
 */
#include "combat/spell.h"

#include <utility>

#include "core/assists.h"
#include "core/world.h"
#include "figures/figure.h"

// Leaves health untouched, so that cost stays 0 unless it is set separately.
TSpell& TSpell::Init(int icon_, std::unique_ptr<TAction> action_, std::string tooltip_, int mana_,
                     int energy_, int count_) {
  icon = icon_;
  action = std::move(action_);
  tooltip = std::move(tooltip_);
  mana = mana_;
  energy = energy_;
  count = count_;
  return *this;
}

int TSpell::Avail(const TFigure& figure) const {
  // A count of −1 means no item and must not reach the index.
  if (count >= 0 && figure.itemcount[count] == 0) return 0;
  // With the assist the player's items wait for no gauge.
  const bool gauge_free = count >= 0 && assists.items_without_energy && &figure == player.get();
  return figure.health >= health && figure.mana >= mana && (gauge_free || figure.energy >= energy)
             ? 1
             : 0;
}

int TSpell::Cast(TFigure& figure) {
  if (!Avail(figure)) return 0;
  figure.health -= health;
  figure.mana -= mana;
  figure.energy = 0;
  if (count >= 0) figure.itemcount[count] -= 1;
  if (&figure == player.get()) game_stats.spells_cast += 1;
  action->Use(figure);
  // A refused cast returns 0 as well.
  return 0;
}
