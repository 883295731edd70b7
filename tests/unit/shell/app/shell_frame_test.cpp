#include <gtest/gtest.h>

#include <climits>

#include "light/light_source.h"
#include "minds/figure_ai.h"
#include "minds/figure_human.h"
#include "object_list_inspection.h"
#include "shell/profile/settings.h"
#include "shell/ui/font.h"
#include "shell/ui/menu.h"
#include "shell_fixture.h"

namespace {

using Frame = ShellTest;

struct WheelCase {
  int start;
  int wheel;
  int expected;
};

class WheelWrap : public ShellTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelWrap, SelectionStaysInRange) {
  const WheelCase& c = GetParam();
  selected_spell = c.start;
  FrameInput in = Idle();
  in.wheel = c.wheel;
  RunFrame(in, 1);
  EXPECT_EQ(selected_spell, c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Frame, WheelWrap, ::testing::Values(
    WheelCase{0, 1, 7},
    WheelCase{7, -1, 0},
    WheelCase{3, 2, 1},
    WheelCase{5, -17, 6},
    WheelCase{2, 8 * 1000 + 3, 7},
    WheelCase{0, INT_MAX, 1},
    WheelCase{0, INT_MIN, 0},
    WheelCase{4, 0, 4}
    ));
// clang-format on

TEST_F(Frame, EscapeInMenuQuits) {
  EXPECT_EQ(RunFrame(Idle(), 1), FrameResult::kContinue);
  EXPECT_EQ(RunFrame(Escape(), 1), FrameResult::kQuit);
}

TEST_F(Frame, MenuButtonsCycleChoicesAndStartTheGame) {
  RunFrame(Click(512, 128), 1);
  EXPECT_EQ(settings().difficulty, 1);
  RunFrame(Click(512, 128), 1);
  RunFrame(Click(512, 128), 1);
  EXPECT_EQ(settings().difficulty, 0);
  RunFrame(Click(512, 224), 1);
  EXPECT_EQ(settings().steering, 1);
  RunFrame(Click(512, 224), 1);
  EXPECT_EQ(settings().steering, 0);
  // Hovering without a click changes nothing.
  FrameInput hover = Idle();
  hover.mouse_x = 512;
  hover.mouse_y = 128;
  RunFrame(hover, 1);
  EXPECT_EQ(settings().difficulty, 0);

  RunFrame(Click(512, 128), 1);
  RunFrame(Click(512, 128), 1);  // "schwer"
  EXPECT_EQ(RunFrame(Click(512, 416), 1), FrameResult::kContinue);
  EXPECT_EQ(game_state, kStatePlaying);
  EXPECT_EQ(difficulty_value, 100);
  ASSERT_TRUE(player);
  ASSERT_TRUE(boss);
  EXPECT_EQ(RunFrame(Click(512, 512), 1), FrameResult::kContinue)
      << "the quit button is not there while playing";
}

TEST_F(Frame, QuitButtonEndsTheProgram) {
  EXPECT_EQ(RunFrame(Click(700, 540), 1), FrameResult::kQuit);
}

TEST_F(Frame, EscapeInPlayDiscardsTheGameWithoutQuitting) {
  StartGame(1000);
  EXPECT_EQ(RunFrame(Idle(), 1), FrameResult::kContinue);
  EXPECT_EQ(RunFrame(Escape(), 1), FrameResult::kContinue);
  EXPECT_EQ(game_state, kStateMenu);
  EXPECT_FALSE(player);
  EXPECT_FALSE(boss);
  EXPECT_TRUE(figure_list.Empty());
  EXPECT_TRUE(obstacle_list.Empty());
  EXPECT_TRUE(spawnpoint_list.Empty());
  ASSERT_EQ(light_list.Size(), 1u);
  EXPECT_EQ(Items(light_list)[0], cursor_light);
  // The next Escape, in the menu, quits.
  EXPECT_EQ(RunFrame(Escape(), 1), FrameResult::kQuit);
}

struct OutcomeCase {
  const char* name;
  bool boss_down;
  bool player_down;
  bool escape;
  int state;
  const char* message;
};

class Outcome : public ShellTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, DecidedAfterTheTicks) {
  const OutcomeCase& c = GetParam();
  StartGame(10000);
  // Far enough below zero that one tick of regeneration does not save them.
  if (c.boss_down) boss->health = -1000;
  if (c.player_down) player->health = -1000;
  FrameInput in = c.escape ? Escape() : Idle();
  EXPECT_EQ(RunFrame(in, 1), FrameResult::kContinue);
  EXPECT_EQ(game_state, c.state);
  EXPECT_EQ(end_message, c.message);
  EXPECT_FALSE(player);
  EXPECT_TRUE(figure_list.Empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Frame, Outcome, ::testing::Values(
    OutcomeCase{"won", true, false, false, kStateEnd, "Du hast den Boss besiegt und das Spiel gewonnen!"},
    OutcomeCase{"lost", false, true, false, kStateEnd, "Du hast leider verloren."},
    OutcomeCase{"both_down_is_a_win", true, true, false, kStateEnd, "Du hast den Boss besiegt und das Spiel gewonnen!"},
    OutcomeCase{"escape_wins_over_the_end_screen", true, false, true, kStateMenu, "Du hast den Boss besiegt und das Spiel gewonnen!"}
    ), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Frame, EndScreenReturnsToMenu) {
  StartGame(10000);
  player->health = -1000;
  RunFrame(Idle(), 1);
  ASSERT_EQ(game_state, kStateEnd);
  EXPECT_EQ(RunFrame(Escape(), 1), FrameResult::kContinue);
  EXPECT_EQ(game_state, kStateMenu);

  StartGame(10000);
  player->health = -1000;
  RunFrame(Idle(), 1);
  ASSERT_EQ(game_state, kStateEnd);
  RunFrame(Click(512, 512, 1400), 1);
  EXPECT_EQ(game_state, kStateMenu);
}

// A press within a third of a second after the screen changed does not
// count; from 333 ms on it does. The end screen came up at 1000.
class PressDelay : public ShellTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(PressDelay, EndScreenButtonCountsOnlyAfterAThirdOfASecond) {
  const auto [after, counts] = GetParam();
  StartGame(10000);
  player->health = -1000;
  RunFrame(Idle(1000), 1);
  ASSERT_EQ(game_state, kStateEnd);
  RunFrame(Click(512, 512, 1000 + after), 1);
  EXPECT_EQ(game_state, counts ? kStateMenu : kStateEnd);
}

INSTANTIATE_TEST_SUITE_P(Frame, PressDelay,
                         ::testing::Values(std::pair{0, false}, std::pair{200, false},
                                           std::pair{332, false}, std::pair{333, true},
                                           std::pair{5000, true}));

// A double click on "erneut spielen": the first press returns to the menu,
// the second lands on "Spiel beenden" beneath it and must not quit.
TEST_F(Frame, DoubleClickOnPlayAgainDoesNotQuit) {
  StartGame(10000);
  boss->health = -1000;
  RunFrame(Idle(1000), 1);
  ASSERT_EQ(game_state, kStateEnd);
  EXPECT_EQ(RunFrame(Click(512, 512, 2000), 1), FrameResult::kContinue);
  ASSERT_EQ(game_state, kStateMenu);
  EXPECT_EQ(RunFrame(Click(512, 512, 2016), 1), FrameResult::kContinue);
  EXPECT_EQ(RunFrame(Click(512, 512, 2150), 1), FrameResult::kContinue);
  // A deliberate press a moment later quits as before.
  EXPECT_EQ(RunFrame(Click(512, 512, 2400), 1), FrameResult::kQuit);
}

// Escape during play brings the menu up; a press right after it is ignored.
TEST_F(Frame, MenuAfterEscapeIgnoresAnImmediatePress) {
  RunFrame(Click(512, 416, 500), 1);
  ASSERT_EQ(game_state, kStatePlaying);
  RunFrame(Escape(1000), 1);
  ASSERT_EQ(game_state, kStateMenu);
  RunFrame(Click(512, 128, 1100), 1);
  EXPECT_EQ(settings().difficulty, 0);
  RunFrame(Click(512, 128, 1400), 1);
  EXPECT_EQ(settings().difficulty, 1);
}

TEST_F(Frame, FirstFrameRunsOneTickThenWhatTheTimerReturned) {
  StartGame(10000);
  player->energy = 0;
  FrameDriver driver;
  EXPECT_EQ(driver.PendingTicks(), 1);
  driver.Frame(Idle(1000));
  EXPECT_EQ(player->energy, 10000);
  // A stall of four timer ticks: the next frame catches up with four update
  // ticks, all seeing the same input and time.
  driver.TimerWaited(4);
  driver.Frame(Idle(1070));
  EXPECT_EQ(player->energy, 50000);
  EXPECT_EQ(game_time, 1070);
}

// After a long stall (the process stopped, a debugger) a frame runs at most
// kMaxTicksPerFrame ticks; anything a slow frame needs passes unchanged.
TEST_F(Frame, TicksPerFrameAreCappedAfterAStall) {
  FrameDriver driver;
  const std::pair<int, int> cases[] = {{1, 1},   {6, 6},    {29, 29},     {30, 30},
                                       {31, 30}, {600, 30}, {1 << 30, 30}};
  for (const auto& [waited, run] : cases) {
    driver.TimerWaited(waited);
    EXPECT_EQ(driver.PendingTicks(), run) << waited;
  }
  StartGame(10000);
  player->energy = 0;
  driver.TimerWaited(100000);
  driver.Frame(Idle(1000));
  EXPECT_EQ(player->energy, 30 * 10000);
}

TEST_F(Frame, EveryTickOfAFrameSeesTheClick) {
  StartGame(10000);
  // Facing right, with only the light attack's 250000 energy available now
  // and again after 25 more ticks.
  player->energy = 250000;
  FrameInput in = Click(600, 500);
  RunFrame(in, 26);
  EXPECT_EQ(projectile_list.Size(), 2u);
}

TEST_F(Frame, DrawsMapFirstAndCursorLast) {
  RunFrame(Idle(), 1);
  const auto& calls = rec.Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().image, img_map.get());
  EXPECT_EQ(calls.front().blend, kBlendSolid);
  EXPECT_EQ(calls.back().image, img_cursor.get());
  EXPECT_EQ(calls.back().x, 5);
  EXPECT_EQ(calls.back().y, 5);
  EXPECT_EQ(calls.back().r, 0);
  EXPECT_EQ(calls.back().g, 255);
  EXPECT_EQ(calls.back().b, 255);
  EXPECT_FLOAT_EQ(cursor_light->x, 5);
}

