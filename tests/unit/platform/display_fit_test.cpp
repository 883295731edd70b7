// Where the 1024 × 768 picture goes in windows of other sizes, and which
// picture pixel a window point lands on.
#include "platform/display_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct FitCase {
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

// Screens from 800 x 600 to 5K, some with a panel taking part of them.
TEST(DisplayFit, OpensAtTheLargestSizeThatFitsTheUsableArea) {
  struct Case {
    PixelRect usable;
    PixelRect place;
  };
  for (const Case& c : {
           // Whole multiples where the picture fits at least once.
           Case{{0, 0, 1920, 1040}, {448, 136, 1024, 768}},
           Case{{0, 0, 1280, 1024}, {128, 128, 1024, 768}},
           Case{{0, 0, 3840, 2120}, {896, 292, 2048, 1536}},
           Case{{0, 0, 2560, 1440}, {768, 336, 1024, 768}},
           Case{{0, 0, 5120, 2880}, {1024, 288, 3072, 2304}},
           // Smaller screens: a fraction, the picture's shape kept, wholly on
           // the screen with room left for a title bar.
           Case{{0, 0, 800, 600}, {43, 32, 714, 536}},
           Case{{0, 0, 1366, 768}, {214, 32, 938, 704}},
           Case{{0, 0, 1024, 768}, {43, 32, 938, 704}},
           // A panel at the top: the window stays below it.
           Case{{0, 32, 1366, 736}, {235, 64, 896, 672}},
           // A tall narrow screen: the width decides.
           Case{{0, 0, 600, 1024}, {8, 293, 584, 438}},
           // Tiny: never below the smallest window.
           Case{{0, 0, 200, 150}, {-28, -21, 256, 192}},
           // Nothing known about the screen: the picture's own size.
           Case{{0, 0, 0, 0}, {0, 0, 1024, 768}},
       }) {
    EXPECT_EQ(OpeningPlace(1024, 768, c.usable), c.place)
        << c.usable.x << ", " << c.usable.y << ", " << c.usable.w << " x " << c.usable.h;
  }
}

}  // namespace
