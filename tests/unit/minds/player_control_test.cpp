/*
 * Puts a player at (500, 300), sets the global input state (pointer, keys, clicks, spell hotkeys)
 * and runs player->Update() to check what one tick does with it. Within a tick energy and mana
 * regenerate and the player turns to the pointer before spells are cast, and the expected numbers
 * depend on that order. Results are read from the player's own fields and from projectile_list.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "combat/projectile.h"
#include "combat/spell.h"
#include "combat/spells.h"
#include "core/reset.h"
#include "figure_fixture.h"
#include "object_list_inspection.h"

namespace {

class PlayerTest : public FightTest {
protected:
  void SetUp() override {
    FightTest::SetUp();
    Player(500, 300);
  }
  // The pointer relative to the player's centre.
  static void Point(int dx, int dy) {
    mouse_x = 500 + dx;
    mouse_y = 300 + dy;
  }
};

TEST_F(PlayerTest, FacesThePointerEvenWhenFrozen) {
  struct Case {
    int dx, dy;
    float rotation;
  };
  player->buff = kBuffFrozen;
  // The rotation is the angle of the offset in degrees with y pointing down, and it is not wrapped
  // to 0..360: (0, -5) gives -90, not 270. A pointer exactly on the player gives 0.
  for (const Case& c : {Case{10, 10, 45}, Case{0, -5, -90}, Case{-10, 0, 180}, Case{0, 0, 0}}) {
    Point(c.dx, c.dy);
    player->Update();
    EXPECT_FLOAT_EQ(player->rotation, c.rotation) << c.dx << ", " << c.dy;
  }
}

struct SteerCase {
  std::string name;
  friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
  // 0 steers by screen directions, 1 relative to the facing. In both, a step is 1 long forwards,
  // 0.7 backwards and 0.925 sideways; opposite keys cancel to 0 instead of leaving the difference
  // of 0.3.
  int mode;
  int px, py;  // pointer offset
  int w, a, s, d;
  float dx, dy;
};

class PlayerSteering : public PlayerTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(PlayerSteering, KeysMoveInTheChosenMode) {
  const SteerCase& c = GetParam();
  control_mode = c.mode;
  Point(c.px, c.py);
  key_w = c.w;
  key_a = c.a;
  key_s = c.s;
  key_d = c.d;
  player->Update();
  EXPECT_NEAR(player->posx - 500, c.dx, 1e-4);
  EXPECT_NEAR(player->posy - 300, c.dy, 1e-4);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Player, PlayerSteering, ::testing::Values(
    // Absolute, pointer straight up: W up, S down, A left, D right.
    SteerCase{"AbsW", 0, 0, -100, 1, 0, 0, 0, 0, -1},
    SteerCase{"AbsS", 0, 0, -100, 0, 0, 1, 0, 0, 0.7f},
    SteerCase{"AbsA", 0, 0, -100, 0, 1, 0, 0, -0.925f, 0},
    SteerCase{"AbsD", 0, 0, -100, 0, 0, 0, 1, 0.925f, 0},
    SteerCase{"AbsWS", 0, 0, -100, 1, 0, 1, 0, 0, 0},
    // Relative, pointer to the right: W towards it, S away, A and D aside.
    SteerCase{"RelW", 1, 100, 0, 1, 0, 0, 0, 1, 0},
    SteerCase{"RelS", 1, 100, 0, 0, 0, 1, 0, -0.7f, 0},
    SteerCase{"RelA", 1, 100, 0, 0, 1, 0, 0, 0, -0.925f},
    SteerCase{"RelD", 1, 100, 0, 0, 0, 0, 1, 0, 0.925f},
    SteerCase{"RelWS", 1, 100, 0, 1, 0, 1, 0, 0, 0}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(PlayerTest, ClickCastsTheSelectedSlotAlongTheNewFacing) {
  Point(0, 50);        // straight down
  selected_spell = 2;  // freeze sits in slot 2
  mouse_hit = 1;
  player->Update();
  const auto projectiles = Items(projectile_list);
  ASSERT_EQ(projectiles.size(), 1u);
  EXPECT_EQ(projectiles[0]->color, &color_freeze);
  EXPECT_NEAR(projectiles[0]->vx, 0, 1e-5);
  EXPECT_NEAR(projectiles[0]->vy, 20, 1e-5);
  // Exactly 700000, because regeneration runs before the cast and full mana gains nothing; run
  // afterwards, its 500 per tick would give 700500.
  EXPECT_EQ(player->mana, 1000000 - 300000);
  EXPECT_EQ(player->energy, 0);
}

TEST_F(PlayerTest, HotkeyCastsItsOwnSlot) {
  spell_key_hits[4] = 1;  // "5": the bomb
  player->Update();
  const auto projectiles = Items(projectile_list);
  ASSERT_EQ(projectiles.size(), 1u);
  EXPECT_EQ(projectiles[0]->color, &color_bomb);
}

TEST_F(PlayerTest, ClickGoesFirstThenHotkeysInOrderAndOnlyOneCastSucceeds) {
  selected_spell = 0;
  mouse_hit = 1;
  spell_key_hits[1] = 1;  // heavy
  spell_key_hits[5] = 1;  // heal
  player->Update();
  ASSERT_EQ(projectile_list.Size(), 1u);
  EXPECT_EQ(Items(projectile_list)[0]->color, &color_attack);
  // The heal would have used up one of these items. The attack had already taken all the energy,
  // so the later hotkeys found none left.
  EXPECT_EQ(player->itemcount[0], 5);

  // The second round has no click. It expects the heavy attack, so the reset must also clear
  // mouse_hit, or the click would cast first again.
  ResetWorld();
  BuildSpells();
  Player(500, 300);
  spell_key_hits[1] = 1;
  spell_key_hits[7] = 1;
  player->Update();
  ASSERT_EQ(projectile_list.Size(), 1u);
  EXPECT_EQ(Items(projectile_list)[0]->color, &color_heavy);
  EXPECT_EQ(player->itemcount[2], 5);
}

// A frame's input holds for all its ticks: a held press casts again as soon
// as the energy has come back, 10000 per tick towards the cleanse's 50000.
TEST_F(PlayerTest, OnePressCastsAgainLaterInTheSameFrame) {
  // Never cleared in the loop. The cast on tick 1 leaves energy 0; ticks 2 to 6 add 5 * 10000 =
  // 50000, enough on tick 6 itself, and the same again by tick 11.
  spell_key_hits[7] = 1;
  std::vector<int> cast_ticks;
  for (int tick = 1; tick <= 12; ++tick) {
    const int before = player->itemcount[2];
    player->Update();
    if (player->itemcount[2] < before) cast_ticks.push_back(tick);
  }
  EXPECT_EQ(cast_ticks, (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(player->itemcount[2], 2);
}

TEST_F(PlayerTest, FrozenPlayerCannotMoveButCanCleanseItself) {
  player->buff = kBuffFrozen;
  key_d = 1;
  spell_key_hits[7] = 1;
  // The key is held and the buff is gone by the end of the tick, yet the player has not moved:
  // movement is decided while it is still frozen, before the cleanse.
  player->Update();
  EXPECT_EQ(player->buff, kBuffNone);
  EXPECT_EQ(player->posx, 500);
  EXPECT_EQ(player->posy, 300);
}

TEST_F(PlayerTest, UnavailableSpellIsIgnored) {
  player->mana = 0;
  mouse_hit = 1;  // attack needs 100000 mana
  player->Update();
  EXPECT_TRUE(projectile_list.Empty());
  EXPECT_EQ(player->energy, 1000000);
  EXPECT_EQ(player->mana, 500);
}

}  // namespace
