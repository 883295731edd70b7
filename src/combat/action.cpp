/*
 * Carries out what a spell does to figures, either at once or by way of a projectile. A missile
 * action's Use plays the cast sound and launches a projectile that points back to the action; when
 * TProjectile::Update finds a figure touched, perhaps many ticks later, it calls Hit on that same
 * object. Instant actions change the caster within Use and launch nothing. The actions keep no
 * state between the two calls, so one object can serve several casts in flight.
 */
#include "combat/action.h"

#include <algorithm>

#include "combat/burst.h"
#include "combat/projectile.h"
#include "core/sound.h"
#include "core/tables.h"
#include "core/world.h"
#include "figures/figure.h"

namespace {
constexpr int kAttackDamage = 30000;
constexpr int kHeavyDamage = 500000;
constexpr int kBombDamage = 20000;
constexpr float kBombRadius = 100.0f;

// Takes `amount` from the figure's health and lets the figure show it.
void Damage(TFigure& target, int amount) {
  // Hurt is given the health from before the loss, so it has to run ahead of the subtraction.
  target.look.Hurt(target.health, game_time);
  // Not clamped: health can drop below zero here.
  target.health -= amount;
}
}  // namespace

int TAction::Use(TFigure&) { return 0; }
int TAction::Hit(TFigure&) { return 0; }

int TAction::Launch(TFigure& caster, float speed, const Color& color) {
  // The projectile stores the action's bare address, so the action must outlive it, while the
  // caster is held by shared pointer.
  TProjectile::New()->Init(*this, caster.shared_from_this(), caster.posx, caster.posy,
                           caster.rotation, caster.radius + 3.0f, speed, color);
  return 0;
}

int TActionAttack::Use(TFigure& caster) {
  PlaySoundAt(Sfx::kCastAttack, caster.posx, caster.posy);
  return Launch(caster, 10.0f, color_attack);
}
int TActionAttack::Hit(TFigure& target) {
  PlaySoundAt(Sfx::kHit, target.posx, target.posy);
  Damage(target, kAttackDamage);
  return 0;
}

int TActionHeavy::Use(TFigure& caster) {
  PlaySoundAt(Sfx::kCastHeavy, caster.posx, caster.posy);
  return Launch(caster, 5.0f, color_heavy);
}
int TActionHeavy::Hit(TFigure& target) {
  PlaySoundAt(Sfx::kHit, target.posx, target.posy);
  Damage(target, kHeavyDamage);
  return 0;
}

int TActionBomb::Use(TFigure& caster) {
  PlaySoundAt(Sfx::kCastBomb, caster.posx, caster.posy);
  return Launch(caster, 10.0f, color_bomb);
}

// Everything within 100 px of the struck figure takes the same damage, the
// struck figure included; the player is never hurt by a bomb.
int TActionBomb::Hit(TFigure& target) {
  const Vec2f centre = target.Position();
  PlaySoundAt(Sfx::kBurst, centre.x, centre.y);
  figure_list.ForEach([&](TFigure& f) {
    // If the bomb struck the player, the figures around are still hurt.
    if (&f == player.get()) return;
    // Points from the figure back to the blast: with the centre at x 300 and a figure at x 360, it
    // is (-60, 0).
    Vec2f from = centre - f.Position();
    // Measured between centres, body size ignored; exactly 100 px still counts.
    if (from.Length() > kBombRadius) return;
    // The struck figure keeps the side the bomb came from.
    if (NormalizeVector(from) > 0) f.look.struck_from = from;
    Damage(f, kBombDamage);
    EmitImpactBurst(f.posx, f.posy, color_bomb);
  });
  return 0;
}

int TActionFreeze::Use(TFigure& caster) {
  PlaySoundAt(Sfx::kCastFreeze, caster.posx, caster.posy);
  // Flying along an axis, speed 20 makes 21 sub-steps of about 0.95 px per update.
  return Launch(caster, 20.0f, color_freeze);
}
int TActionFreeze::Hit(TFigure& target) {
  PlaySoundAt(Sfx::kFrozen, target.posx, target.posy);
  target.SetBuff(kBuffFrozen);
  return 0;
}

int TActionWeaken::Use(TFigure& caster) {
  PlaySoundAt(Sfx::kCastWeaken, caster.posx, caster.posy);
  return Launch(caster, 20.0f, color_weaken);
}
int TActionWeaken::Hit(TFigure& target) {
  PlaySoundAt(Sfx::kWeakened, target.posx, target.posy);
  target.SetBuff(kBuffWeakened);
  return 0;
}

int TActionHeal::Use(TFigure& caster) {
  // A figure lacking less than kRestoreGain ends exactly at healthmax.
  caster.health = std::min(caster.healthmax, caster.health + kRestoreGain);
  EmitSparkleBurst(caster.posx, caster.posy, color_heal);
  PlaySoundAt(Sfx::kHeal, caster.posx, caster.posy);
  return 0;
}

int TActionManareg::Use(TFigure& caster) {
  caster.mana = std::min(caster.manamax, caster.mana + kRestoreGain);
  EmitSparkleBurst(caster.posx, caster.posy, color_manareg);
  PlaySoundAt(Sfx::kMana, caster.posx, caster.posy);
  return 0;
}

int TActionDebuff::Use(TFigure& caster) {
  caster.SetBuff(kBuffNone);
  EmitSparkleBurst(caster.posx, caster.posy, color_debuff);
  PlaySoundAt(Sfx::kCleanse, caster.posx, caster.posy);
  return 0;
}
