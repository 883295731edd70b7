#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "combat/drop.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "figure_fixture.h"
#include "minds/spawnpoint.h"
#include "object_list_inspection.h"
#include "platform/graphics.h"
#include "platform/recording_graphics.h"
#include "scoped_graphics.h"

namespace {

class AiTest : public FightTest {
protected:
  void SetUp() override {
    FightTest::SetUp();
    difficulty_value = 100;  // "schwer"
  }
  // A projectile flying nowhere that predicts `victim`, with the path's
  // nearest point at `point`.
  static std::shared_ptr<TProjectile> Threat(const std::shared_ptr<TFigure>& victim, Vec2f point,
                                             std::shared_ptr<TFigure> caster = nullptr) {
    auto p = TProjectile::New();
    p->Init(*spell_attack->action, std::move(caster), 900, 100, 0, 0, 0, color_attack);
    p->prefigure = victim;
    p->prepoint = point;
    return p;
  }
  static std::array<float, 9> Weights(const TFigureAI& f) {
    std::array<float, 9> w{};
    for (int i = 0; i < 9; ++i) w[i] = f.prob_limits[i] - (i > 0 ? f.prob_limits[i - 1] : 0);
    return w;
  }
};

TEST(Falloff, GaussAndLinear) {
  EXPECT_FLOAT_EQ(GaussFalloff(0, 50), 1);
  EXPECT_FLOAT_EQ(GaussFalloff(50, 50), std::exp(-1.0f));
  EXPECT_FLOAT_EQ(GaussFalloff(-50, 50), std::exp(-1.0f));
  EXPECT_FLOAT_EQ(LinearFalloff(0, 100), 1);
  EXPECT_FLOAT_EQ(LinearFalloff(25, 100), 0.75f);
  EXPECT_FLOAT_EQ(LinearFalloff(100, 100), 0);
  EXPECT_FLOAT_EQ(LinearFalloff(250, 100), 0);
}

// A minion facing the player along +x from (300, 300), where no steering
// term moves it, so the weights are those of the distance given.
struct WeightCase {
  std::string name;
  friend void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }
  float dist;
  int target_buff;
  int health, mana, buff;       // the minion's own, before its regeneration
  bool blocked;                 // a figure stands in the line of fire
  std::array<float, 8> spells;  // weights of scenarios 0..7; 8 is the difficulty
};

class ScenarioWeights : public AiTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(ScenarioWeights, FollowDistanceStatusAndNeeds) {
  const WeightCase& c = GetParam();
  Player(300 + c.dist, 300)->buff = c.target_buff;
  auto m = Minion(300, 300);
  if (c.blocked) Plain(300 + c.dist / 2, 305);
  m->target = player;
  m->health = c.health;
  m->mana = c.mana;
  m->buff = c.buff;
  difficulty_value = std::numeric_limits<int>::max() / 2;  // keep it from casting
  m->Update();

  EXPECT_EQ(m->prob_idx, 9);
  const auto w = Weights(*m);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(w[i], c.spells[i], 1e-5) << "scenario " << i;
  EXPECT_FLOAT_EQ(w[8], static_cast<float>(difficulty_value));
}

