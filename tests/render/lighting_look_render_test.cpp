// What a player sees of the lighting on the real map: frames drawn by the
// game itself (RunFrame, real images from gfx/, real OpenGL), probed where
// the light map covers the floor.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "clean_world.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/assets.h"
#include "core/tables.h"
#include "core/world.h"
#include "light/light_obstacle.h"
#include "light/light_source.h"
#include "minds/figure_ai.h"
#include "minds/figure_human.h"
#include "mouse_input.h"
#include "platform/random.h"
#include "render_fixture.h"
#include "scoped_graphics.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"

namespace {

// The cursor light has to show on bare floor: the quarter disc beside the
// pointer at least a quarter brighter, in linear light, than without it.
constexpr double kCursorGlowRatio = 1.25;
// A bolt's pool must stand out from the dim floor in its own colour: the
// light's channel rises by this many levels on average around the bolt.
constexpr double kPoolRise = 25.0;
// A figure's shadow fan must read as a wedge: this many levels darker than
// lit floor at the same distance from the light beside it.
constexpr double kWedgeContrast = 20.0;
// The short shadow of a pillar lies on its far side: the floor just behind
// it this many levels darker than just in front.
constexpr double kPillarShadowContrast = 6.0;

// Somewhere the mouse rests during a game without touching the scenes below.
constexpr int kParkX = 1000, kParkY = 620;

int LightMapAlpha(int x, int y) {
  const Image& map = *img_hmmap;
  return map.Pixels()[(static_cast<std::size_t>(y) * map.Width() + x) * 4 + 3];
}

class LightingLook : public CleanWorld {
protected:
  void SetUp() override {
    SeedRnd(7);
    StartUp(VENDRAL_GFX_DIR);
  }

  void Draw(int mx, int my) {
    RunFrame(MouseAt(1000, mx, my), 0);  // no update tick: the scene stays exactly as set up
  }

  // A running game with nobody in the way: only the player and the boss,
  // parked in the far corners, and no spawn point to refill the groups.
  void EmptyGame() {
    StartGame(10000);
    figure_list = {};
    obstacle_list = {};
    spawnpoint_list = {};
    spawnpoints = {};
    Park(*player, 70, 70);
    Park(*boss, 950, 70);
  }

  static void Park(TFigure& f, float x, float y) {
    f.posx = f.obstacle->x = x;
    f.posy = f.obstacle->y = y;
    figure_list.Add(f.shared_from_this());
    obstacle_list.Add(f.obstacle);
  }

  static std::shared_ptr<TLightSource> Light(float x, float y, const Color& color) {
    auto light = TLightSource::New();
    light->Init(150.0f, color);
    light->x = x;
    light->y = y;
    return light;
  }

