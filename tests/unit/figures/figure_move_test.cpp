#include <cmath>
#include <ostream>
#include <string>

#include "figure_fixture.h"
#include "light/light_obstacle.h"
#include "object_list_inspection.h"

namespace {

struct Keys {
  int forward = 0, backward = 0, left = 0, right = 0;
};
constexpr Keys W{1, 0, 0, 0}, S{0, 1, 0, 0}, A{0, 0, 1, 0}, D{0, 0, 0, 1};
constexpr Keys WD{1, 0, 0, 1}, WA{1, 0, 1, 0}, WS{1, 1, 0, 0}, AD{0, 0, 1, 1}, All{1, 1, 1, 1};

int Move(TFigure& f, Keys k, int relative) {
  return f.Move(k.forward, k.backward, k.left, k.right, relative);
}

// One step from the middle of the map: direction and length by facing,
// keys and steering mode.
struct StepCase {
  std::string name;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
  float rotation;
  int relative;
  Keys keys;
  float dx, dy;
};

class MoveStep : public FightTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoveStep, StepsByDirectionAndDeviationFromFacing) {
  const StepCase& c = GetParam();
  auto f = Plain(500, 300);
  f->rotation = c.rotation;
  Move(*f, c.keys, c.relative);
  EXPECT_NEAR(f->posx - 500, c.dx, 1e-4);
  EXPECT_NEAR(f->posy - 300, c.dy, 1e-4);
  EXPECT_EQ(f->obstacle->x, f->posx);
  EXPECT_EQ(f->obstacle->y, f->posy);
}

