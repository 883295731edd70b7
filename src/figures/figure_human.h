#pragma once

#include <memory>

#include "figures/figure.h"

// The figure the user steers, as combat sees it: a body that drops are picked
// up by and bombs spare. What it does each tick is the player's control, which
// casts spells and so sits above combat (src/minds/figure_human.cpp): it
// faces the pointer, walks with W, A, S, D and casts on clicks and hotkeys.
// Only the control makes these figures.
class TFigureHuman : public TFigure {
public:
  explicit TFigureHuman(Key key) : TFigure(key) {}

  static std::shared_ptr<TFigureHuman> New();
  int Update() override;
};
