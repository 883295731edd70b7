#include <cmath>
#include <ostream>
#include <string>

#include "core/mathx.h"
#include "figure_fixture.h"
#include "minds/spawnpoint.h"
#include "object_list_inspection.h"

namespace {

class SpawnTest : public FightTest {
protected:
  static std::shared_ptr<TFigSpawnpoint> Point(int x, int y, int radius, int maxcount) {
    auto p = TFigSpawnpoint::New();
    p->Init(1, minion_settings, x, y, radius, maxcount);
    return p;
  }
  // Kills a figure through its own update, at the current game_time.
  static void Kill(const std::shared_ptr<TFigureAI>& f) {
    f->health = -1000;
    f->Update();
  }
};

TEST_F(SpawnTest, ImmediateFillIgnoresTheTimer) {
  auto point = Point(300, 300, 80, 3);
  point->nexttime = 99999;
  game_time = 5000;
  TFigSpawnpoint::SpawnAll(1);

  EXPECT_EQ(point->count, 3);
  EXPECT_EQ(point->nexttime, 35000);
  const auto figures = Items(figure_list);
  ASSERT_EQ(figures.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& f = point->spawns[i];
    ASSERT_TRUE(f);
    EXPECT_EQ(figures[i], f);
    EXPECT_EQ(f->spawnpoint.lock(), point);
    EXPECT_EQ(f->skin, 1);
    EXPECT_EQ(f->healthmax, 50000);
    EXPECT_EQ(f->rotation, std::floor(f->rotation));
    EXPECT_GE(f->rotation, 0);
    EXPECT_LE(f->rotation, 359);
    EXPECT_LE(std::hypot(f->posx - 300, f->posy - 300), 81);
    // Each was placed clear of the ones before it.
    for (int j = 0; j < i; ++j) {
      const auto& g = point->spawns[j];
      EXPECT_GE(Trunc(std::hypot(Trunc(f->posx - g->posx), Trunc(f->posy - g->posy))), 20);
    }
  }
}

TEST_F(SpawnTest, DrawsAngleThenDistanceThenFacing) {
  auto point = Point(300, 300, 80, 1);
  SeedRnd(99);
  const int a = Rand(0, 359);
  const int d = Rand(0, 80);
  const int facing = Rand(0, 359);
  SeedRnd(99);
  point->Spawn(1);
  const auto& f = point->spawns[0];
  EXPECT_EQ(f->posx, Trunc(300 + Cos(a) * d));
  EXPECT_EQ(f->posy, Trunc(300 + Sin(a) * d));
  EXPECT_EQ(f->rotation, facing);
}

TEST_F(SpawnTest, AFullGroupKeepsPushingTheTimer) {
  auto point = Point(300, 300, 80, 3);
  point->Spawn(1);
  for (int t : {1000, 6000, 45000}) {
    game_time = t;
    point->Spawn(0);
    EXPECT_EQ(point->nexttime, t + 30000);
  }
  game_time = 50000;
  point->Spawn(1);
  EXPECT_EQ(point->nexttime, 80000);
  EXPECT_EQ(figure_list.Size(), 3u);
}

// A full group at 1000 ms loses two figures: the refill starts 30 s after the
// last frame it was whole, then one figure every 2000 ms of the schedule.
TEST_F(SpawnTest, RefillsOneFigureEveryTwoSecondsAfterTheDelay) {
  auto point = Point(300, 300, 80, 3);
  point->Spawn(1);
  game_time = 1000;
  point->Spawn(0);
  const auto a = point->spawns[0], b = point->spawns[1], c = point->spawns[2];
  Kill(a);
  Kill(b);
  ASSERT_EQ(point->count, 1);
  EXPECT_EQ(point->nexttime, 31000);

  struct Frame {
    int time, count, nexttime;
  };
  for (const Frame& f : {Frame{30999, 1, 31000}, Frame{31000, 2, 33000}, Frame{32999, 2, 33000},
                         Frame{33000, 3, 63000}}) {
    game_time = f.time;
    point->Spawn(0);
    EXPECT_EQ(point->count, f.count) << f.time;
    EXPECT_EQ(point->nexttime, f.nexttime) << f.time;
  }
  // count is also the slot: the new figures went to slots 1 and 2, so the
  // dead A stays in the array and the living C dropped out of it.
  EXPECT_EQ(point->spawns[0], a);
  EXPECT_NE(point->spawns[1], b);
  EXPECT_NE(point->spawns[2], c);
  EXPECT_TRUE(figure_list.Contains(c.get()));
}

TEST_F(SpawnTest, OverdueFiguresComeTogetherAfterASlowFrame) {
  auto point = Point(300, 300, 80, 3);
  point->Spawn(1);
  Kill(point->spawns[0]);
  Kill(point->spawns[1]);
  game_time = 40000;  // both 30000 and 32000 have passed
  point->Spawn(0);
  EXPECT_EQ(point->count, 3);
  EXPECT_EQ(point->nexttime, 70000);
}

TEST_F(SpawnTest, AWipedOutGroupRestartsTheDelay) {
  auto point = Point(300, 300, 80, 2);
  point->Spawn(1);  // nexttime 30000
  Kill(point->spawns[0]);
  game_time = 20000;
  Kill(point->spawns[1]);
  EXPECT_EQ(point->nexttime, 50000);
  game_time = 30000;
  point->Spawn(0);
  EXPECT_EQ(point->count, 0);
  game_time = 50000;
  point->Spawn(0);
  EXPECT_EQ(point->count, 1);
}

TEST_F(SpawnTest, WithoutPlacesItOnlyPushesTheTimer) {
  auto point = Point(300, 300, 80, 0);
  game_time = 7000;
  TFigSpawnpoint::SpawnAll(0);
  EXPECT_EQ(point->nexttime, 37000);
  EXPECT_TRUE(figure_list.Empty());
}

// A spawn point of radius 0 always tries its centre (300, 300); another
// figure stands at (ox, oy). Free means at least twice that figure's radius
// away, in truncated whole pixels.
struct FreeCase {
  std::string name;
  friend void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.name; }
  float ox, oy;
  bool player;  // radius 8 instead of 10
  bool free;
};

