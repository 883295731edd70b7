#pragma once

#include <memory>

#include "figures/figure.h"

// The figure the user steers: faces the pointer, walks with W, A, S, D and
// casts on clicks and hotkeys.
class TFigureHuman : public TFigure {
public:
  explicit TFigureHuman(Key key) : TFigure(key) {}

  static std::shared_ptr<TFigureHuman> New();
  int Update() override;
};
