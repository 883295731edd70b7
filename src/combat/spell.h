#pragma once

#include <memory>
#include <string>

#include "combat/action.h"

class TFigure;

// A castable slot: its costs, the item it uses up, its icon and tooltip and
// the action a successful cast runs. One object serves every caster and
// keeps no state of its own between casts.
class TSpell {
public:
  virtual ~TSpell() = default;

  int icon = 0;  // cell of the spell-icon strip
  std::unique_ptr<TAction> action;
  std::string tooltip;
  int health = 0;  // required and paid; 0 for every spell of the game
  int mana = 0;    // required and paid
  int energy = 0;  // required; a cast empties the caster's energy whatever this is
  int count = 0;   // index into the caster's itemcount of the item a cast uses, −1 for none

  TSpell& Init(int icon, std::unique_ptr<TAction> action, std::string tooltip, int mana, int energy,
               int count);
  // 1 when the figure may cast this spell now, else 0.
  virtual int Avail(const TFigure& figure) const;
  // Pays, empties the energy gauge, uses up the item and runs the action, or
  // does nothing at all when the spell is not available.
  int Cast(TFigure& figure);
};
