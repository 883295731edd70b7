#include "minds/figure_ai.h"

#include <algorithm>

#include "combat/drop.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/mathx.h"
#include "core/sound.h"
#include "core/world.h"
#include "figures/figure.h"
#include "figures/figure_queries.h"
#include "minds/spawnpoint.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {
// The middle of the map, which engaged figures drift back towards.
constexpr Vec2f kCentre{512, 384};
// Engaged figures keep the target between these distances.
constexpr float kNearRange = 140, kFarRange = 200;
}  // namespace

float GaussFalloff(float a, float b) {
  const float q = a / b;
  return Exp(-q * q);
}

float LinearFalloff(float a, float b) { return std::max(0.0f, 1.0f - a / b); }

std::shared_ptr<TFigureAI> TFigureAI::New() {
  auto figure = std::make_shared<TFigureAI>(Key{});
  figure_list.Add(figure);
  return figure;
}

int TFigureAI::Update() {
  const auto keep = shared_from_this();  // dying takes it out of figure_list
  TFigure::Update();
  // Death is judged after this tick's regeneration; the rest of the tick
  // still runs for the dead figure.
  if (health <= 0) Die();

  Steer(ScanThreats());
  if (target) ChooseAndCast();
  return 0;
}

// Away from the threat, into the target's range, around figures in the line
// of fire and back towards the middle of the map, facing the target; without
// a target only the threat moves it.
void TFigureAI::Steer(Vec2f threat) {
  Vec2f to_target;  // unit vectors
  Vec2f aside;
  Vec2f to_centre;
  float dist = 0, k = 0;
  if (target) {
    to_target = target->Position() - Position();
    dist = NormalizeVector(to_target);
    // The target is always the player, so the line of fire is as wide as it.
    Vec2f point;
    const auto blocker = RayHitFigure(Position(), to_target, target->radius, point);
    if (blocker && blocker != target) {
      aside = point - blocker->Position();
      NormalizeVector(aside);
    }
    to_centre = kCentre - Position();
    const float dc = NormalizeVector(to_centre);
    k = std::clamp(Pow4(dc / 272.0f) - 0.5f, 0.0f, 1.0f);
  }
  const float u = dist > kFarRange ? 1.0f : dist < kNearRange ? -1.0f : 0.0f;
  const Vec2f wish = threat * -10.0f + aside * 4.0f + to_target * u + to_centre * k;

  if (target) rotation = static_cast<float>(ATan2(to_target.y, to_target.x));
  const float c = static_cast<float>(Cos(rotation));
  const float s = static_cast<float>(Sin(rotation));
  const float forward = c * wish.x + s * wish.y;
  const float left = s * wish.x - c * wish.y;
  // A small wish leaves the figure standing.
  Move(forward > 0.1f, forward<-0.1f, left> 0.2f, left < -0.2f, 1);
}

// Leaves a drop and the lists, and tells the spawn point; a wiped-out group
// restarts its refill delay. The slot in spawns keeps the figure.
void TFigureAI::Die() {
  if (auto point = spawnpoint.lock()) {
    game_stats.minions_defeated += 1;
    point->count -= 1;
    if (point->count == 0) point->nexttime = game_time + TFigSpawnpoint::kRefillDelay;
  }
  const int count = Rand(1, 5);
  const int typ = Rand(0, 2);
  TDrop::New()->Init(Trunc(posx), Trunc(posy), typ, count);
  PlaySoundAt(this == boss.get() ? Sfx::kDeathBoss : Sfx::kDeathMinion, posx, posy);
  figure_list.Remove(this);
  obstacle_list.Remove(obstacle.get());
}

Vec2f TFigureAI::ScanThreats() {
  const TProjectile* threat =
      projectile_list.FindFirst([this](const TProjectile& p) { return p.prefigure.get() == this; });
  if (!threat) return {};
  Vec2f away = threat->prepoint - Position();
  NormalizeVector(away);
  if (!target && player && threat->figure == player) Alert();
  return away;
}

// A minion's alarm engages its whole group, as far as the group's slots still
// hold it: a minion whose slot was overwritten is not engaged, not even by a
// shot at itself.
void TFigureAI::Alert() {
  if (auto point = spawnpoint.lock()) {
    for (auto& member : point->spawns) {
      if (member) member->target = player;
    }
  } else {
    target = player;
  }
}

// Picks one of nine scenarios by weight from where the figure now stands:
// a spell (the bomb is never used) or doing nothing, which weighs
// difficulty_value.
void TFigureAI::ChooseAndCast() {
  Vec2f to_target = target->Position() - Position();
  const float dist = NormalizeVector(to_target);
  Vec2f point;
  const float clear = RayHitFigure(Position(), to_target, 3.0f, point) == target ? 1.0f : 0.0f;
  const float untouched = target->buff == kBuffNone ? 1.0f : 0.0f;
  const float heavy_reach = target->buff == kBuffFrozen ? 400.0f : 100.0f;
  auto avail = [this](const std::shared_ptr<TSpell>& spell) {
    return static_cast<float>(spell->Avail(*this));
  };

  ResetScenarios();
  AddScenario(avail(spell_attack) * GaussFalloff(dist - 150, 50) * clear);
  AddScenario(avail(spell_heavy) * LinearFalloff(dist, heavy_reach) * 50 * clear);
  AddScenario(0);
  AddScenario(avail(spell_freeze) * GaussFalloff(dist - 200, 150) * untouched * clear);
  AddScenario(avail(spell_weaken) * GaussFalloff(dist - 250, 200) * untouched * clear);
  AddScenario(avail(spell_heal) * LinearFalloff(static_cast<float>(health), 0.5f * healthmax));
  AddScenario(avail(spell_manareg) * LinearFalloff(static_cast<float>(mana), 0.3f * manamax));
  AddScenario(avail(spell_debuff) * (buff != kBuffNone ? 1.0f : 0.0f));
  AddScenario(static_cast<float>(difficulty_value));

  const std::array<TSpell*, 9> scenario_spells{
      spell_attack.get(),  spell_heavy.get(),  nullptr,
      spell_freeze.get(),  spell_weaken.get(), spell_heal.get(),
      spell_manareg.get(), spell_debuff.get(), nullptr};
  if (TSpell* spell = scenario_spells[static_cast<std::size_t>(ChooseScenario())]) {
    spell->Cast(*this);
  }
}

int TFigureAI::ResetScenarios() {
  prob_max = 0;
  prob_idx = 0;
  prob_limits.fill(0);
  return 0;
}

int TFigureAI::AddScenario(float weight) {
  prob_limits[static_cast<std::size_t>(prob_idx)] = prob_max + weight;
  prob_max += weight;
  prob_idx += 1;
  return 0;
}

int TFigureAI::ChooseScenario() {
  const double r = Rnd(0, prob_max);
  for (int i = 0; i < 9; ++i) {
    if (r <= prob_limits[static_cast<std::size_t>(i)]) return i;
  }
  return 0;
}

int TFigureAI::DrawUI() {
  DrawHealthBar();
  return 0;
}