class FreeTest : public SpawnTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreeTest, NeedsTwiceTheOtherFiguresRadius) {
  const FreeCase& c = GetParam();
  if (c.player) {
    Player(c.ox, c.oy);
  } else {
    Plain(c.ox, c.oy);
  }
  auto point = Point(300, 300, 0, 1);
  point->Spawn(1);
  EXPECT_EQ(point->count, c.free ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Spawn, FreeTest, ::testing::Values(
    FreeCase{"TwiceTheRadius", 320, 300, false, true},
    FreeCase{"TruncatedToInside", 319.5f, 300, false, false},
    FreeCase{"WholeDiagonal", 312, 316, false, true},
    FreeCase{"DistanceTruncated", 314, 314, false, false},
    // 16 px from the player: its radius counts, not the minion's.
    FreeCase{"OwnSizeDoesNotCount", 316, 300, true, true}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

// The figures a call creates block the later candidates of the same call. A
// disc with no free spot left does not hang the frame: the call gives up
// and a later call goes on once there is room.
TEST_F(SpawnTest, ACrowdedDiscGivesUpForThisCallAndTriesAgainLater) {
  auto point = Point(300, 300, 0, 2);
  point->Spawn(1);
  ASSERT_EQ(point->count, 1);
  EXPECT_EQ(point->nexttime, 2000);  // the schedule is left as it was

  point->spawns[0]->posx = 400;  // the first one walks away
  point->Spawn(1);
  EXPECT_EQ(point->count, 2);
  EXPECT_EQ(point->nexttime, 30000);
}

}  // namespace
