// Where the 1024 × 768 picture goes in windows of other sizes, and which
// picture pixel a window point lands on.
#include "platform/display_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Window sizes and probe points are in window units, drawable sizes and the picture rectangle in
// drawable pixels; the two differ on a high-DPI screen. The expected game points are in picture
// pixels.
struct FitCase {
  // Shown only as the printed parameter value, not as a test name, so spaces are allowed here.
  std::string name;
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
  int window_w, window_h;
  int drawable_w, drawable_h;
  PixelRect picture;
  struct Probe {
    int wx, wy;
    GamePoint game;
  };
  std::vector<Probe> probes;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, PictureRectAndMouse) {
  const FitCase& c = GetParam();
  const DisplayFit fit{1024, 768, c.window_w, c.window_h, c.drawable_w, c.drawable_h};
  EXPECT_EQ(fit.Picture(), c.picture);
  for (const auto& p : c.probes) {
    const GamePoint g = fit.ToPicture(p.wx, p.wy);
    EXPECT_EQ(g, p.game) << "window point " << p.wx << ", " << p.wy << " gave " << g.x << ", "
                         << g.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    DisplayFit, Fit,
    ::testing::Values(FitCase{"exact",
                              1024,
                              768,
                              1024,
                              768,
                              {0, 0, 1024, 768},
                              {{0, 0, {0, 0}}, {512, 128, {512, 128}}, {1023, 767, {1023, 767}}}},
                      FitCase{"double",
                              2048,
                              1536,
                              2048,
                              1536,
                              {0, 0, 2048, 1536},
                              {{0, 0, {0, 0}},
                               {1, 1, {0, 0}},
                               {2, 3, {1, 1}},
                               {1024, 256, {512, 128}},
                               {2047, 1535, {1023, 767}}}},
                      // 1920 × 1080: scaled by 1.40625, bars of 240 left and right.
                      FitCase{"wide with bars",
                              1920,
                              1080,
                              1920,
                              1080,
                              {240, 0, 1440, 1080},
                              {{240, 0, {0, 0}},
                               {960, 540, {512, 384}},
                               {1679, 1079, {1023, 767}},
                               // In the bars: the nearest edge of the picture.
                               {0, 500, {0, 355}},
                               {239, 0, {0, 0}},
                               {1680, 540, {1023, 384}},
                               {1919, 1079, {1023, 767}}}},
                      // 1024 × 1024: bars of 128 above and below.
                      FitCase{"tall with bars",
                              1024,
                              1024,
                              1024,
                              1024,
                              {0, 128, 1024, 768},
                              {{0, 128, {0, 0}},
                               {512, 256, {512, 128}},
                               {100, 0, {100, 0}},
                               {100, 127, {100, 0}},
                               {700, 896, {700, 767}},
                               {700, 1023, {700, 767}}}},
                      // Half size: a window pixel covers two picture pixels and points at
                      // the one under its centre.
                      FitCase{"half size",
                              512,
                              384,
                              512,
                              384,
                              {0, 0, 512, 384},
                              {{0, 0, {1, 1}}, {256, 64, {513, 129}}, {511, 383, {1023, 767}}}},
                      // A high-DPI window of 1200 × 600 points drawn on 2400 × 1200 pixels:
                      // the picture is 1600 × 1200 pixels; mouse points map through it.
                      FitCase{"high DPI",
                              1200,
                              600,
                              2400,
                              1200,
                              {400, 0, 1600, 1200},
                              {{200, 0, {0, 0}},
                               {600, 300, {512, 384}},
                               {999, 599, {1023, 767}},
                               {100, 300, {0, 384}}}},
                      FitCase{"minimised", 0, 0, 0, 0, {0, 0, 0, 0}, {{10, 10, {0, 0}}}}));

TEST(DisplayFit, OpeningScaleIsTheLargestWholeMultipleThatFits) {
  struct Case {
    int usable_w, usable_h, scale;
  };
  // The scale is the smaller of the two whole quotients: 2560 x 1440 has room for 2 across, but
  // 1440 / 768 is below 2, so it stays at 1, while a height of 1600 holds 2 * 768 = 1536. A screen
  // of 800 x 600 still gets 1, although the picture does not fit on it.
  for (const Case& c :
       {Case{1920, 1040, 1}, Case{1280, 1024, 1}, Case{800, 600, 1}, Case{3840, 2120, 2},
        Case{2560, 1600, 2}, Case{2560, 1440, 1}, Case{5120, 2880, 3}}) {
    EXPECT_EQ(OpeningScale(1024, 768, c.usable_w, c.usable_h), c.scale)
        << c.usable_w << " x " << c.usable_h;
  }
}

// A kept size larger than the screen (a bigger monitor's, or typed in) is
// scaled down into it with its shape kept; one that fits is left alone.
TEST(DisplayFit, AKeptWindowSizeIsFittedToTheScreen) {
  struct Case {
    int w, h, usable_w, usable_h, fit_w, fit_h;
  };
  // The results leave a margin of 16 across and 64 down, so 1280 x 1024 allows 1264 x 960. For
  // 1600 x 1200 the tighter ratio is 1264 / 1600 = 0.79, and 1200 * 0.79 = 948. Fractions are cut
  // off: 300 * 1904 / 16384 is about 34.9 and becomes 34. A usable size of zero leaves the kept
  // size as it is.
  for (const Case& c : {Case{1600, 1200, 1280, 1024, 1264, 948},
                        Case{16384, 16384, 1280, 1024, 960, 960},
                        Case{16384, 300, 1920, 1080, 1904, 34},
                        Case{1024, 768, 1920, 1080, 1024, 768},
                        Case{1264, 960, 1280, 1024, 1264, 960},
                        Case{1600, 1200, 0, 0, 1600, 1200}}) {
    // The function changes its arguments in place, so it works on copies and the messages can
    // still name the original size.
    int w = c.w, h = c.h;
    FitKeptWindowSize(&w, &h, c.usable_w, c.usable_h);
    EXPECT_EQ(w, c.fit_w) << c.w << " x " << c.h << " on " << c.usable_w << " x " << c.usable_h;
    EXPECT_EQ(h, c.fit_h) << c.w << " x " << c.h << " on " << c.usable_w << " x " << c.usable_h;
  }
}

}  // namespace
