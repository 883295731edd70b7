#pragma once

#include "figures/figure.h"

// The figure the user steers: faces the pointer, walks with W, A, S, D and
// casts on clicks and hotkeys.
class TFigureHuman : public TFigure {
public:
  static std::shared_ptr<TFigureHuman> New();
  int Update() override;

protected:
  TFigureHuman() = default;
};
