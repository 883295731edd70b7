/*
 * Puts drops near a player, runs one TDrop::UpdateAll and checks whether each was added to the
 * player's itemcount or stayed in drop_list. The glow is read from particle_list after the same
 * pass, since a drop emits its particle even on the update that picks it up.
 */
#include <ostream>
#include <string>

#include "combat/drop.h"
#include "figure_fixture.h"
#include "object_list_inspection.h"

namespace {

// A drop at (200, 300) and the player (radius 8) at the given offset.
struct PickupCase {
  std::string name;
  friend void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.name; }
  // The reach of 8 + 8 = 16 pixels is inclusive: (-9.6, 12.8) has length 16 and picks up, 16.01
  // does not.
  float dx, dy;
  // typ indexes both itemcount and drop_colors; typ 2 with count 1 turns {5, 5, 5} into {5, 5, 6}.
  int typ, count;
  bool picked;
  std::array<int, 3> items_after;  // the player starts with 5 of each
};

class DropPickup : public FightTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(DropPickup, WithinEightPixelsOfThePlayersBodyAndGlowingToTheEnd) {
  const PickupCase& c = GetParam();
  Player(200 + c.dx, 300 + c.dy);
  auto drop = TDrop::New();
  drop->Init(200, 300, c.typ, c.count);
  EXPECT_EQ(drop->color, drop_colors[c.typ]);

  TDrop::UpdateAll();
  EXPECT_EQ(drop_list.Contains(drop.get()), !c.picked);
  EXPECT_EQ(player->itemcount, c.items_after);

  const auto glow = Items(particle_list);
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_EQ(glow[0]->posx, 200);
  EXPECT_EQ(glow[0]->posy, 300);
  EXPECT_EQ(glow[0]->vx, 0);
  EXPECT_EQ(glow[0]->color, drop_colors[c.typ]);
  EXPECT_GE(glow[0]->scale, 2.4f);
  EXPECT_LT(glow[0]->scale, 4.0f);
  EXPECT_EQ(glow[0]->lifetime, 50);
  EXPECT_FLOAT_EQ(glow[0]->alpha, 0.2f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Drop, DropPickup, ::testing::Values(
    PickupCase{"ExactlyAtReach", 16, 0, 0, 3, true, {8, 5, 5}},
    PickupCase{"JustBeyondReach", 16.01f, 0, 0, 3, false, {5, 5, 5}},
    PickupCase{"DiagonalAtReach", -9.6f, 12.8f, 2, 1, true, {5, 5, 6}},
    PickupCase{"FiveManaOnFive", 0, 0, 1, 5, true, {5, 10, 5}}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(FightTest, DropUpdateAllGoesOnPastAPickedUpDrop) {
  Player(200, 300);
  TDrop::New()->Init(200, 300, 0, 1);
  TDrop::New()->Init(205, 300, 0, 2);
  auto far = TDrop::New();
  far->Init(400, 300, 0, 4);
  Minion(400, 300);  // standing on it changes nothing

  TDrop::UpdateAll();
  // 5 + 1 + 2: removing the first drop during the pass must not skip the second.
  EXPECT_EQ(player->itemcount[0], 8);
  EXPECT_EQ(Items(drop_list), (std::vector<std::shared_ptr<TDrop>>{far}));
  EXPECT_EQ(particle_list.Size(), 3u);
}

}  // namespace