const float kDiag = 0.98125f * std::sqrt(0.5f);  // 45° off the facing
// clang-format off
INSTANTIATE_TEST_SUITE_P(Figure, MoveStep, ::testing::Values(
    // Absolute: the keys' screen direction; forward is up.
    StepCase{"AbsForwardFacingUp", 270, 0, W, 0, -1},
    StepCase{"AbsBackwardFacingUp", 270, 0, S, 0, 0.7f},
    StepCase{"AbsRightFacingRight", 0, 0, D, 1, 0},
    StepCase{"AbsLeftFacingRight", 0, 0, A, -0.7f, 0},
    StepCase{"AbsForwardFacingRight", 0, 0, W, 0, -0.925f},
    StepCase{"AbsForwardRightFacingUp", 270, 0, WD, kDiag, -kDiag},
    StepCase{"AbsDeviationWrapsUp", 350, 0, D, 0.999074f, 0},
    // −350 → 10
    StepCase{"AbsDeviationWrapsDown", -170, 0, W, 0, -0.940741f},
    // 440 → 80
    // Relative: along the facing, strafing at ±90°.
    StepCase{"RelForward", 90, 1, W, 0, 1},
    StepCase{"RelBackward", 90, 1, S, 0, -0.7f},
    StepCase{"RelRight", 90, 1, D, -0.925f, 0},
    StepCase{"RelLeft", 0, 1, A, 0, -0.925f},
    StepCase{"RelForwardLeft", 0, 1, WA, kDiag, -kDiag},
    // Opposite keys cancel their axis.
    StepCase{"ForwardBackwardCancel", 0, 0, WS, 0, 0},
    StepCase{"LeftRightCancelRelative", 0, 1, AD, 0, 0},
    StepCase{"AllFourCancel", 0, 0, All, 0, 0}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

struct ClampCase {
  std::string name;
  friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
  float x, y, rotation;
  Keys keys;
  float ex, ey;
};

class MoveClamp : public FightTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(MoveClamp, KeepsToThePlayAreaOnceItMoves) {
  const ClampCase& c = GetParam();
  auto f = Plain(c.x, c.y);
  f->rotation = c.rotation;
  Move(*f, c.keys, 0);
  EXPECT_FLOAT_EQ(f->posx, c.ex);
  EXPECT_FLOAT_EQ(f->posy, c.ey);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Figure, MoveClamp, ::testing::Values(
    ClampCase{"LeftEdge", 48.5f, 300, 180, A, 48, 300},
    ClampCase{"OutsideStaysWithoutKeys", 10, 10, 0, {}, 10, 10},
    ClampCase{"OutsideClampedByFirstStep", 10, 10, 0, D, 48, 48},
    ClampCase{"BottomRightCorner", 980, 600, 270, W, 975, 591}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// The mover (radius 10) at (500, 300) takes one step; another figure of
// radius 10 stands at (ox, oy). The limit is 10 + 10 + 5 = 25 px.
struct BlockCase {
  std::string name;
  friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }
  float ox, oy, rotation;
  Keys keys;
  bool moves;
};

class MoveBlock : public FightTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(MoveBlock, CancelsTheWholeStepNearAnotherFigure) {
  const BlockCase& c = GetParam();
  auto f = Plain(500, 300);
  auto other = Plain(c.ox, c.oy);
  f->rotation = c.rotation;
  Move(*f, c.keys, 0);
  const bool moved = f->posx != 500 || f->posy != 300;
  EXPECT_EQ(moved, c.moves);
  EXPECT_EQ(other->posx, c.ox);
  EXPECT_EQ(other->posy, c.oy);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Figure, MoveBlock, ::testing::Values(
    BlockCase{"AtTheLimit", 526, 300, 0, D, true},
    BlockCase{"InsideTheLimit", 525.5f, 300, 0, D, false},
    // Too close already: stepping away is allowed, a step closer is not, and
    // one that keeps the distance is.
    BlockCase{"AwayFromAFigureTooClose", 480, 300, 0, D, true},
    BlockCase{"TowardsAFigureTooClose", 520, 300, 0, D, false},
    BlockCase{"SidewaysAlongAFigureTooClose", 500, 320, 0, D, true},
    BlockCase{"OnTopOfEachOtherAnyStepIsAway", 500, 300, 0, D, true},
    // The x part alone would be free: no sliding.
    BlockCase{"DiagonalDoesNotSlide", 505, 275, 315, WD, false}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// Stepping away from one figure it is too close to does not let the mover
// come too close to another.
TEST_F(FightTest, AwayFromOneFigureButIntoAnotherIsBlocked) {
  auto f = Plain(500, 300);
  Plain(480, 300);     // 20 px away: too close already
  Plain(525.5f, 300);  // a step to the right ends inside its limit
  Move(*f, D, 0);
  EXPECT_EQ(f->posx, 500);
  EXPECT_EQ(f->posy, 300);
}

// A minion spawned 16 px from the player: both can walk apart, and once
// apart the limit holds again.
TEST_F(FightTest, FiguresSpawnedInsideTheLimitWalkApart) {
  auto p = Player(300, 300);
  p->rotation = 180;  // facing left: a whole pixel per step that way
  auto m = Plain(316, 300);
  for (int tick = 0; tick < 10; ++tick) {
    Move(*p, A, 0);
    Move(*m, D, 0);
  }
  EXPECT_EQ(p->posx, 290);
  EXPECT_EQ(m->posx, 326);
  for (int tick = 0; tick < 30; ++tick) Move(*p, D, 0);
  EXPECT_GE(m->posx - p->posx, 8 + 10 + 5) << "walking back stops at the limit";
  EXPECT_LT(m->posx - p->posx, 8 + 10 + 5 + 1);
}

TEST_F(FightTest, BlockedMoveOutsideTheAreaKeepsTheUnclampedPosition) {
  auto f = Plain(10, 10);
  Plain(48, 48);
  f->Move(0, 0, 0, 1, 0);
  EXPECT_EQ(f->posx, 10);
  EXPECT_EQ(f->posy, 10);
}

struct StatusCase {
  std::string name;
  friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
  int buff;
  Keys keys;
  bool moves;
  const Color* particle;  // the one status particle, or none
};

class MoveStatus : public FightTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(MoveStatus, FrozenStandsAndWeakenedMovesEachWithAFaintParticle) {
  const StatusCase& c = GetParam();
  auto f = Plain(500, 300);
  f->buff = c.buff;
  Move(*f, c.keys, 0);
  EXPECT_EQ(f->posx != 500, c.moves);
  const auto particles = Particles();
  if (!c.particle) {
    EXPECT_TRUE(particles.empty());
    return;
  }
  ASSERT_EQ(particles.size(), 1u);
  const TParticle& p = *particles[0];
  EXPECT_EQ(p.color, c.particle);
  EXPECT_EQ(p.posx, f->posx);  // where the figure stands after its step
  EXPECT_EQ(p.posy, f->posy);
  EXPECT_EQ(p.vx, 0);
  EXPECT_EQ(p.vy, 0);
  EXPECT_GE(p.scale, 4.0f);  // 0.4 .. 0.8 × radius
  EXPECT_LT(p.scale, 8.0f);
  EXPECT_EQ(p.lifetime, 50);
  EXPECT_FLOAT_EQ(p.alpha, 0.2f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Figure, MoveStatus, ::testing::Values(
    StatusCase{"NoStatus", kBuffNone, D, true, nullptr},
    StatusCase{"Frozen", kBuffFrozen, D, false, &color_freeze},
    StatusCase{"Weakened", kBuffWeakened, D, true, &color_weaken},
    StatusCase{"WeakenedStandingStill", kBuffWeakened, All, false, &color_weaken}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// Regeneration with the minion's rates: health 100, mana 500, energy 5000 per
// tick; maxima 50000, 1000000, 1000000.
struct RegenCase {
  std::string name;
  friend void PrintTo(const RegenCase& c, std::ostream* os) { *os << c.name; }
  int buff;
  int health, mana, energy;
  int eh, em, ee;
};

class Regeneration : public FightTest, public ::testing::WithParamInterface<RegenCase> {};

TEST_P(Regeneration, AddsTheRatesUpToTheMaxima) {
  const RegenCase& c = GetParam();
  auto f = Plain(500, 300);
  f->buff = c.buff;
  f->health = c.health;
  f->mana = c.mana;
  f->energy = c.energy;
  f->Update();
  EXPECT_EQ(f->health, c.eh);
  EXPECT_EQ(f->mana, c.em);
  EXPECT_EQ(f->energy, c.ee);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Figure, Regeneration, ::testing::Values(
    RegenCase{"Plain", kBuffNone, 1000, 1000, 1000, 1100, 1500, 6000},
    RegenCase{"WeakenedHalfManaEighthEnergy", kBuffWeakened, 1000, 1000, 1000, 1100, 1250, 1625},
    RegenCase{"FrozenRegeneratesFully", kBuffFrozen, 1000, 1000, 1000, 1100, 1500, 6000},
    RegenCase{"CappedAtMaxima", kBuffNone, 49950, 999800, 999000, 50000, 1000000, 1000000},
    RegenCase{"AboveMaximaDropToThem", kBuffNone, 60000, 2000000, 1000001, 50000, 1000000, 1000000},
    RegenCase{"NegativeJustGrows", kBuffNone, -50, -500, -5000, 50, 0, 0}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(FightTest, InitTakesTheSettingsAndCarriesAnObstacle) {
  Plain(100, 100);
  auto f = TFigure::New();
  f->rotation = 33;
  f->buff = kBuffWeakened;
  f->Init(2, boss_settings, 1000, 20);  // outside the play area: not clamped

  EXPECT_EQ(Items(figure_list).back(), f);
  EXPECT_EQ(f->skin, 2);
  EXPECT_EQ(f->radius, 16);
  EXPECT_EQ(f->health, 3000000);
  EXPECT_EQ(f->healthmax, 3000000);
  EXPECT_EQ(f->healthreg, 100);
  EXPECT_EQ(f->mana, 1000000);
  EXPECT_EQ(f->manareg, 500);
  EXPECT_EQ(f->energy, 1000000);
  EXPECT_EQ(f->energyreg, 10000);
  EXPECT_EQ(f->itemcount, (std::array<int, 3>{5, 10, 20}));
  EXPECT_EQ(f->posx, 1000);
  EXPECT_EQ(f->posy, 20);
  EXPECT_EQ(f->rotation, 33);
  EXPECT_EQ(f->buff, kBuffWeakened);

  ASSERT_TRUE(f->obstacle);
  EXPECT_EQ(Items(obstacle_list).back(), f->obstacle);
  EXPECT_EQ(f->obstacle->x, 1000);
  EXPECT_EQ(f->obstacle->y, 20);
  EXPECT_EQ(f->obstacle->r, 16);
  EXPECT_EQ(f->obstacle->img_overlay_frame, 2);
}

TEST_F(FightTest, UpdateAllUpdatesEveryFigureInOrder) {
  auto a = Plain(100, 100);
  auto b = Minion(200, 100);
  a->health = b->health = 0;
  TFigure::UpdateAll();
  EXPECT_EQ(a->health, 100);
  EXPECT_EQ(b->health, 100);
}

}  // namespace
