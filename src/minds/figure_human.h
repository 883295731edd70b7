#pragma once

#include <memory>

#include "figures/figure.h"

// The figure the user steers. Combat and the world know it as the TFigure
// `player`, a body that drops are picked up by and bombs spare; what it does
// each tick is the player's control, which casts spells and so sits above
// combat: it faces the pointer, walks with W, A, S, D and casts on clicks
// and hotkeys.
class TFigureHuman : public TFigure {
public:
  explicit TFigureHuman(Key key) : TFigure(key) {}

  static std::shared_ptr<TFigureHuman> New();
  int Update() override;

  static constexpr int kTicksPerSecond = 60;

private:
  void WearOffStatus();
};
