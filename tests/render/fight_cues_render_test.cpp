// What a player sees of a fight's moments on the real map: a frozen figure,
// a hurt one, the screen's edges around a frozen or hurt player and an
// enemy's bar after a hit. Frames drawn by the game itself (RunFrame, real
// images from gfx/, real OpenGL), each compared with the same scene without
// the cue.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "clean_world.h"
#include "core/assets.h"
#include "core/layout.h"
#include "core/tables.h"
#include "core/world.h"
#include "light/light_obstacle.h"
#include "minds/figure_ai.h"
#include "minds/figure_human.h"
#include "mouse_input.h"
#include "platform/random.h"
#include "render_fixture.h"
#include "scoped_graphics.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/profile/settings.h"

namespace {

// A frozen figure must read as frozen on a dim floor: around its body (its
// outline) the blue channel rises by this many levels on average, and blue
// leads red there by at least as much.
constexpr double kIceOutlineRise = 40.0;
// Its body itself is glazed: blue over red by this many levels more than
// unfrozen.
constexpr double kIceGlazeShift = 25.0;
// A weakened figure's outline: the green channel around it rises this much.
constexpr double kWeakOutlineRise = 15.0;
// A just-hurt figure flashes: its body this many levels brighter on average.
constexpr double kFlashRise = 60.0;
// The frozen player's cold edge: blue rises this much near every edge of the
// arena, while the middle of the arena stays within kUntouched levels.
constexpr double kColdEdgeRise = 40.0;
constexpr double kUntouched = 2.0;
// A hit from the left reddens the left edge by this many levels; the right
// edge stays within kUntouched.
constexpr double kHitEdgeRise = 40.0;
// The end screen shows the fight's last picture dimmed to this share of its
// brightness, within kDimTolerance levels (the rounding of the blend).
constexpr double kDimmedShare = 0.55;
constexpr double kDimTolerance = 3.0;
// The menu's title: its letters' yellow over the floor (red and green this
// many levels above blue on average over the title's box).
constexpr double kTitleYellow = 40.0;

// Where the mouse rests: beside the HUD, away from every probed spot.
constexpr int kParkX = 1000, kParkY = 620;

const PixelFilter kBody = [](int dx, int dy) { return dx * dx + dy * dy <= 5 * 5; };
// Just outside a body of the given radius.
PixelFilter Ring(float radius) {
  return [radius](int dx, int dy) {
    const float d2 = static_cast<float>(dx * dx + dy * dy);
    return d2 > (radius + 2) * (radius + 2) && d2 <= (radius + 5) * (radius + 5);
  };
}
const PixelFilter kAll = [](int, int) { return true; };

class FightCuesLook : public CleanWorld {
protected:
  void SetUp() override {
    SeedRnd(7);
    StartUp(VENDRAL_GFX_DIR);
    // No newcomer's hint over the top edge: the first freeze would bring one.
    settings().hints = false;
    // A game with only the player and one minion, both on open floor, far
    // from each other and from the edges.
    StartGame(10000);
    figure_list = {};
    obstacle_list = {};
    spawnpoint_list = {};
    spawnpoints = {};
    Place(*player, 300, 380);
    minion = TFigureAI::New();
    minion->Init(1, minion_settings, 650, 380);
    Place(*boss, 950, 70);
  }

  static void Place(TFigure& f, float x, float y) {
    f.posx = f.obstacle->x = x;
    f.posy = f.obstacle->y = y;
    f.rotation = 0;
    if (!figure_list.Contains(&f)) {
      figure_list.Add(f.shared_from_this());
      obstacle_list.Add(f.obstacle);
    }
  }

  // One frame at `time` without an update tick: the scene stays as set up.
  void Draw(int time) { RunFrame(MouseAt(time, kParkX, kParkY), 0); }