struct HitCase {
  int x, y;
  bool inside;
};

class ButtonArea : public ShellTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ButtonArea, RightAndBottomEdgesAreOutside) {
  ui_pointer = {GetParam().x, GetParam().y, 2};
  EXPECT_EQ(MenuButton("Spiel starten", 512, 416), GetParam().inside ? 2 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Frame, ButtonArea, ::testing::Values(
    HitCase{256, 384, true},
    HitCase{767, 447, true},
    HitCase{768, 416, false},
    HitCase{512, 448, false},
    HitCase{255, 416, false},
    HitCase{512, 383, false}
    ));
// clang-format on

TEST_F(Frame, ButtonTextIsYellowAndWhiteUnderTheMouse) {
  ui_pointer = {0, 0, 0};
  MenuButton("A", 512, 128);
  ui_pointer = {512, 128, 0};
  MenuButton("A", 512, 128);
  std::vector<RecordingGraphics::Call> glyphs;
  for (const auto& c : rec.Calls()) {
    if (c.image == font_512_bold->image.get()) glyphs.push_back(c);
    if (c.image == img_button.get()) {
      EXPECT_EQ(c.x, 256);
      EXPECT_EQ(c.y, 96);
      EXPECT_EQ(c.b, 255) << "the button image is never tinted";
    }
  }
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].frame, 'A');
  EXPECT_EQ(glyphs[0].b, 0);
  EXPECT_EQ(glyphs[1].b, 255);
}

}  // namespace
