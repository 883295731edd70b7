// Each assist on and off: off, the rules are those of the game as it always
// was; on, they change in exactly the one way the assist says.

#include "core/assists.h"

#include <ostream>
#include <string>
#include <vector>

#include "combat/projectile.h"
#include "combat/spell.h"
#include "figure_fixture.h"
#include "light/light_source.h"

namespace {

constexpr int kFull = 1000000;

struct GaugeCase {
  std::string name;
  friend void PrintTo(const GaugeCase& c, std::ostream* os) { *os << c.name; }
  bool assist;
  bool on_player;  // the player, or a computer figure
  int slot;
  bool casts;
};

class ItemsWithoutEnergy : public FightTest, public ::testing::WithParamInterface<GaugeCase> {};

// Right after a cast the gauge is empty: only the player's items, and only
// with the assist, are there all the same. They still use up an item and
// still empty the gauge.
TEST_P(ItemsWithoutEnergy, OnlyThePlayersItemsAndOnlyWithTheAssist) {
  const GaugeCase& c = GetParam();
  assists.items_without_energy = c.assist;
  std::shared_ptr<TFigure> f = c.on_player ? std::shared_ptr<TFigure>(Player(300, 300))
                                           : std::shared_ptr<TFigure>(Minion(300, 300));
  f->itemcount = {3, 3, 3};
  f->health = f->healthmax / 2;
  f->energy = 1;
  const TSpell& spell = *spells[c.slot];
  EXPECT_EQ(spell.Avail(*f), c.casts ? 1 : 0);
  spells[c.slot]->Cast(*f);
  if (c.casts) {
    EXPECT_EQ(f->energy, 0);
    EXPECT_EQ(f->itemcount[spell.count], 2);
  } else {
    EXPECT_EQ(f->energy, 1);
    EXPECT_EQ(f->itemcount, (std::array<int, 3>{3, 3, 3}));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Assist, ItemsWithoutEnergy, ::testing::Values(
    GaugeCase{"HealOff", false, true, 5, false},
    GaugeCase{"HealOn", true, true, 5, true},
    GaugeCase{"ManaOn", true, true, 6, true},
    GaugeCase{"CleanseOff", false, true, 7, false},
    GaugeCase{"CleanseOn", true, true, 7, true},
    GaugeCase{"ABoltStillWaitsForTheGauge", true, true, 0, false},
    GaugeCase{"NotForTheComputerFigures", true, false, 5, false}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(FightTest, ItemsWithoutEnergyStillNeedAnItem) {
  assists.items_without_energy = true;
  auto p = Player(300, 300);
  p->itemcount = {0, 0, 0};
  p->energy = 0;
  for (int slot = 5; slot < 8; ++slot) EXPECT_EQ(spells[slot]->Avail(*p), 0) << slot;
}

struct WearCase {
  std::string name;
  friend void PrintTo(const WearCase& c, std::ostream* os) { *os << c.name; }
  int seconds;  // the assist: 0 off
  int status;   // frozen or weakened
  int lasts;    // update ticks the status lasts; -1: until cleansed
};

class StatusWearsOff : public FightTest, public ::testing::WithParamInterface<WearCase> {};

TEST_P(StatusWearsOff, OnThePlayerAfterTheChosenSeconds) {
  const WearCase& c = GetParam();
  assists.status_wears_off_s = c.seconds;
  auto p = Player(300, 300);
  auto m = Minion(600, 300);
  p->SetBuff(c.status);
  m->SetBuff(c.status);
  const int run = c.lasts < 0 ? 30 * 60 : c.lasts;
  for (int t = 0; t < run; ++t) {
    p->Update();
    m->Update();
  }
  EXPECT_EQ(p->buff, c.status) << "it has not lasted its time yet";
  p->Update();
  m->Update();
  EXPECT_EQ(p->buff, c.lasts < 0 ? c.status : kBuffNone);
  EXPECT_EQ(m->buff, c.status) << "the computer figures keep theirs";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Assist, StatusWearsOff, ::testing::Values(
    WearCase{"FrozenUntilCleansed", 0, kBuffFrozen, -1},
    WearCase{"WeakenedUntilCleansed", 0, kBuffWeakened, -1},
    WearCase{"FrozenFor10s", 10, kBuffFrozen, 600},
    WearCase{"FrozenFor5s", 5, kBuffFrozen, 300},
    WearCase{"WeakenedFor5s", 5, kBuffWeakened, 300}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// A player frozen for 5 s walks again in the tick the freeze ends; a new
// freeze on a frozen player starts the 5 s anew.
TEST_F(FightTest, AFreshFreezeStartsTheTimeAnew) {
  assists.status_wears_off_s = 5;
  auto p = Player(300, 300);
  key_d = 1;
  p->SetBuff(kBuffFrozen);
  for (int t = 0; t < 200; ++t) p->Update();
  spell_freeze->action->Hit(*p);
  for (int t = 0; t < 300; ++t) p->Update();
  EXPECT_EQ(p->buff, kBuffFrozen);
  EXPECT_FLOAT_EQ(p->posx, 300);
  p->Update();
  EXPECT_EQ(p->buff, kBuffNone);
  EXPECT_GT(p->posx, 300);
}

// A map 1024 × 768 whose only raised part is a block x 400..419, y 280..319.
std::shared_ptr<Image> MapWithAPillar() {
  std::vector<std::uint8_t> rgba(1024 * 768 * 4, 0);
  for (int y = 280; y < 320; ++y)
    for (int x = 400; x < 420; ++x) rgba[(static_cast<std::size_t>(y) * 1024 + x) * 4 + 3] = 255;
  return Image::FromPixels(1024, 768, std::move(rgba));
}

class PillarsStopBolts : public FightTest {
protected:
  void SetUp() override {
    FightTest::SetUp();
    SetLightMap(MapWithAPillar());
  }
  // The player's bolt at (300, 300) flying right, towards a minion behind
  // the pillar; the ticks until it is gone.
  int FlyAtTheMinion(std::shared_ptr<TFigureAI>& minion) {
    Player(300, 300);
    minion = Minion(500, 300);
    auto p = TProjectile::New();
    p->Init(*spell_attack->action, player, 300, 300, 0, 12, 10, color_attack);
    for (int t = 1; t < 100; ++t) {
      TProjectile::UpdateAll();
      if (!projectile_list.Contains(p.get())) {
        end_x = p->posx;
        return t;
      }
    }
    return -1;
  }
  float end_x = 0;
};

TEST_F(PillarsStopBolts, OffTheBoltFliesThroughToTheFigure) {
  std::shared_ptr<TFigureAI> minion;
  FlyAtTheMinion(minion);
  EXPECT_LT(minion->health, minion->healthmax);
  EXPECT_GT(end_x, 480);
}

TEST_F(PillarsStopBolts, OnTheBoltEndsAtThePillarHittingNobody) {
  assists.pillars_stop_bolts = true;
  std::shared_ptr<TFigureAI> minion;
  ASSERT_GT(FlyAtTheMinion(minion), 0);
  EXPECT_EQ(minion->health, minion->healthmax);
  EXPECT_GE(end_x, 400);
  EXPECT_LT(end_x, 401);
  EXPECT_FALSE(particle_list.Empty()) << "it bursts where it ends";
  EXPECT_EQ(game_stats.hits, 0);
}

TEST(RaisedAt, ReadsTheLightMapsOpaquePixelsAndNothingOffIt) {
  ResetWorld();
  EXPECT_FALSE(RaisedAt(410, 300)) << "no map, nothing raised";
  SetLightMap(MapWithAPillar());
  EXPECT_TRUE(RaisedAt(400, 280));
  EXPECT_TRUE(RaisedAt(419.9f, 319.9f));
  EXPECT_FALSE(RaisedAt(420, 300));
  EXPECT_FALSE(RaisedAt(399.9f, 300));
  EXPECT_FALSE(RaisedAt(-1, 300));
  EXPECT_FALSE(RaisedAt(2000, 300));
  ResetWorld();
}

}  // namespace
