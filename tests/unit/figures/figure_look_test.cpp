// What a figure shows of the hits it takes: when, from which side, and the
// loss its health bar keeps showing for a moment.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/world.h"
#include "figure_fixture.h"

namespace {

TEST(FigureLook, TheBarHoldsTheLossThenShrinksOntoTheHealth) {
  TFigureLook look;
  look.Hurt(50000, 1000);  // 50000 before the hit; the figure now has 20000
  const struct {
    int now;
    int top;
  } cases[] = {
      {999, 20000},                  // before the hit (a clock that went back): nothing shows
      {1000, 50000},                 // the whole loss, held
      {1299, 50000}, {1450, 35000},  // half-way through the shrinking
      {1599, 20100}, {1600, 20000},  // gone
      {9000, 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(look.LostTop(20000, c.now), c.top);
  }
  // Healed above the old level, nothing is shown as lost.
  EXPECT_EQ(look.LostTop(60000, 1000), 60000);
}

TEST(FigureLook, ASecondHitWhileTheLossStillShowsKeepsItsTop) {
  TFigureLook look;
  look.Hurt(50000, 1000);                       // down to 20000
  look.Hurt(20000, 1450);                       // half-way through the shrinking, the top at 35000
  EXPECT_EQ(look.LostTop(10000, 1450), 35000);  // the new loss reaches up to it
  EXPECT_EQ(look.LostTop(10000, 1749), 35000);  // held anew
  EXPECT_EQ(look.LostTop(10000, 2050), 10000);
}

TEST(FigureLook, AFlashFadesWithinAFewFrames) {
  TFigureLook look;
  EXPECT_EQ(look.Flash(0), 0) << "never hurt";
  look.Hurt(100, 1000);
  EXPECT_EQ(look.Flash(1000), 1);
  EXPECT_GT(look.Flash(1075), 0.4f);
  EXPECT_LT(look.Flash(1075), 0.6f);
  EXPECT_EQ(look.Flash(1150), 0);
  EXPECT_EQ(look.Flash(999), 0);
}

class StrikeLook : public FightTest {};

// A bolt that strikes notes where it came from (the way back along its
// flight) on the figure it hits, and the damage spells let the figure show
// the hurt; a freeze or weaken hurts nobody.
TEST_F(StrikeLook, AStrikeTellsTheStruckFigureWhenAndFromWhere) {
  struct Case {
    const char* name;
    int spell;
    float angle;  // the caster's facing
    bool hurts;
  };
  const Case cases[] = {{"light attack from the left", kSlotAttack, 0, true},
                        {"heavy attack from below", kSlotHeavy, 270, true},
                        {"freeze from the right", kSlotFreeze, 180, false},
                        {"weaken from above", kSlotWeaken, 90, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearObjectLists();
    game_time = 5000;
    auto target = Minion(300, 300);
    auto caster = Plain(300 - 100 * static_cast<float>(std::cos(c.angle * 3.14159265 / 180)),
                        300 - 100 * static_cast<float>(std::sin(c.angle * 3.14159265 / 180)));
    caster->rotation = c.angle;
    const int before = target->health;
    spells[c.spell]->action->Use(*caster);
    for (int t = 0; t < 100 && !projectile_list.Empty(); ++t) TProjectile::UpdateAll();
    ASSERT_TRUE(projectile_list.Empty());
    // From the target, the caster lies against the bolt's flight.
    const Vec2f from = target->look.struck_from;
    EXPECT_NEAR(from.x, -std::cos(c.angle * 3.14159265 / 180), 1e-3);
    EXPECT_NEAR(from.y, -std::sin(c.angle * 3.14159265 / 180), 1e-3);
    if (c.hurts) {
      EXPECT_EQ(target->look.hurt_at, 5000);
      EXPECT_EQ(target->look.hurt_from, from);
      EXPECT_EQ(target->look.LostTop(target->health, 5000), before);
    } else {
      EXPECT_EQ(target->look.hurt_at, TFigureLook::kNever);
      EXPECT_EQ(target->health, before);
    }
  }
}

TEST_F(StrikeLook, ABombHurtsFromItsCentreAndNeverThePlayer) {
  game_time = 7000;
  Player(200, 300);
  auto struck = Minion(300, 300);
  auto beside = Minion(300, 360);  // 60 px below the struck figure
  auto far = Minion(300, 420);     // out of reach
  player->rotation = 0;
  spell_bomb->action->Use(*player);
  for (int t = 0; t < 100 && !projectile_list.Empty(); ++t) TProjectile::UpdateAll();
  EXPECT_EQ(struck->look.hurt_at, 7000);
  EXPECT_EQ(struck->look.hurt_from, (Vec2f{-1, 0})) << "the bolt came from the left";
  EXPECT_EQ(beside->look.hurt_at, 7000);
  EXPECT_EQ(beside->look.hurt_from, (Vec2f{0, -1})) << "the burst came from above";
  EXPECT_EQ(far->look.hurt_at, TFigureLook::kNever);
  EXPECT_EQ(player->look.hurt_at, TFigureLook::kNever);
}

}  // namespace