constexpr int kHp = 50000, kMp = 1000000;
const float kG9 = std::exp(-1.0f / 9), kG4 = std::exp(-0.25f);
// clang-format off
INSTANTIATE_TEST_SUITE_P(Ai, ScenarioWeights, ::testing::Values(
    WeightCase{"At150", 150, kBuffNone, kHp, kMp, kBuffNone, false, {1, 0, 0, kG9, kG4, 0, 0, 0}},
    // Against a frozen target the heavy attack reaches 400 px; no second status.
    WeightCase{"FrozenTargetAt150", 150, kBuffFrozen, kHp, kMp, kBuffNone, false, {1, 31.25f, 0, 0, 0, 0, 0, 0}},
    WeightCase{"FrozenTargetAt180", 180, kBuffFrozen, kHp, kMp, kBuffNone, false, {std::exp(-0.36f), 27.5f, 0, 0, 0, 0, 0, 0}},
    WeightCase{"WeakenedTarget", 150, kBuffWeakened, kHp, kMp, kBuffNone, false, {1, 0, 0, 0, 0, 0, 0, 0}},
    // Weakened itself: health 10100 and mana 250 after regeneration; no
    // mana for any missile.
    WeightCase{"OwnNeeds", 150, kBuffNone, 10000, 0, kBuffWeakened, false, {0, 0, 0, 0, 0, 1 - 10100.0f / 25000, 1 - 250.0f / 300000, 1}},
    WeightCase{"LineOfFireBlocked", 150, kBuffNone, kHp, kMp, kBuffNone, true, {0, 0, 0, 0, 0, 0, 0, 0}}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// On "schwer" the stand-off at 150 px leads to a cast in about 2.6 % of ticks.
TEST_F(AiTest, CastsInAbout2Point6PercentOfTicksOnHard) {
  Player(450, 300);
  auto m = Minion(300, 300);
  m->target = player;
  m->Update();
  const double chance = (1 + kG9 + kG4) / (1 + kG9 + kG4 + 100);
  EXPECT_NEAR(m->prob_limits[7] / m->prob_max, chance, 1e-6);
  EXPECT_NEAR(chance, 0.026, 0.0005);

  int casts = 0;
  const int draws = 200000;
  for (int i = 0; i < draws; ++i) casts += m->ChooseScenario() != 8;
  EXPECT_NEAR(static_cast<double>(casts) / draws, chance, 0.002);
}

TEST_F(AiTest, ChooseScenarioNeverPicksAWeightOfZero) {
  auto m = Minion(300, 300);
  m->ResetScenarios();
  for (float w : {0.f, 2.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f}) m->AddScenario(w);
  EXPECT_FLOAT_EQ(m->prob_max, 3);
  std::array<int, 9> picks{};
  for (int i = 0; i < 30000; ++i) ++picks[m->ChooseScenario()];
  EXPECT_EQ(picks[1] + picks[8], 30000);
  EXPECT_NEAR(picks[1] / 30000.0, 2.0 / 3, 0.02);
}

// With nothing weighed, r is 0 and lies on the first limit.
TEST_F(AiTest, ChooseScenarioWithoutWeightsGivesTheFirst) {
  auto m = Minion(300, 300);
  m->ResetScenarios();
  for (int i = 0; i < 9; ++i) m->AddScenario(0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(m->ChooseScenario(), 0);
}

struct DeathCase {
  std::string name;
  friend void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }
  int health;
  bool dies;
};

class DeathAfterRegeneration : public AiTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathAfterRegeneration, JudgesHealthAfterThisTicksRegeneration) {
  const DeathCase& c = GetParam();
  auto m = Minion(300, 300);
  m->health = c.health;
  m->Update();
  EXPECT_EQ(figure_list.Contains(m.get()), !c.dies);
  EXPECT_EQ(drop_list.Size(), c.dies ? 1u : 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ai, DeathAfterRegeneration, ::testing::Values(
    DeathCase{"Minus50Survives", -50, false},
    DeathCase{"Minus100Dies", -100, true},
    DeathCase{"Minus101Dies", -101, true}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(AiTest, DeathLeavesADropTheListsAndTellsTheSpawnPoint) {
  Player(600, 300);
  auto point = TFigSpawnpoint::New();
  point->Init(1, minion_settings, 300, 300, 80, 3);
  auto a = Minion(310.7f, 290.2f);
  auto b = Minion(260, 330);
  for (auto& m : {a, b}) m->spawnpoint = point;
  point->spawns = {a, b, nullptr};
  point->count = 2;
  point->nexttime = 5000;
  a->target = player;
  a->rotation = 123;

  game_time = 1000;
  a->health = -1000;
  SeedRnd(77);
  const int count = Rand(1, 5);  // drawn first
  const int typ = Rand(0, 2);
  SeedRnd(77);
  a->Update();

  EXPECT_EQ(point->count, 1);
  EXPECT_EQ(point->nexttime, 5000);
  EXPECT_EQ(point->spawns[0], a);  // the slot keeps the dead figure
  EXPECT_FALSE(figure_list.Contains(a.get()));
  EXPECT_FALSE(obstacle_list.Contains(a->obstacle.get()));
  ASSERT_EQ(drop_list.Size(), 1u);
  const TDrop& drop = *Items(drop_list)[0];
  EXPECT_EQ(drop.posx, 310);
  EXPECT_EQ(drop.posy, 290);
  EXPECT_EQ(drop.count, count);
  EXPECT_EQ(drop.typ, typ);
  // The rest of the tick still ran: it turned to its target.
  EXPECT_NEAR(a->rotation, std::atan2(9.8f, 289.3f) * 180 / 3.14159265f, 1e-3);

  // The last of the group restarts the refill delay.
  game_time = 2000;
  b->health = -1000;
  b->Update();
  EXPECT_EQ(point->count, 0);
  EXPECT_EQ(point->nexttime, 32000);
}

TEST_F(AiTest, BossDiesWithADropToo) {
  auto b = Boss(834.5f, 160);
  b->health = -200;
  b->Update();
  EXPECT_FALSE(figure_list.Contains(b.get()));
  ASSERT_EQ(drop_list.Size(), 1u);
  const TDrop& drop = *Items(drop_list)[0];
  EXPECT_EQ(drop.posx, 834);
  EXPECT_GE(drop.count, 1);
  EXPECT_LE(drop.count, 5);
  EXPECT_GE(drop.typ, 0);
  EXPECT_LE(drop.typ, 2);
}

// A group whose slots read [A, B, D]: C was overwritten by D.
class GroupAlert : public AiTest {
protected:
  void SetUp() override {
    AiTest::SetUp();
    Player(100, 500);
    point = TFigSpawnpoint::New();
    point->Init(1, minion_settings, 500, 200, 80, 3);
    a = Minion(440, 200);
    b = Minion(500, 200);
    c = Minion(560, 200);
    d = Minion(500, 260);
    for (auto& m : {a, b, c, d}) m->spawnpoint = point;
    point->spawns = {a, b, d};
  }
  std::shared_ptr<TFigSpawnpoint> point;
  std::shared_ptr<TFigureAI> a, b, c, d;
};

TEST_F(GroupAlert, AShotAtOneEngagesTheFiguresInTheSlots) {
  Threat(a, {440, 195}, player);
  a->Update();
  EXPECT_EQ(a->target, player);
  EXPECT_EQ(b->target, player);
  EXPECT_EQ(d->target, player);
  EXPECT_EQ(c->target, nullptr);
}

TEST_F(GroupAlert, AnOverwrittenFigureIsNotEngagedByAShotAtItself) {
  Threat(c, {560, 195}, player);
  c->Update();
  EXPECT_EQ(c->target, nullptr);
  EXPECT_EQ(a->target, player);
  EXPECT_EQ(b->target, player);
  EXPECT_EQ(d->target, player);
}

TEST_F(AiTest, OnlyThePlayersShotsAlarmTheBoss) {
  Player(100, 500);
  auto minion = Minion(300, 500);
  auto b = Boss(800, 160);
  auto from_minion = Threat(b, {800, 150}, minion);
  b->Update();
  EXPECT_EQ(b->target, nullptr);
  projectile_list.Remove(from_minion.get());
  Threat(b, {800, 150}, player);
  b->Update();
  EXPECT_EQ(b->target, player);
}

// Idle, facing right: only the first projectile that predicts it counts, and
// it steps aside from that one's path without turning.
TEST_F(AiTest, IdleFigureSidestepsTheFirstPredictedPath) {
  auto m = Minion(500, 300);
  m->rotation = 0;
  Threat(m, {500, 295});  // path just above
  Threat(m, {500, 305});  // path just below, ignored
  m->Update();
  EXPECT_FLOAT_EQ(m->posx, 500);
  EXPECT_NEAR(m->posy, 300.925f, 1e-4);  // a right strafe: down
  EXPECT_EQ(m->rotation, 0);
  EXPECT_EQ(m->target, nullptr);
}

// An engaged minion at (fx, fy) against the player at (px, py), maybe with a
// figure in its line of fire or a predicted path; its one step.
struct SteerCase {
  std::string name;
  friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
  float fx, fy, px, py;
  float dx, dy;
  bool blocker = false;
  float bx = 0, by = 0;
  bool threat = false;
  float hx = 0, hy = 0;
};

class Steering : public AiTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, KeepsRangeAvoidsBlockersDriftsToTheMiddleAndDodges) {
  const SteerCase& c = GetParam();
  Player(c.px, c.py);
  auto m = Minion(c.fx, c.fy);
  m->target = player;
  if (c.blocker) Plain(c.bx, c.by);
  if (c.threat) Threat(m, {c.hx, c.hy});
  difficulty_value = std::numeric_limits<int>::max() / 2;
  m->Update();
  EXPECT_NEAR(m->posx - c.fx, c.dx, 1e-4);
  EXPECT_NEAR(m->posy - c.fy, c.dy, 1e-4);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ai, Steering, ::testing::Values(
    // In the middle of the map, where the centre does not pull.
    SteerCase{"FarApproaches", 512, 384, 762, 384, 1, 0},
    SteerCase{"JustBeyond200Approaches", 512, 384, 712.5f, 384, 1, 0},
    SteerCase{"At200Stays", 512, 384, 712, 384, 0, 0},
    SteerCase{"At140Stays", 512, 384, 652, 384, 0, 0},
    SteerCase{"JustInside140Retreats", 512, 384, 651.5f, 384, -0.7f, 0},
    SteerCase{"NearRetreats", 512, 384, 612, 384, -0.7f, 0},
    // Far from the middle the centre pulls, whatever the range.
    SteerCase{"CentrePullAhead", 100, 384, 270, 384, 1, 0},
    SteerCase{"CentrePullSideways", 100, 384, 100, 554, 0.925f, 0},
    // A figure just below the line of fire: strafe up, away from it.
    SteerCase{"AroundABlocker", 400, 384, 570, 384, 0, -0.925f, true, 485, 386},
    // The threat outweighs the wish to close in.
    SteerCase{"ThreatDominates", 512, 384, 762, 384, -0.7f, 0, false, 0, 0, true, 517, 384}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(AiTest, StandingOnTheTargetFacesRightAndStays) {
  Player(512, 384);
  auto m = Minion(512, 384);
  m->target = player;
  m->rotation = 123;
  m->Update();
  EXPECT_EQ(m->rotation, 0);
  EXPECT_EQ(m->posx, 512);
  EXPECT_EQ(m->posy, 384);
}

// With doing nothing weighing 0 an engaged figure must cast; an idle one never does.
TEST_F(AiTest, OnlyAnEngagedFigureCastsAndAimsAtItsTarget) {
  difficulty_value = 0;
  Player(450, 300);
  auto idle = Minion(300, 200);
  idle->rotation = 77;
  idle->Update();
  EXPECT_TRUE(projectile_list.Empty());
  EXPECT_EQ(idle->energy, idle->energymax);
  EXPECT_EQ(idle->rotation, 77);

  auto engaged = Minion(300, 300);
  engaged->target = player;
  engaged->Update();
  EXPECT_EQ(engaged->energy, 0);
  ASSERT_EQ(projectile_list.Size(), 1u);
  const auto shot = Items(projectile_list)[0];
  EXPECT_EQ(shot->figure, engaged);
  EXPECT_GT(shot->vx, 0);
  EXPECT_NEAR(shot->vy, 0, 1e-5);
}

TEST_F(AiTest, HealthBarsAreDrawnUnrotatedAfterAllFigures) {
  RecordingGraphics rec;
  const ScopedGraphics layer(rec);
  Player(100, 500)->rotation = 45;
  auto m = Minion(300, 200);
  auto b = Boss(600, 150);
  m->rotation = 30;
  b->health = b->healthmax / 2;
  TFigure::DrawAll();

  std::vector<RecordingGraphics::Call> bars;
  for (const auto& call : rec.Calls()) {
    if (call.kind == RecordingGraphics::Kind::Rect) bars.push_back(call);
  }
  ASSERT_EQ(bars.size(), 2u);  // the player has none
  EXPECT_FLOAT_EQ(bars[0].x, 290);
  EXPECT_FLOAT_EQ(bars[0].y, 180);
  EXPECT_FLOAT_EQ(bars[0].w, 20);
  EXPECT_FLOAT_EQ(bars[0].h, 4);
  EXPECT_FLOAT_EQ(bars[1].x, 584);
  EXPECT_FLOAT_EQ(bars[1].y, 124);
  EXPECT_FLOAT_EQ(bars[1].w, 16);
  for (const auto& bar : bars) {
    EXPECT_EQ(bar.rotation, 0);
    EXPECT_EQ(bar.r, 0);
    EXPECT_EQ(bar.g, 255);
    EXPECT_EQ(bar.b, 0);
  }
}

}  // namespace
