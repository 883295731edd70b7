/*
 * Checks the HUD by the draw calls it leaves in the recorder: bars, spell slots, buff icon and
 * tooltip. The tests set global game state such as the selected spell or the player's mana, call
 * DrawBar or DrawHUD, and then pick out the calls by image, kind or position. The last test checks
 * the separate question of whether the HUD's image hides the strip behind it, by swapping the
 * global image.
 */
#include "shell/ui/hud.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/spell.h"
#include "core/tables.h"
#include "minds/figure_human.h"
#include "shell/ui/font.h"
#include "shell_fixture.h"

namespace {

using Call = RecordingGraphics::Call;

class Hud : public ShellTest {
protected:
  // Returns copies of the calls that used this image, in drawing order, so an index into the
  // result tells what was drawn first.
  std::vector<Call> Of(const Image* image) {
    std::vector<Call> out;
    for (const auto& c : rec.Calls()) {
      if (c.image == image) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> Rects() {
    std::vector<Call> out;
    for (const auto& c : rec.Calls()) {
      if (c.kind == RecordingGraphics::Kind::Rect) out.push_back(c);
    }
    return out;
  }
};

// One expected part of a bar. Frame 0 is the fill and, when faint, the gain; frame 2 is the mark
// for a cost or requirement. x counts from the bar's left end.
struct Piece {
  int frame;
  float x;
  float w;
  float alpha;
};

// The five ints stand in the order DrawBar takes them after its position.
struct BarCase {
  const char* name;
  int value, cost, gain, required, max;
  std::vector<Piece> pieces;
};

class BarLengths : public Hud, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarLengths, PiecesHaveTheirLengths) {
  const BarCase& c = GetParam();
  // A full bar is 255 long. A cost of a tenth is 25 long and ends where the fill ends, so it
  // starts at 255 − 25 = 230. A gain starts at the end of the fill: 400000 adds 102 after a fill
  // of 127, but after one of 230 only 255 − 230 = 25 remain.
  DrawBar(48, 672, c.value, c.cost, c.gain, c.required, c.max);
  auto calls = Of(img_bar.get());
  // Fatal, because the loop uses the same index for both lists.
  ASSERT_EQ(calls.size(), c.pieces.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].frame, c.pieces[i].frame);
    EXPECT_EQ(calls[i].x, 48 + c.pieces[i].x);
    EXPECT_EQ(calls[i].w, c.pieces[i].w);
    EXPECT_EQ(calls[i].h, 16);
    // The source is taken at the same offset as the destination.
    EXPECT_EQ(calls[i].sx, c.pieces[i].x);
    EXPECT_EQ(calls[i].sw, c.pieces[i].w);
    EXPECT_FLOAT_EQ(calls[i].alpha, c.pieces[i].alpha);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Hud, BarLengths, ::testing::Values(
    BarCase{"full_is_255", 1000000, 0, 0, 0, 1000000, {{0, 0, 255, 1}}},
    BarCase{"half_is_127", 500000, 0, 0, 0, 1000000, {{0, 0, 127, 1}}},
    BarCase{"cost_marks_the_end_of_the_fill", 1000000, 100000, 0, 0, 1000000, {{0, 0, 255, 1}, {2, 230, 25, 1}}},
    BarCase{"cost_above_value_marks_all", 50000, 100000, 0, 0, 1000000, {{0, 0, 12, 1}, {2, 0, 12, 1}}},
    BarCase{"requirement_marks_from_the_start", 1000000, 0, 0, 250000, 1000000, {{0, 0, 255, 1}, {2, 0, 63, 1}}},
    BarCase{"requirement_capped_at_value", 100000, 0, 0, 1000000, 1000000, {{0, 0, 25, 1}, {2, 0, 25, 1}}},
    BarCase{"gain_is_faint", 500000, 0, 400000, 0, 1000000, {{0, 0, 127, 1}, {0, 127, 102, 0.25f}}},
    BarCase{"gain_clipped_at_the_end", 900000, 0, 400000, 0, 1000000, {{0, 0, 230, 1}, {0, 230, 25, 0.25f}}},
    BarCase{"full_bar_has_no_gain", 1000000, 0, 400000, 0, 1000000, {{0, 0, 255, 1}}},
    BarCase{"empty_draws_nothing", 0, 0, 0, 0, 1000000, {}},
    BarCase{"negative_value_draws_nothing", -5000, 0, 0, 0, 1000000, {}}
    ), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Hud, MenuShowsFullBarsStateZeroSlotsAndFiveItems) {
  // No game is started here, so the HUD has no player values to show and falls back to full bars
  // and five items.
  selected_spell = 2;
  DrawHUD();
  std::vector<Call> bars;
  for (const auto& c : Of(img_bar.get())) {
    // Leaves out the cost marks, which use frame 2. A gain also uses frame 0, so a count of three
    // proves that none was drawn.
    if (c.frame == 0) bars.push_back(c);
  }
  ASSERT_EQ(bars.size(), 3u) << "three fills and no gain extension";
  for (const auto& b : bars) EXPECT_EQ(b.w, 255);
  // Health green, mana blue, energy orange.
  EXPECT_EQ(bars[0].g, 255);
  EXPECT_EQ(bars[1].g, 170);
  EXPECT_EQ(bars[2].r, 255);

  auto rects = Rects();
  ASSERT_EQ(rects.size(), 8u) << "eight slot backgrounds and no buff slot";
  // The slots stand 72 apart, except for 80 between the fifth and the sixth, which sets the three
  // item slots off from the rest.
  const float xs[8] = {432, 504, 576, 648, 720, 800, 872, 944};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rects[i].x, xs[i]);
    EXPECT_EQ(rects[i].y, 672);
    EXPECT_EQ(rects[i].r, 56);
  }
  // The three item slots show "5".
  int fives = 0;
  for (const auto& c : Of(font_512_bold->image.get())) {
    EXPECT_EQ(c.frame, '5');
    ++fives;
  }
  EXPECT_EQ(fives, 3);
  // The selector sits on the selected slot, drawn as light.
  auto sel = Of(img_icon_selector.get());
  ASSERT_EQ(sel.size(), 1u);
  // 576 is xs[2], the slot of the spell selected above.
  EXPECT_EQ(sel[0].x, 576);
  EXPECT_EQ(sel[0].blend, kBlendLight);
}

