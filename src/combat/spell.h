#pragma once

#include <memory>
#include <string>

class TAction;
class TFigure;

// A castable slot: its costs, the item it uses up, its icon and tooltip and
// the action a successful cast runs. One object serves every caster.
class TSpell {
public:
  virtual ~TSpell() = default;

  int icon = 0;
  std::unique_ptr<TAction> action;
  std::string tooltip;
  int health = 0;
  int mana = 0;
  int energy = 0;  // the caster's energy must reach this; a cast empties it
  int energyreq = 0;
  int count = 0;  // index into the caster's itemcount, or −1 for no item

  TSpell& Init(int icon, std::unique_ptr<TAction> action, std::string tooltip, int mana,
               int energy, int count);
  virtual int Avail(const TFigure& figure) const;
  int Cast(TFigure& figure);
};
