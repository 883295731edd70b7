/*
 * Plays 6000 frames of random input on each of the three difficulties and checks the game state
 * after every frame. The state before a frame picks its input: random play while a game runs,
 * otherwise a click meant to lead back into one. The state after it picks the checks.
 */
#include <gtest/gtest.h>

#include <random>

#include "figures/figure.h"
#include "minds/figure_human.h"
#include "shell/profile/settings.h"
#include "shell_fixture.h"

namespace {

class LongRun : public ShellTest, public ::testing::WithParamInterface<int> {};

// Thousands of frames of random play on one difficulty: the game must neither
// crash nor break its invariants (the sanitizer build checks memory and leaks).
TEST_P(LongRun, RandomInputKeepsTheGameSound) {
  settings().difficulty = GetParam();
  // Seeded from the difficulty (1000 to 1002), so a failing run can be repeated with the same
  // input.
  std::mt19937 input_rng(1000 + GetParam());
  auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(input_rng) < percent;
  };
  auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(input_rng); };

  FrameDriver driver;
  int time = 1000;
  int games = 0;
  for (int frame = 0; frame < 6000; ++frame) {
    FrameInput in;
    in.time = time;
    in.mouse_x = between(0, 1023);
    in.mouse_y = between(0, 767);
    in.key_w = chance(30);
    in.key_a = chance(30);
    in.key_s = chance(30);
    in.key_d = chance(30);
    in.wheel = chance(5) ? between(-3, 3) : 0;
    for (int& hit : in.spell_key_hits) hit = chance(3);
    if (game_state == kStatePlaying) {
      in.mouse_hits = chance(20);
      // Escape falls on frames 1999, 3999 and 5999, if a game is running then, so leaving in
      // mid-game is covered too.
      in.escape_hits = frame % 2000 == 1999;
    } else {
      // Find the way back into a game through the buttons.
      in.mouse_x = 512;
      in.mouse_y = game_state == kStateMenu ? 416 : 512;
      in.mouse_hits = 1;
      if (game_state == kStateMenu) ++games;
    }
    ASSERT_EQ(driver.Frame(in), FrameResult::kContinue) << "frame " << frame;
    const int ticks = chance(10) ? between(2, 6) : 1;
    driver.TimerWaited(ticks);
    // The clock moves with the ticks plus 0 to 3 ms of jitter: 6 ticks add 96 to 99.
    time += 16 * ticks + between(0, 3);

    ASSERT_GE(selected_spell, 0);
    ASSERT_LT(selected_spell, 8);
    if (game_state == kStatePlaying) {
      ASSERT_TRUE(player);
      ASSERT_LE(figure_list.Size(), 1u + 10u + 1u);
      figure_list.ForEach([](TFigure& f) {
        EXPECT_GE(f.posx, 48.0f);
        EXPECT_LE(f.posx, 975.0f);
        EXPECT_GE(f.posy, 48.0f);
        EXPECT_LE(f.posy, 591.0f);
      });
    } else {
      // The very frame that leaves a game must already have emptied both lists.
      ASSERT_TRUE(figure_list.Empty());
      ASSERT_TRUE(drop_list.Empty());
    }
  }
  EXPECT_GE(games, 1);
}

// The parameter indexes the names directly, so a further difficulty below needs its name here.
std::string DifficultyName(const ::testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"leicht", "mittel", "schwer"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Game, LongRun, ::testing::Values(0, 1, 2), DifficultyName);

}  // namespace
