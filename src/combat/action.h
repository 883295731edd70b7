#pragma once

#include "core/color.h"

class TFigure;

// The effect behind a spell. Missile actions launch a projectile in Use and
// act on the figure it touches in Hit; instant actions act on the caster at
// once. One action object serves every caster of its spell.
class TAction {
public:
  virtual ~TAction() = default;

  virtual int Use(TFigure& caster);
  virtual int Hit(TFigure& target);

protected:
  // Launches a projectile along the caster's facing, 3 px outside its body.
  int Launch(TFigure& caster, float speed, const Color& color);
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
