/*
 * Flies projectiles tick by tick past figures at known distances and checks movement, trail, hits,
 * limits and prediction. An update splits the tick's velocity into sub-steps shorter than a pixel
 * on each axis; a sub-step leaves a trail particle, but one that touches a figure ends the flight
 * with a burst instead, and projectile and light leave their lists. RayHitFigure is also tested
 * directly, with the same 3-pixel margin as the touch. Order in the figure list decides between
 * candidates, so the order of creation is part of a test's set-up.
 */
#include <cmath>
#include <ostream>
#include <string>

#include "combat/projectile.h"
#include "combat/spell.h"
#include "figure_fixture.h"
#include "figures/figure_queries.h"
#include "light/light_source.h"
#include "object_list_inspection.h"

namespace {

class ProjectileTest : public FightTest {
protected:
  // An attack projectile at (x, y) with the given velocity, fired by no one.
  static std::shared_ptr<TProjectile> Fire(float x, float y, float vx, float vy) {
    auto p = TProjectile::New();
    p->Init(*spell_attack->action, nullptr, x, y, 0, 0, 0, color_attack);
    // Written after Init, so that the test's exact velocity replaces whatever Init set.
    p->vx = vx;
    p->vy = vy;
    return p;
  }
  // Needs both the projectile and its light to be listed. False may mean that just one of them is
  // gone, so tests that need both gone check the two lists separately.
  static bool Flying(const std::shared_ptr<TProjectile>& p) {
    return projectile_list.Contains(p.get()) && light_list.Contains(p->light.get());
  }
};

struct StepCase {
  std::string name;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
  float vx, vy;
  // The whole part of the larger axis speed, plus one: 7.5 gives 8, and 10 gives 11 sub-steps of
  // 10/11 pixel.
  int steps;
};

class SubSteps : public ProjectileTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SubSteps, FlyUnderAPixelPerAxisWithOneTrailParticleEach) {
  const StepCase& c = GetParam();
  auto p = Fire(300, 300, c.vx, c.vy);
  p->Update();

  EXPECT_NEAR(p->posx, 300 + c.vx, 1e-3);
  EXPECT_NEAR(p->posy, 300 + c.vy, 1e-3);
  EXPECT_EQ(p->light->x, p->posx);  // the light follows once per tick
  EXPECT_EQ(p->light->y, p->posy);

