#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "clean_world.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/assets.h"
#include "core/layout.h"
#include "core/tables.h"
#include "core/world.h"
#include "minds/figure_human.h"
#include "mouse_input.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "render_fixture.h"
#include "scoped_graphics.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/profile/best_times.h"
#include "shell/screens/end_screen.h"
#include "shell/ui/font.h"

namespace {

class ShellRender : public CleanWorld {
protected:
  void SetUp() override {
    SeedRnd(7);
    StartUp(VENDRAL_GFX_DIR);
  }

  void Frame(int mx, int my) { RunFrame(MouseAt(1000, mx, my), 1); }

  // Counts pixels of the given colour (±3) inside a rectangle.
  int CountColour(int x0, int y0, int w, int h, int r, int g, int b) {
    int n = 0;
    for (int y = y0; y < y0 + h; y += 2) {
      for (int x = x0; x < x0 + w; x += 2) {
        auto p = ReadPixel(x, y);
        if (std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3) ++n;
      }
    }
    return n;
  }

  ScopedGraphics layer{TestWindow().graphics()};
};

TEST_F(ShellRender, MenuButtonsAtTheirRectanglesWithYellowAndWhiteText) {
  // The mouse rests on "Steuerung" (centre 512, 224).
  Frame(700, 250);
  const int centres[4] = {128, 224, 416, 512};
  // An opaque pixel of the button image near its left end, away from text.
  const Image& button = *img_button;
  int bx = 8, by = 32;
  const auto& px = button.Pixels();
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * button.Width() + x) * 4]; };
  ASSERT_EQ(at(bx, by)[3], 255) << "the probe pixel of Button.png should be opaque";
  for (int cy : centres) {
    SCOPED_TRACE(cy);
    auto p = ReadPixel(512 - 256 + bx, cy - 32 + by);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], at(bx, by)[c], 2);
  }
  // Yellow text on the buttons the mouse is not over, white on the other.
  EXPECT_GT(CountColour(256, 128 - 32, 512, 64, 255, 255, 0), 10);
  EXPECT_EQ(CountColour(256, 224 - 32, 512, 64, 255, 255, 0), 0);
  EXPECT_GT(CountColour(256, 224 - 32, 512, 64, 255, 255, 255), 10);
}

TEST_F(ShellRender, CursorIsCyanWithItsTipOnTheMouse) {
  Frame(300, 300);
  const Image& cursor = *img_cursor;
  const auto* tip = &cursor.Pixels()[(1 * cursor.Width() + 1) * 4];
  ASSERT_EQ(tip[3], 255) << "the cursor's tip pixel (1, 1) should be opaque";
  auto p = ReadPixel(300, 300);
  EXPECT_NEAR(p[0], 0, 2);
  EXPECT_NEAR(p[1], tip[1], 2);
  EXPECT_NEAR(p[2], tip[2], 2);
}

