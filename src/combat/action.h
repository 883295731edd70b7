#pragma once

#include <memory>

class TFigure;

// The effect behind a spell. Missile actions launch a projectile in Use and
// act on the figure it touches in Hit; instant actions act on the caster.
class TAction {
public:
  virtual ~TAction() = default;
  // The figure that used this action most recently (missiles only).
  TFigure* figure = nullptr;

  virtual int Use(TFigure& caster);
  virtual int Hit(TFigure& target);
};

class TActionAttack : public TAction {
public:
  int Use(TFigure& caster) override;
  int Hit(TFigure& target) override;
};

class TActionHeavy : public TAction {
public:
  int Use(TFigure& caster) override;
  int Hit(TFigure& target) override;
};

class TActionBomb : public TAction {
public:
  int Use(TFigure& caster) override;
  int Hit(TFigure& target) override;
};

class TActionFreeze : public TAction {
public:
  int Use(TFigure& caster) override;
  int Hit(TFigure& target) override;
};

class TActionWeaken : public TAction {
public:
  int Use(TFigure& caster) override;
  int Hit(TFigure& target) override;
};

class TActionHeal : public TAction {
public:
  int Use(TFigure& caster) override;
};

class TActionManareg : public TAction {
public:
  int Use(TFigure& caster) override;
};

class TActionDebuff : public TAction {
public:
  int Use(TFigure& caster) override;
};
