#include "combat/action.h"

#include <algorithm>
#include <cmath>

#include "combat/burst.h"
#include "combat/projectile.h"
#include "core/tables.h"
#include "core/world.h"
#include "figures/figure.h"
#include "figures/figure_human.h"

namespace {
constexpr int kAttackDamage = 30000;
constexpr int kHeavyDamage = 500000;
constexpr int kBombDamage = 20000;
constexpr float kBombRadius = 100.0f;
constexpr int kRestore = 400000;  // what heal and mana regeneration give back
}  // namespace

int TAction::Use(TFigure&) { return 0; }
int TAction::Hit(TFigure&) { return 0; }

int TAction::Launch(TFigure& caster, float speed, const Color& color) {
  figure = &caster;
  TProjectile::New()->Init(*this, caster.shared_from_this(), caster.posx, caster.posy,
                           caster.rotation, caster.radius + 3.0f, speed, color);
  return 0;
}

int TActionAttack::Use(TFigure& caster) { return Launch(caster, 10.0f, color_attack); }
int TActionAttack::Hit(TFigure& target) {
  target.health -= kAttackDamage;
  return 0;
}

int TActionHeavy::Use(TFigure& caster) { return Launch(caster, 5.0f, color_heavy); }
int TActionHeavy::Hit(TFigure& target) {
  target.health -= kHeavyDamage;
  return 0;
}

int TActionBomb::Use(TFigure& caster) { return Launch(caster, 10.0f, color_bomb); }

// Everything within 100 px of the struck figure takes the same damage, the
// struck figure included; the player is never hurt by a bomb.
int TActionBomb::Hit(TFigure& target) {
  const float tx = target.posx;
  const float ty = target.posy;
  figure_list.ForEach([&](TFigure& f) {
    if (&f == player.get()) return;
    const float dx = f.posx - tx;
    const float dy = f.posy - ty;
    if (std::sqrt(dx * dx + dy * dy) > kBombRadius) return;
    f.health -= kBombDamage;
    EmitImpactBurst(f.posx, f.posy, color_bomb);
  });
  return 0;
}

int TActionFreeze::Use(TFigure& caster) { return Launch(caster, 20.0f, color_freeze); }
int TActionFreeze::Hit(TFigure& target) {
  target.buff = kBuffFrozen;
  return 0;
}

int TActionWeaken::Use(TFigure& caster) { return Launch(caster, 20.0f, color_weaken); }
int TActionWeaken::Hit(TFigure& target) {
  target.buff = kBuffWeakened;
  return 0;
}

int TActionHeal::Use(TFigure& caster) {
  caster.health = std::min(caster.healthmax, caster.health + kRestore);
  EmitSparkleBurst(caster.posx, caster.posy, color_heal);
  return 0;
}

int TActionManareg::Use(TFigure& caster) {
  caster.mana = std::min(caster.manamax, caster.mana + kRestore);
  EmitSparkleBurst(caster.posx, caster.posy, color_manareg);
  return 0;
}

int TActionDebuff::Use(TFigure& caster) {
  caster.buff = kBuffNone;
  EmitSparkleBurst(caster.posx, caster.posy, color_debuff);
  return 0;
}