// RGBA of an image pixel.
std::array<int, 4> Texel(const Image& image, int x, int y) {
  const auto* p = &image.Pixels()[(static_cast<size_t>(y) * image.Width() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST_F(ShellRender, HudBarEndsWhereTheHealthDoes) {
  StartGame(10000);
  player->health = 500000 - 100;  // after one tick of regeneration: half
  Frame(700, 400);
  // Half health is 127 pixels: the last tinted pixel is x 48 + 126.
  auto fill = Texel(*img_bar, 126, 8);
  ASSERT_EQ(fill[3], 255) << "probe an opaque pixel of the bar fill";
  auto p = ReadPixel(48 + 126, 680);
  EXPECT_NEAR(p[0], 0, 2);
  EXPECT_NEAR(p[1], fill[1], 2);
  EXPECT_NEAR(p[2], 0, 2);
  // Past the end the HUD strip shows through.
  auto hud = Texel(*img_hud, 48 + 128, 680 - 640);
  ASSERT_EQ(hud[3], 255) << "probe an opaque pixel of the HUD strip";
  auto q = ReadPixel(48 + 128, 680);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(q[c], hud[c], 2);
}

TEST_F(ShellRender, CastableSlotHasItsDarkBackgroundAndIcon) {
  selected_spell = 0;
  Frame(700, 400);
  // Slot 2 (freeze, icon 2) at x 576: a transparent pixel of the icon shows
  // the slot's background, an opaque one the icon itself.
  const Image& icons = *img_icons;
  const int cx = icons.CellX(2), cy = icons.CellY(2);
  int clear_x = -1, clear_y = -1, solid_x = -1, solid_y = -1;
  for (int y = 20; y < 44; ++y) {
    for (int x = 20; x < 44; ++x) {
      auto t = Texel(icons, cx + x, cy + y);
      if (t[3] == 0 && clear_x < 0) clear_x = x, clear_y = y;
      if (t[3] == 255 && solid_x < 0) solid_x = x, solid_y = y;
    }
  }
  ASSERT_GE(solid_x, 0);
  auto icon = Texel(icons, cx + solid_x, cy + solid_y);
  auto p = ReadPixel(576 + solid_x, 672 + solid_y);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], icon[c], 2);
  if (clear_x >= 0) {
    auto b = ReadPixel(576 + clear_x, 672 + clear_y);
    EXPECT_NEAR(b[0], 56, 2);
    EXPECT_NEAR(b[1], 59, 2);
    EXPECT_NEAR(b[2], 61, 2);
  }
}

TEST_F(ShellRender, ProjectileLightsUpThePillarNearIt) {
  StartGame(10000);
  const int px = 350, py = 118;  // the top of a pillar, raised in the light map
  ASSERT_EQ(Texel(*img_hmmap, px, py)[3], 255) << "the probe should sit on a raised part";
  Frame(700, 400);
  auto dark = ReadPixel(px, py);
  // A resting orange projectile 80 pixels below the pillar.
  auto shot = TProjectile::New();
  shot->Init(*spell_attack->action, player, px, py + 80, 90.0f, 0.0f, 0.0f, color_attack);
  Frame(700, 400);
  auto lit = ReadPixel(px, py);
  EXPECT_GT(lit[0] - dark[0], 20) << "the orange light should show on the pillar";
  EXPECT_GE(lit[0] - dark[0], lit[2] - dark[2]);
}

TEST_F(ShellRender, EndMessageStandsOnADarkBand) {
  const std::string lost = "Du hast leider verloren.";
  const int left = 512 - static_cast<int>(font_512_bold->GetWidth(lost) / 2);
  const int bx = left - 12, by = 330;  // beside the text, clear of every button
  Frame(700, 700);
  const auto menu = ReadPixel(bx, by);
  StartGame(10000);
  player->health = -1000;  // lost at this frame's state logic
  Frame(700, 700);
  ASSERT_EQ(game_state, kStateEnd);
  ASSERT_EQ(end_message, lost);
  // The same spot of the map, darkened to 40 % behind the message, which
  // stays white. Behind the band lies the fight's last picture, itself
  // dimmed to 55 %.
  const auto band = ReadPixel(bx, by);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(band[c], menu[c] * 0.55 * 0.4, 3) << "channel " << c;
  EXPECT_GT(CountColour(left, 300, 2 * (512 - left), 40, 255, 255, 255), 20);
}

TEST_F(ShellRender, EndScreenResultsStandBetweenTheButtonAndTheHud) {
  constexpr int kButtonBottom = 512 + 32;  // "erneut spielen" is centred on row 512, 64 high
  StartGame(10000);
  player->health = -1000;
  Frame(1000, 100);
  ASSERT_EQ(game_state, kStateEnd);
  struct Case {
    const char* name;
    GameResult result;
  };
  const Case cases[] = {
      {"new best", {true, true, 64000, 4, 26, 17, true, -1, "", {}, 3}},
      {"slower, big counts", {true, true, 143000, 999, 9999, 999, false, 83000, "", {}, 999}},
      {"lost", {true, false, 64000, 4, 26, 17, false, -1, "", {}, 3}},
      {"a new best not kept",
       {true, true, 64000, 4, 26, 17, true, -1, "der Datenträger ist voll", {}, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    last_result = {};
    Frame(1000, 100);
    const std::vector<std::uint8_t> without = ReadScreen();
    last_result = c.result;
    Frame(1000, 100);
    const std::vector<std::uint8_t> with = ReadScreen();
    // The box of every pixel the results (text and backing) changed.
    int left = kMapWidth, right = -1, top = kMapHeight, bottom = -1;
    for (int row = 0; row < kMapHeight; ++row) {
      for (int x = 0; x < kMapWidth; ++x) {
        const std::size_t i = (static_cast<std::size_t>(row) * kMapWidth + x) * 3;
        if (std::equal(&without[i], &without[i] + 3, &with[i])) continue;
        const int y = kMapHeight - 1 - row;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(bottom, 0) << "the results should show";
    EXPECT_GE(top, kButtonBottom);
    EXPECT_LT(bottom, kHudTop);
    // Sized to the small font the lines are drawn in, not the bold one.
    float widest = 0;
    for (const std::string& line : EndScreenLines(c.result))
      widest = std::max(widest, font_256->GetWidth(line));
    EXPECT_LE(right - left + 1, widest + 64);
  }
}

}  // namespace