// The stock given to the player and how the slot must look then. A gauge is drawn upward from the
// slot's bottom, so its height is negative.
struct SlotCase {
  const char* name;
  int slot;
  int mana, energy, items;
  float background;   // red component of the slot background
  float fill_height;  // height of the mana gauge rect, 0 when none
};

class SlotStates : public Hud, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotStates, ShowWhatStopsTheCast) {
  const SlotCase& c = GetParam();
  StartGame(10000);
  player->mana = c.mana;
  player->energy = c.energy;
  // All three item counts get the same number, so a case need not know which item its spell uses.
  player->itemcount = {c.items, c.items, c.items};
  // Drops what was recorded while the game started, so only this DrawHUD is examined.
  rec.Clear();
  DrawHUD();
  std::vector<Call> at;
  for (const auto& r : Rects()) {
    if (r.x == SpellSlotX(c.slot)) at.push_back(r);
  }
  ASSERT_FALSE(at.empty());
  // The background is the first rectangle at the slot's x; a gauge can only come after it.
  EXPECT_EQ(at[0].r, c.background);
  // Lack of mana is judged before lack of energy. Spell 1 needs half of 1000000, so with 100000 it
  // is 400000 short, and the gauge shows although the energy is 0 too.
  if (c.fill_height != 0) {
    ASSERT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[0].alpha, 0.5f);
    EXPECT_EQ(at[1].y, 672 + 64);
    EXPECT_EQ(at[1].h, c.fill_height);
  } else {
    EXPECT_EQ(at.size(), 1u);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Hud, SlotStates, ::testing::Values(
    SlotCase{"castable", 0, 1000000, 1000000, 5, 56, 0},
    SlotCase{"short_of_energy", 0, 1000000, 249999, 5, 112, 0},
    // 400000 missing of 1000000: fill 25, the gauge 39 pixels high.
    SlotCase{"short_of_mana_decides_first", 1, 100000, 0, 5, 187, 25 - 64},
    SlotCase{"exact_mana_is_enough", 1, 500000, 1000000, 5, 56, 0},
    SlotCase{"item_spell_without_items", 5, 1000000, 1000000, 0, 112, 0},
    SlotCase{"item_spell_with_items", 7, 0, 50000, 1, 56, 0}
    ), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Hud, BuffSlotShowsTheStatusIcon) {
  StartGame(10000);
  for (int buff : {1, 2}) {
    player->buff = buff;
    rec.Clear();
    DrawHUD();
    bool found = false;
    // Other slots take their icons from the same image, so x 320 singles out the buff slot. The
    // flag makes the test fail when no icon is drawn there at all.
    for (const auto& c : Of(img_icons.get())) {
      if (c.x == 320) {
        EXPECT_EQ(c.frame, buff == 1 ? 8 : 9);
        found = true;
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(Hud, TooltipOfTheSelectedSpellIsCentredOnTheBaseline) {
  selected_spell = 5;
  DrawHUD();
  // "Heilt den Spieler." drawn in yellow by the small font.
  std::vector<Call> glyphs;
  for (const auto& c : Of(font_256->image.get())) {
    // Yellow has no blue part, which separates the tooltip from other text drawn with the same
    // font.
    if (c.b == 0) glyphs.push_back(c);
  }
  // Spaces are drawn as glyphs too, so the count equals the length of the text.
  ASSERT_EQ(glyphs.size(), std::string("Heilt den Spieler.").size());
  EXPECT_EQ(glyphs[0].frame, 'H');
  const float width = font_256->GetWidth("Heilt den Spieler.");
  // Centred on x 512, with the pen offset_x left of the text's edge. The tolerance of 1 allows for
  // the cut to whole pixels.
  EXPECT_NEAR(glyphs[0].x, 512 - font_256->offset_x - width / 2, 1.0);
  // The baseline is at 763 and a cell's top lies offset_y above it.
  EXPECT_EQ(glyphs[0].y, 763 - font_256->offset_y);
}

// The scene is clipped above the strip only when the HUD's image hides all
// of the strip; a modded image with a see-through pixel, too small an
// image or a moved handle leaves it drawn in full.
TEST_F(Hud, HidesTheStripOnlyWithAnOpaqueImageFillingIt) {
  auto image = [](int w, int h, bool hole) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    // Changes the alpha byte of the middle pixel, the fourth of its four bytes, from 255 to 254:
    // the smallest possible step must already count as see-through.
    if (hole) px[(static_cast<std::size_t>(h / 2) * w + w / 2) * 4 + 3] = 254;
    return Image::FromPixels(w, h, std::move(px));
  };
  struct Case {
    const char* name;
    ImagePtr hud;
    bool hides;
  };
  // Large enough and fully opaque, so the moved handle alone is what must make the answer no.
  const ImagePtr shifted = image(1024, 128, false);
  shifted->SetHandle(0, 1);
  const Case cases[] = {
      {"opaque, the strip's size", image(1024, 128, false), true},
      {"opaque, larger", image(1100, 200, false), true},
      {"one pixel see-through", image(1024, 128, true), false},
      {"too narrow", image(1023, 128, false), false},
      {"too low", image(1024, 127, false), false},
      {"handle moved", shifted, false},
      {"none", nullptr, false},
  };
  // img_hud is global and other tests draw with it, so the loaded image is kept and put back
  // before the final check.
  const ImagePtr kept = img_hud;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    img_hud = c.hud;
    EXPECT_EQ(HudHidesStrip(), c.hides);
  }
  img_hud = kept;
  EXPECT_TRUE(HudHidesStrip()) << "the game's own HUD image";
}

}  // namespace