  ScopedGraphics layer{TestWindow().graphics()};
};

TEST_F(LightingLook, CursorLightGlowsCyanOnBareFloor) {
  // Menu screen, pointer beside the buttons; the quarter disc up-left of the
  // tip is free of the cursor image.
  const int spots[][2] = {{150, 250}, {880, 420}, {820, 590}, {120, 450}, {900, 150}};
  const PixelFilter quarter = [](int dx, int dy) {
    return dx <= -2 && dy <= -2 && dx * dx + dy * dy < 28 * 28;
  };
  for (const auto& s : spots) {
    SCOPED_TRACE(::testing::Message() << "pointer at (" << s[0] << ", " << s[1] << ")");
    ASSERT_LT(LightMapAlpha(s[0] - 10, s[1] - 10), 255) << "the spot should be floor";
    Draw(s[0], s[1]);
    const RegionMean lit = MeanAround(s[0], s[1], 30, quarter);
    light_list.Remove(cursor_light.get());
    Draw(s[0], s[1]);
    const RegionMean dark = MeanAround(s[0], s[1], 30, quarter);
    light_list.Add(cursor_light);
    EXPECT_GE(lit.linear, kCursorGlowRatio * dark.linear);
    // Cyan: green and blue rise, red does not keep up.
    EXPECT_GT(lit.rgb[1] - dark.rgb[1], 2 * (lit.rgb[0] - dark.rgb[0]) + 5);
    EXPECT_GT(lit.rgb[2] - dark.rgb[2], 2 * (lit.rgb[0] - dark.rgb[0]) + 5);
  }
}

TEST_F(LightingLook, BoltLightsAPoolInItsOwnColour) {
  EmptyGame();
  struct Case {
    int x, y;
    const Color* color;
    int channel;  // the light's strongest channel
    int off;      // a channel the light barely has
  };
  const Case cases[] = {
      {450, 400, &color_heavy, 0, 1},   {250, 300, &color_attack, 0, 2},
      {760, 380, &color_freeze, 2, 0},  {600, 150, &color_weaken, 1, 2},
      {820, 250, &color_manareg, 2, 0},
  };
  const PixelFilter ring = [](int dx, int dy) {
    const int d = dx * dx + dy * dy;
    return d >= 12 * 12 && d < 60 * 60;  // around the bolt's own sprite
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bolt at (" << c.x << ", " << c.y << ")");
    ASSERT_LT(LightMapAlpha(c.x + 30, c.y), 255) << "the spot should be floor";
    Draw(kParkX, kParkY);
    const RegionMean dark = MeanAround(c.x, c.y, 60, ring);
    auto shot = TProjectile::New();
    shot->Init(*spell_attack->action, player, static_cast<float>(c.x), static_cast<float>(c.y),
               0.0f, 0.0f, 0.0f, *c.color);
    Draw(kParkX, kParkY);
    const RegionMean lit = MeanAround(c.x, c.y, 60, ring);
    projectile_list.Remove(shot.get());
    light_list.Remove(shot->light.get());
    const double rise = lit.rgb[c.channel] - dark.rgb[c.channel];
    EXPECT_GE(rise, kPoolRise);
    EXPECT_GT(rise, 2 * (lit.rgb[c.off] - dark.rgb[c.off]))
        << "the pool should be in the light's colour";
  }
}

TEST_F(LightingLook, FigureCutsADarkWedgeOutOfTheLight) {
  EmptyGame();
  auto light = Light(300, 380, color_attack);
  auto minion = TFigureAI::New();
  minion->Init(1, minion_settings, 350, 380);
  Draw(kParkX, kParkY);
  // Floor 90 pixels from the light: straight behind the minion, and 40
  // degrees to either side of it.
  const PixelFilter patch = [](int dx, int dy) { return dx * dx + dy * dy <= 36; };
  const int side_x = 300 + static_cast<int>(90 * std::cos(40 * 3.14159265 / 180));
  const int side_dy = static_cast<int>(90 * std::sin(40 * 3.14159265 / 180));
  const RegionMean behind = MeanAround(390, 380, 6, patch);
  for (int side_y : {380 - side_dy, 380 + side_dy}) {
    SCOPED_TRACE(side_y);
    const RegionMean beside = MeanAround(side_x, side_y, 6, patch);
    EXPECT_GE(beside.rgb[0] - behind.rgb[0], kWedgeContrast);
  }
}

TEST_F(LightingLook, PillarThrowsItsShortShadowAwayFromTheLight) {
  EmptyGame();
  // The pillar at (350, 118) stands on a square base reaching 27 pixels each
  // way. Each strip of floor beside the base is probed twice, with the light
  // 95 pixels from the centre on its side (the strip in front of the pillar)
  // and on the other side (the strip behind it), so the floor's own pattern
  // cancels out.
  const int cx = 350, cy = 118, base = 27;
  ASSERT_EQ(LightMapAlpha(cx, cy), 255) << "the pillar should be raised in the light map";
  ASSERT_LT(LightMapAlpha(cx - base - 4, cy), 255) << "beside the base should be floor";
  const PixelFilter strip = [](int dx, int dy) {
    return dx >= -1 && dx <= 1 && dy >= -8 && dy <= 8;
  };
  auto red_at = [&](int strip_side, int light_side) {
    auto light = Light(static_cast<float>(cx + light_side * 95), cy, color_attack);
    Draw(kParkX, kParkY);
    const double red = MeanAround(cx + strip_side * (base + 3), cy, 8, strip).rgb[0];
    light_list.Remove(light.get());
    return red;
  };
  for (int side : {1, -1}) {
    SCOPED_TRACE(side > 0 ? "floor on the right" : "floor on the left");
    EXPECT_GE(red_at(side, side) - red_at(side, -side), kPillarShadowContrast);
  }
}

}  // namespace