  const auto trail = Items(particle_list);
  ASSERT_EQ(trail.size(), static_cast<std::size_t>(c.steps));
  for (int k = 0; k < c.steps; ++k) {
    const TParticle& t = *trail[k];
    EXPECT_NEAR(t.posx, 300 + c.vx * (k + 1) / c.steps, 1e-3);
    EXPECT_NEAR(t.posy, 300 + c.vy * (k + 1) / c.steps, 1e-3);
    EXPECT_GE(t.vx, -0.5f);
    EXPECT_LT(t.vx, 0.5f);
    EXPECT_GE(t.vy, -0.5f);
    EXPECT_LT(t.vy, 0.5f);
    EXPECT_EQ(t.scale, 0.5f);
    EXPECT_EQ(t.lifetime, 400);
    EXPECT_EQ(t.alpha, 1.0f);
    EXPECT_EQ(t.color, &color_attack);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Projectile, SubSteps, ::testing::Values(
    StepCase{"Speed10", 10, 0, 11},
    StepCase{"Speed20", 20, 0, 21},
    StepCase{"Speed5", 5, 0, 6},
    StepCase{"LargerAxisCounts", 3, -7.5f, 8},
    StepCase{"SlowerThanAPixel", 0.5f, 0, 1}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

struct BoundCase {
  std::string name;
  friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }
  // The limits are -200 and 1224 in x, -200 and 868 in y. A speed of 0.5 gives one sub-step per
  // tick and adds without rounding, so the first tick lands on the limit exactly.
  float x, y, vx, vy;  // one tick from (x, y) lands exactly on the limit
};

class Bounds : public ProjectileTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(Bounds, OnTheLimitFliesBeyondItEndsQuietly) {
  const BoundCase& c = GetParam();
  auto p = Fire(c.x, c.y, c.vx, c.vy);
  p->Update();
  EXPECT_TRUE(Flying(p));
  EXPECT_EQ(particle_list.Size(), 1u);

  p->Update();
  EXPECT_FALSE(projectile_list.Contains(p.get()));
  EXPECT_FALSE(light_list.Contains(p->light.get()));
  EXPECT_EQ(particle_list.Size(), 1u);  // no trail, no impact
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Projectile, Bounds, ::testing::Values(
    BoundCase{"Right", 1223.5f, 300, 0.5f, 0},
    BoundCase{"Left", -199.5f, 300, -0.5f, 0},
    BoundCase{"Bottom", 300, 867.5f, 0, 0.5f},
    BoundCase{"Top", 300, -199.5f, 0, -0.5f}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(ProjectileTest, HitsTheFirstFigureInTheListNotTheNearest) {
  // A touch is anything under 13 pixels, radius 10 plus 3. This figure is 13.5 away at the start
  // and comes within reach on the first sub-step, where the nearer one is in reach too, so list
  // order alone decides.
  auto first = Plain(313.5f, 300);  // 12.6 px from the first sub-step
  auto nearer = Plain(301, 304);    // 4 px from it
  auto p = Fire(300, 300, 10, 0);
  p->Update();

  EXPECT_EQ(first->health, 20000);
  EXPECT_EQ(nearer->health, 50000);
  EXPECT_FALSE(projectile_list.Contains(p.get()));
  EXPECT_FALSE(light_list.Contains(p->light.get()));
  // The impact burst at the sub-step that touched, and no trail.
  const auto particles = Items(particle_list);
  ASSERT_EQ(particles.size(), 20u);
  for (const auto& s : particles) {
    EXPECT_NEAR(s->posx, 300 + 10.0f / 11, 1e-4);
    EXPECT_EQ(s->posy, 300);
    EXPECT_EQ(s->color, &color_attack);
    EXPECT_GE(s->lifetime, 400);
    EXPECT_LE(s->lifetime, 600);
  }
}

TEST_F(ProjectileTest, TouchesAtLessThanRadiusPlusThree) {
  auto f = Plain(320, 300);
  auto p = Fire(300, 300, 0.5f, 0);  // one sub-step per tick
  // Fourteen ticks of 0.5 cover 7 pixels; the Flying test stops the loop early, so that a
  // premature hit fails the check below.
  for (int tick = 0; tick < 14 && Flying(p); ++tick) p->Update();
  EXPECT_TRUE(Flying(p));  // at x 307: 13 px from the centre, not touching
  EXPECT_FLOAT_EQ(p->posx, 307);
  p->Update();
  EXPECT_FALSE(Flying(p));
  EXPECT_EQ(f->health, 20000);
}

TEST_F(ProjectileTest, AMinionsShotHitsAnotherMinionInTheWay) {
  Player(400, 300);
  auto shooter = Minion(200, 300);
  auto in_the_way = Minion(260, 300);
  shooter->rotation = 0;
  spell_attack->action->Use(*shooter);
  // The tick limit makes a shot that never lands fail the checks instead of hanging the test.
  for (int tick = 0; tick < 30 && !projectile_list.Empty(); ++tick) TProjectile::UpdateAll();

  EXPECT_TRUE(projectile_list.Empty());
  EXPECT_EQ(in_the_way->health, 20000);
  EXPECT_EQ(shooter->health, 50000);
  EXPECT_EQ(player->health, 1000000);
}

TEST_F(ProjectileTest, UpdateAllGoesOnPastAProjectileThatEnded) {
  auto target = Plain(600, 500);
  // Starts on the right limit, so its first move ends it while the walk still has two projectiles
  // ahead.
  auto leaving = Fire(1224, 300, 10, 0);
  auto missing = Fire(300, 100, 10, 0);
  auto aiming = Fire(300, 500, 10, 0);
  missing->prefigure = target;  // a stale prediction

  TProjectile::UpdateAll();

  EXPECT_FALSE(Flying(leaving));
  EXPECT_NEAR(missing->posx, 310, 1e-3);
  EXPECT_NEAR(aiming->posx, 310, 1e-3);
  EXPECT_EQ(missing->prefigure, nullptr);
  EXPECT_EQ(aiming->prefigure, target);
  // The point on the flight line level with the target's centre, not the place about 13 pixels
  // earlier where the touch would happen.
  EXPECT_NEAR(aiming->prepoint.x, 600, 1e-3);
  EXPECT_NEAR(aiming->prepoint.y, 500, 1e-3);
}

TEST_F(ProjectileTest, PredictionThatMissesKeepsTheOldPoint) {
  Plain(300, 200);
  auto p = Fire(300, 300, 10, 0);
  p->prepoint = {-7, -7};
  p->Predict();
  // A miss clears prefigure alone, so prepoint means something only while prefigure is set.
  EXPECT_EQ(p->prefigure, nullptr);
  EXPECT_EQ(p->prepoint, (Vec2f{-7, -7}));
}

// Two figures straddling a ray along +x from (100, 100), at projections ta
// and tb in list order.
struct RayCase {
  std::string name;
  friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
  float ta, tb;
  // A later figure replaces the found one only if its projection is below the whole part of the
  // found one's: after 10.7, 9.9 wins but 10.0 and 10.3 do not.
  bool first_wins;
};

class RayOrder : public FightTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayOrder, ALaterFigureWinsOnlyByAWholePixel) {
  const RayCase& c = GetParam();
  auto a = Plain(100 + c.ta, 102);
  auto b = Plain(100 + c.tb, 97);
  Vec2f hit;
  const auto found = RayHitFigure({100, 100}, {1, 0}, 3, hit);
  const auto& winner = c.first_wins ? a : b;
  EXPECT_EQ(found, winner);
  EXPECT_FLOAT_EQ(hit.x, winner->posx);
  EXPECT_FLOAT_EQ(hit.y, 100);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Projectile, RayOrder, ::testing::Values(
    RayCase{"SameWholePixel", 10.7f, 10.3f, true},
    RayCase{"OnTheWholePixel", 10.7f, 10.0f, true},
    RayCase{"BelowTheWholePixel", 10.7f, 9.9f, false},
    RayCase{"FirstIsNearer", 10.3f, 10.7f, true}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(FightTest, RayIgnoresFiguresBehindItsStartAndOutsideTheMargin) {
  // The three rejected figures come first in the list and have smaller projections than f, so
  // wrongly accepting one would hide f.
  Plain(95, 100);   // covers the start, centre behind it
  Plain(100, 105);  // centre level with the start
  Plain(150, 113);  // exactly radius + margin off the ray
  auto f = Plain(300, 112.9f);
  Vec2f hit;
  EXPECT_EQ(RayHitFigure({100, 100}, {2, 0}, 3, hit), f);  // any length of direction
  EXPECT_FLOAT_EQ(hit.x, 300);
  EXPECT_FLOAT_EQ(hit.y, 100);
}

TEST_F(FightTest, RayWithoutDirectionFindsNothing) {
  Plain(100, 100);
  Vec2f hit{5, 6};
  // Without a direction even a figure standing on the start is not found, and hit keeps its old
  // value.
  EXPECT_EQ(RayHitFigure({100, 100}, {0, 0}, 3, hit), nullptr);
  EXPECT_EQ(hit, (Vec2f{5, 6}));
}

TEST(NormalizeVector, ScalesToUnitLengthAndReturnsTheLength) {
  struct Case {
    float x, y, len, ux, uy;
  };
  // The zero vector stays zero and gives length 0; dividing by that length would give NaN.
  for (const Case& c : {Case{3, 4, 5, 0.6f, 0.8f}, Case{0, 0, 0, 0, 0}, Case{-2, 0, 2, -1, 0}}) {
    Vec2f v{c.x, c.y};
    EXPECT_FLOAT_EQ(NormalizeVector(v), c.len);
    EXPECT_FLOAT_EQ(v.x, c.ux);
    EXPECT_FLOAT_EQ(v.y, c.uy);
  }
}

}  // namespace

namespace {

// The end screen's counts: the player's bolts that land, and every bolt
// that lands on the player.
TEST_F(ProjectileTest, HitsLandedAndTakenAreCountedApart) {
  auto me = Player(300, 300);
  auto minion = Minion(400, 300);
  auto mine = TProjectile::New();
  mine->Init(*spell_attack->action, me, 300, 300, 0, 12, 10, color_attack);
  auto theirs = TProjectile::New();
  theirs->Init(*spell_attack->action, minion, 400, 300, 180, 14, 10, color_attack);
  for (int t = 0; t < 20 && !projectile_list.Empty(); ++t) TProjectile::UpdateAll();
  // Each bolt counts once: the player's in hits alone, the minion's in hits_taken alone.
  EXPECT_EQ(game_stats.hits, 1);
  EXPECT_EQ(game_stats.hits_taken, 1);
}

}  // namespace