  std::shared_ptr<TFigureAI> minion;
  ScopedGraphics layer{TestWindow().graphics()};
};

TEST_F(FightCuesLook, AFrozenFigureIsGlazedAndOutlinedInIce) {
  struct Case {
    const char* who;
    std::function<TFigure&()> figure;
  };
  const Case cases[] = {{"player", [] { return std::ref<TFigure>(*player); }},
                        {"minion", [this] { return std::ref<TFigure>(*minion); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    TFigure& f = c.figure();
    const int x = static_cast<int>(f.posx), y = static_cast<int>(f.posy);
    f.buff = kBuffNone;
    Draw(1000);
    const auto plain_ring = MeanAround(x, y, 16, Ring(f.radius)).rgb;
    const auto plain_body = MeanAround(x, y, 5, kBody).rgb;
    f.buff = kBuffFrozen;
    Draw(1000);
    const auto ice_ring = MeanAround(x, y, 16, Ring(f.radius)).rgb;
    const auto ice_body = MeanAround(x, y, 5, kBody).rgb;
    f.buff = kBuffNone;
    EXPECT_GE(ice_ring[2] - plain_ring[2], kIceOutlineRise);
    EXPECT_GE(ice_ring[2] - ice_ring[0], kIceOutlineRise) << "the outline should be cold";
    EXPECT_GE((ice_body[2] - ice_body[0]) - (plain_body[2] - plain_body[0]), kIceGlazeShift);
  }
}

TEST_F(FightCuesLook, AWeakenedFigureHasAGreenOutline) {
  const int x = static_cast<int>(minion->posx), y = static_cast<int>(minion->posy);
  // At the faintest point of its breathing it must still show.
  Draw(1400);
  const auto plain = MeanAround(x, y, 16, Ring(minion->radius)).rgb;
  minion->buff = kBuffWeakened;
  Draw(1400);
  const auto weak = MeanAround(x, y, 16, Ring(minion->radius)).rgb;
  EXPECT_GE(weak[1] - plain[1], kWeakOutlineRise);
  EXPECT_GT(weak[1] - plain[1], 2 * (weak[2] - plain[2])) << "the outline should be green";
}

TEST_F(FightCuesLook, AHurtFigureFlashesForAFewFramesOnly) {
  const int x = static_cast<int>(minion->posx), y = static_cast<int>(minion->posy);
  Draw(1000);
  const auto plain = MeanAround(x, y, 5, kBody).rgb;
  minion->look.Hurt(minion->health, 1000);
  Draw(1000);
  const auto flash = MeanAround(x, y, 5, kBody).rgb;
  Draw(1200);  // twelve frames later
  const auto after = MeanAround(x, y, 5, kBody).rgb;
  EXPECT_GE((flash[0] + flash[1] + flash[2]) / 3 - (plain[0] + plain[1] + plain[2]) / 3,
            kFlashRise);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(after[c], plain[c], kUntouched) << "channel " << c;
}

TEST_F(FightCuesLook, TheFrozenPlayerSeesColdEdges) {
  // Probes just inside each edge of the arena, and its middle.
  const int edges[][2] = {{6, 300}, {1017, 300}, {512, 6}, {700, 633}};
  Draw(1000);
  std::array<std::array<double, 3>, 4> plain;
  for (int i = 0; i < 4; ++i) plain[i] = MeanAround(edges[i][0], edges[i][1], 4, kAll).rgb;
  const auto plain_middle = MeanAround(512, 500, 6, kAll).rgb;
  player->buff = kBuffFrozen;
  Draw(1000);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(::testing::Message() << "edge at (" << edges[i][0] << ", " << edges[i][1] << ")");
    const auto cold = MeanAround(edges[i][0], edges[i][1], 4, kAll).rgb;
    EXPECT_GE(cold[2] - plain[i][2], kColdEdgeRise);
  }
  const auto middle = MeanAround(512, 500, 6, kAll).rgb;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(middle[c], plain_middle[c], kUntouched);
  // A frozen minion leaves the edges alone.
  player->buff = kBuffNone;
  minion->buff = kBuffFrozen;
  Draw(1000);
  for (int i = 0; i < 4; ++i) {
    const auto edge = MeanAround(edges[i][0], edges[i][1], 4, kAll).rgb;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(edge[c], plain[i][c], kUntouched);
  }
}

TEST_F(FightCuesLook, AHitOnThePlayerReddensTheSideItCameFrom) {
  const int left[2] = {6, 300}, right[2] = {1017, 300};
  Draw(1000);
  const auto plain_left = MeanAround(left[0], left[1], 4, kAll).rgb;
  const auto plain_right = MeanAround(right[0], right[1], 4, kAll).rgb;
  player->look.struck_from = {-1, 0};
  player->look.Hurt(player->health, 1000);
  Draw(1016);
  const auto hit_left = MeanAround(left[0], left[1], 4, kAll).rgb;
  const auto hit_right = MeanAround(right[0], right[1], 4, kAll).rgb;
  EXPECT_GE(hit_left[0] - plain_left[0], kHitEdgeRise);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(hit_right[c], plain_right[c], kUntouched);
  Draw(1600);  // faded
  const auto later = MeanAround(left[0], left[1], 4, kAll).rgb;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(later[c], plain_left[c], kUntouched);
}

TEST_F(FightCuesLook, AnEnemyBarShowsTheLossThenShrinksOntoADarkTrack) {
  // The minion's bar: 20 pixels from x − 10, 4 high, 20 above its centre.
  const int bar_left = static_cast<int>(minion->posx - minion->radius);
  const int bar_y = static_cast<int>(minion->posy - minion->radius - 10) + 2;
  const int lost_x = bar_left + 15;  // in the lost half
  minion->look.Hurt(minion->health, 1000);
  minion->health = minion->healthmax / 2;
  Draw(1100);  // the loss still shows, lit
  const auto lost = ReadPixel(lost_x, bar_y);
  Draw(2000);  // shrunk away: the dark track shows
  const auto track = ReadPixel(lost_x, bar_y);
  const auto green = ReadPixel(bar_left + 4, bar_y);
  EXPECT_GE(lost[0], 200);
  EXPECT_GE(lost[1], 200);
  EXPECT_LE(track[0] + track[1] + track[2], 3 * 40) << "the track should be dark";
  EXPECT_GE(green[1], 200);
  EXPECT_LE(green[0], 60);
}

}  // namespace

namespace {

TEST_F(FightCuesLook, TheEndScreenShowsTheFightsLastPictureDimmed) {
  // The fight as it stands a moment before the end, the player's health as
  // good as gone, drawn without the game being decided.
  player->health = 1;
  player->healthreg = 0;
  Draw(1000);
  struct Probe {
    const char* what;
    int x, y, reach;
  };
  const Probe probes[] = {{"minion", 650, 380, 4},
                          {"player", 300, 380, 4},
                          {"floor", 480, 200, 6},
                          {"a spell slot", 464, 704, 10}};
  std::array<std::array<double, 3>, 4> fight;
  for (int i = 0; i < 4; ++i)
    fight[i] = MeanAround(probes[i].x, probes[i].y, probes[i].reach, kAll).rgb;
  // The final blow: this frame decides the game.
  player->health = -1000;
  Draw(1016);
  ASSERT_EQ(game_state, kStateEnd);
  EXPECT_TRUE(figure_list.Empty()) << "the game itself is discarded as always";
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(probes[i].what);
    const auto end = MeanAround(probes[i].x, probes[i].y, probes[i].reach, kAll).rgb;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(end[c], kDimmedShare * fight[i][c], kDimTolerance);
  }
  // The HUD behind the message shows the empty health bar of the end, not
  // the full one of an empty arena.
  const auto bar = MeanAround(150, 680, 4, kAll).rgb;
  EXPECT_LT(bar[1], 60);
  // Later frames of the end screen keep showing it.
  Draw(2000);
  const auto minion_later = MeanAround(650, 380, 4, kAll).rgb;
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(minion_later[c], kDimmedShare * fight[0][c], kDimTolerance);
}

class MenuTitleLook : public CleanWorld {
protected:
  void SetUp() override { StartUp(VENDRAL_GFX_DIR); }
  ScopedGraphics layer{TestWindow().graphics()};
};

TEST_F(MenuTitleLook, TheTitleStandsAboveTheButtonsWithoutTouchingThem) {
  const auto draw = [] { RunFrame(MouseAt(1000, 1000, 620), 0); };
  const auto title = img_title;
  img_title.reset();
  draw();
  const std::vector<std::uint8_t> without = ReadScreen();
  const auto box_without = MeanAround(512, 48, 30, kAll).rgb;
  img_title = title;
  draw();
  const std::vector<std::uint8_t> with = ReadScreen();
  const auto box = MeanAround(512, 48, 30, kAll).rgb;
  EXPECT_GE((box[0] + box[1]) / 2 - box[2],
            kTitleYellow + (box_without[0] + box_without[1]) / 2 - box_without[2]);
  // Every pixel outside the title's box (x 358..666, y 9..87) is untouched:
  // the buttons and their texts first of all.
  int changed_outside = 0;
  for (int y = 0; y < kMapHeight; ++y) {
    for (int x = 0; x < kMapWidth; ++x) {
      if (x >= 358 && x < 667 && y >= 9 && y < 88) continue;
      const std::size_t at = (static_cast<std::size_t>(kMapHeight - 1 - y) * kMapWidth + x) * 3;
      for (int c = 0; c < 3; ++c) changed_outside += with[at + c] != without[at + c];
    }
  }
  EXPECT_EQ(changed_outside, 0);
}

}  // namespace
