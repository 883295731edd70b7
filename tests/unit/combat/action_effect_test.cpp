/*
 * Checks what a spell's action does to the game world when called directly, without a cast: Use
 * launches a missile or acts on the caster at once, and Hit applies the effect to a figure. Tables
 * of before and after values drive the parameterised tests; the bomb has its own, because it
 * strikes an area. Outcomes are read from the figures and from the global projectile, light and
 * particle lists, which must start empty for the counts to hold.
 */
#include <cmath>
#include <ostream>
#include <string>

#include "combat/projectile.h"
#include "combat/spell.h"
#include "figure_fixture.h"
#include "light/light_source.h"
#include "object_list_inspection.h"

namespace {

// Holds the address of the global spell pointer, so the spell is looked up when the test runs, not
// when the table is built.
struct LaunchCase {
  std::string name;
  friend void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }
  std::shared_ptr<TSpell>* spell;
  float speed;
  const Color* color;
};

class MissileUse : public FightTest, public ::testing::WithParamInterface<LaunchCase> {};

// For Attack, facing 30 degrees from (300, 200), the missile starts at about (311.26, 206.5) with
// a velocity of about (8.66, 5).
TEST_P(MissileUse, LaunchesAlongTheFacingJustOutsideTheCaster) {
  const LaunchCase& c = GetParam();
  auto caster = Plain(300, 200);
  caster->rotation = 30;
  TAction& action = *(*c.spell)->action;
  action.Use(*caster);

  const auto projectiles = Items(projectile_list);
  ASSERT_EQ(projectiles.size(), 1u);
  const TProjectile& p = *projectiles[0];
  const float c30 = std::cos(30 * 3.14159265f / 180), s30 = 0.5f;
  EXPECT_EQ(p.action, &action);
  EXPECT_EQ(p.figure, caster);
  EXPECT_NEAR(p.posx, 300 + c30 * 13, 1e-4);  // radius 10 + 3
  EXPECT_NEAR(p.posy, 200 + s30 * 13, 1e-4);
  EXPECT_NEAR(p.vx, c30 * c.speed, 1e-5);
  EXPECT_NEAR(p.vy, s30 * c.speed, 1e-5);
  EXPECT_EQ(p.color, c.color);
  ASSERT_TRUE(p.light);
  EXPECT_TRUE(light_list.Contains(p.light.get()));
  EXPECT_EQ(p.light->radius, 150);
  EXPECT_EQ(p.light->x, p.posx);
  EXPECT_EQ(p.light->y, p.posy);
  // Projectile colours run from 0 to 255, light colours from 0 to 1.
  EXPECT_FLOAT_EQ(p.light->color[0], (*c.color)[0] / 255.0f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Action, MissileUse, ::testing::Values(
    LaunchCase{"Attack", &spell_attack, 10, &color_attack},
    LaunchCase{"Heavy", &spell_heavy, 5, &color_heavy},
    LaunchCase{"Bomb", &spell_bomb, 10, &color_bomb},
    LaunchCase{"Freeze", &spell_freeze, 20, &color_freeze},
    LaunchCase{"Weaken", &spell_weaken, 20, &color_weaken}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

struct HitCase {
  std::string name;
  friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
  std::shared_ptr<TSpell>* spell;
  int health, buff;
  int health_after, buff_after;
};

class MissileHit : public FightTest, public ::testing::WithParamInterface<HitCase> {};

// Attack takes 30000 and Heavy 500000. Health is not clamped at zero, so 10000 becomes -20000.
// Freeze and weaken leave health alone, and the new status displaces the old one.
TEST_P(MissileHit, DamagesOrSetsTheStatus) {
  const HitCase& c = GetParam();
  auto t = Plain(500, 300);
  t->health = c.health;
  t->buff = c.buff;
  (*c.spell)->action->Hit(*t);
  EXPECT_EQ(t->health, c.health_after);
  EXPECT_EQ(t->buff, c.buff_after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Action, MissileHit, ::testing::Values(
    HitCase{"AttackGoesBelowZero", &spell_attack, 10000, kBuffNone, -20000, kBuffNone},
    HitCase{"Heavy", &spell_heavy, 600000, kBuffNone, 100000, kBuffNone},
    HitCase{"FreezeReplacesWeaken", &spell_freeze, 50000, kBuffWeakened, 50000, kBuffFrozen},
    HitCase{"WeakenReplacesFreeze", &spell_weaken, 50000, kBuffFrozen, 50000, kBuffWeakened}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// Each bomb victim gets its own burst of 20 sparks.
void ExpectBombBursts(const std::vector<std::shared_ptr<TFigure>>& victims) {
  const auto particles = Items(particle_list);
  ASSERT_EQ(particles.size(), 20 * victims.size());
  for (std::size_t i = 0; i < particles.size(); ++i) {
    const TParticle& p = *particles[i];
    // Particles 0 to 19 belong to the first victim, 20 to 39 to the second, so victims must be
    // passed in the order in which their bursts were made.
    const TFigure& v = *victims[i / 20];
    EXPECT_EQ(p.posx, v.posx);
    EXPECT_EQ(p.posy, v.posy);
    EXPECT_EQ(p.color, &color_bomb);
    // The speed is worked out again from its components and may round to just under the lower
    // bound, hence the tolerance there.
    const float speed = std::hypot(p.vx, p.vy);
    EXPECT_GE(speed, 0.2f - 1e-5f);
    EXPECT_LT(speed, 1.0f);
    EXPECT_GE(p.scale, 0.5f);
    EXPECT_LT(p.scale, 1.0f);
    EXPECT_GE(p.lifetime, 400);
    EXPECT_LE(p.lifetime, 600);
    EXPECT_EQ(p.alpha, 1.0f);
  }
}

// The blast takes 20000 and its edge counts: 100 pixels away is hit, 101 is not. The struck figure
// loses it once, ending at 30000 rather than 10000. The player stands about 447 pixels away, out
// of reach.
TEST_F(FightTest, BombHurtsEveryFigureWithin100Pixels) {
  Player(100, 100);
  auto t = Plain(500, 300);
  auto at50 = Plain(550, 300);
  auto at100 = Plain(500, 400);
  auto at101 = Plain(601, 300);
  spell_bomb->action->Hit(*t);
  EXPECT_EQ(t->health, 30000);
  EXPECT_EQ(at50->health, 30000);
  EXPECT_EQ(at100->health, 30000);
  EXPECT_EQ(at101->health, 50000);
  EXPECT_EQ(player->health, 1000000);
  ExpectBombBursts({t, at50, at100});
}

// The player is at the centre of the blast, yet loses no health and gets no sparks; the figure 60
// pixels off is hurt, the one 200 off is not.
TEST_F(FightTest, BombNeverHurtsThePlayerEvenWhenItStrikesThePlayer) {
  Player(500, 300);
  auto near = Plain(560, 300);
  auto far = Plain(700, 300);
  spell_bomb->action->Hit(*player);
  EXPECT_EQ(player->health, 1000000);
  EXPECT_EQ(near->health, 30000);
  EXPECT_EQ(far->health, 50000);
  ExpectBombBursts({near});
}

struct InstantCase {
  std::string name;
  friend void PrintTo(const InstantCase& c, std::ostream* os) { *os << c.name; }
  std::shared_ptr<TSpell>* spell;
  int health, mana, buff;
  int health_after, mana_after, buff_after;
  const Color* color;
};

class InstantUse : public FightTest, public ::testing::WithParamInterface<InstantCase> {};

// Heal and mana each add 400000: health goes from -500000 to -100000, while -50000 would reach
// 350000 and stops at healthmax, 50000. Negative health does not block the heal. Cleansing changes
// only the status.
TEST_P(InstantUse, ActsOnTheCasterWithTenSparkles) {
  const InstantCase& c = GetParam();
  auto f = Plain(500, 300);  // healthmax 50000, manamax 1000000
  f->health = c.health;
  f->mana = c.mana;
  f->buff = c.buff;
  (*c.spell)->action->Use(*f);
  EXPECT_EQ(f->health, c.health_after);
  EXPECT_EQ(f->mana, c.mana_after);
  EXPECT_EQ(f->buff, c.buff_after);
  // The effect lands within Use itself, so nothing may be in flight.
  EXPECT_TRUE(projectile_list.Empty());

  const auto particles = Items(particle_list);
  ASSERT_EQ(particles.size(), 10u);
  for (const auto& p : particles) {
    EXPECT_EQ(p->posx, 500);
    EXPECT_EQ(p->posy, 300);
    EXPECT_EQ(p->color, c.color);
    EXPECT_EQ(p->lifetime, 200);
    EXPECT_EQ(p->alpha, 1.0f);
    const float speed = std::hypot(p->vx, p->vy);
    EXPECT_GE(speed, 0.5f - 1e-5f);
    EXPECT_LT(speed, 2.0f);
    EXPECT_GE(p->scale, 1.0f);
    EXPECT_LT(p->scale, 2.0f);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Action, InstantUse, ::testing::Values(
    InstantCase{"HealCappedAtMax", &spell_heal, -50000, 0, kBuffNone, 50000, 0, kBuffNone, &color_heal},
    InstantCase{"HealBelowTheCap", &spell_heal, -500000, 0, kBuffNone, -100000, 0, kBuffNone, &color_heal},
    InstantCase{"ManaCappedAtMax", &spell_manareg, 1, 700000, kBuffNone, 1, 1000000, kBuffNone, &color_manareg},
    InstantCase{"ManaBelowTheCap", &spell_manareg, 1, 100, kBuffNone, 1, 400100, kBuffNone, &color_manareg},
    InstantCase{"CleanseFrozen", &spell_debuff, 1, 0, kBuffFrozen, 1, 0, kBuffNone, &color_debuff},
    InstantCase{"CleanseWeakened", &spell_debuff, 1, 0, kBuffWeakened, 1, 0, kBuffNone, &color_debuff}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
