/*
 * Draws figures, bars, rim lights, drops and projectiles into a RecordingGraphics and checks the
 * recorded calls in order. Small blank images take the place of the game's sheets, and
 * ScopedGraphics routes gfx() to the recorder for the length of a test. Each test first leaves an
 * odd colour, alpha, blend or rotation behind, so that a draw pass relying on inherited state
 * would fail.
 */
#include <vector>

#include "combat/drop.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/assets.h"
#include "figure_fixture.h"
#include "light/light_source.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/recording_graphics.h"
#include "scoped_graphics.h"

namespace {

using Kind = RecordingGraphics::Kind;

// The pixels are opaque white, four bytes each. With a cell size the strip is cut into count
// square frames, such as 192 x 64 into three of 64.
std::shared_ptr<Image> Blank(int w, int h, int cell = 0, int count = 1) {
  auto image =
      Image::FromPixels(w, h, std::vector<std::uint8_t>(w * h * 4, 255), cell, cell, 0, count);
  image->MidHandle();
  return image;
}

// Small stand-in images, made before any figure takes its overlay.
class DrawTest : public FightTest {
protected:
  void SetUp() override {
    FightTest::SetUp();
    img_figures = Blank(192, 64, 64, 3);
    img_figures_overlay = Blank(192, 64, 64, 3);
    img_projectile = Blank(8, 8);
    img_drop = Blank(8, 8);
  }
  RecordingGraphics rec;
  // Declared after rec, so it is destroyed before the recorder it refers to.
  ScopedGraphics layer{rec};
};

TEST_F(DrawTest, FiguresThenTheirBarsThenTheRimLights) {
  auto light = TLightSource::New();
  light->Init(200, color_cursor);
  light->x = 350;
  light->y = 200;
  Player(300, 200)->rotation = 45;
  Minion(400, 200)->rotation = 30;
  gfx().SetColor(10, 20, 30);
  gfx().SetAlpha(0.3f);

  TFigure::DrawAll();

  const auto& calls = rec.Calls();
  ASSERT_EQ(calls.size(), 5u);
  struct Expected {
    Kind kind;
    const Image* image;
    int frame;
    float x, rotation;
  };
  // Both figures come before the bar, so no figure can cover it. The frame tells the player (0)
  // from the minion (1), and the bar starts at 400 - 10 = 390, left of the minion's centre; the
  // player gets none.
  const Expected order[3] = {{Kind::Image, img_figures.get(), 0, 300, 45},
                             {Kind::Image, img_figures.get(), 1, 400, 30},
                             {Kind::Rect, nullptr, 0, 390, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].kind, order[i].kind);
    EXPECT_EQ(calls[i].image, order[i].image);
    EXPECT_EQ(calls[i].frame, order[i].frame);
    EXPECT_EQ(calls[i].x, order[i].x);
    EXPECT_EQ(calls[i].rotation, order[i].rotation);
    EXPECT_EQ(calls[i].blend, kBlendAlpha);
    EXPECT_EQ(calls[i].alpha, 1.0f);
  }
  EXPECT_EQ(calls[0].r, 255);  // figures are drawn untinted
  EXPECT_EQ(calls[2].g, 255);  // the bar is green
  EXPECT_EQ(calls[2].r, 0);
  // The single light stands 50 px from both figures and gives each one overlay.
  for (int i = 3; i < 5; ++i) {
    EXPECT_EQ(calls[i].image, img_figures_overlay.get());
    EXPECT_EQ(calls[i].blend, kBlendLight);
  }
  EXPECT_EQ(gfx().Rotation(), 0);
}

TEST_F(DrawTest, EmptyFigureListStillResetsTheRotation) {
  gfx().SetRotation(45);
  TFigure::DrawAll();
  EXPECT_TRUE(rec.Calls().empty());
  EXPECT_EQ(gfx().Rotation(), 0);
}

TEST_F(DrawTest, ProjectilesUntintedDropsInTheirKindsColour) {
  // The bolt is given color_freeze, yet its sprite must come out plain white.
  TProjectile::New()->Init(*spell_freeze->action, nullptr, 100, 120, 0, 0, 20, color_freeze);
  TDrop::New()->Init(200, 220, 1, 3);
  gfx().SetColor(10, 20, 30);
  gfx().SetAlpha(0.3f);
  gfx().SetBlend(kBlendLight);

  TDrop::DrawAll();
  TProjectile::DrawAll();

  const auto& calls = rec.Calls();
  ASSERT_EQ(calls.size(), 2u);
  const auto& drop = calls[0];
  EXPECT_EQ(drop.image, img_drop.get());
  EXPECT_EQ(drop.x, 200);
  EXPECT_EQ(drop.y, 220);
  EXPECT_EQ(drop.r, 0);
  EXPECT_EQ(drop.g, 96);
  EXPECT_EQ(drop.b, 255);
  const auto& shot = calls[1];
  EXPECT_EQ(shot.image, img_projectile.get());
  EXPECT_EQ(shot.x, 100);
  EXPECT_EQ(shot.y, 120);
  EXPECT_EQ(shot.r, 255);
  EXPECT_EQ(shot.g, 255);
  EXPECT_EQ(shot.b, 255);
  for (const auto& c : calls) {
    EXPECT_EQ(c.blend, kBlendAlpha);
    EXPECT_EQ(c.alpha, 1.0f);
    EXPECT_EQ(c.frame, 0);
  }
}

}  // namespace
