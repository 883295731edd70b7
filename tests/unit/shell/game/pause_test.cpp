// Pausing play: no tick runs and game time stands still, so nothing that
// counts game time (spawn timers, particle lifetimes) jumps on resuming.
#include "shell/game/pause.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/tables.h"
#include "hand_input.h"
#include "light/particle.h"
#include "minds/figure_human.h"
#include "object_list_inspection.h"
#include "shell/input/frame_sampler.h"
#include "shell/profile/settings.h"
#include "shell/ui/font.h"
#include "shell_fixture.h"

namespace {

TEST(GameClock, StandsStillWhilePaused) {
  struct Step {
    int clock_ms;
    bool paused;
    int time;
  };
  GameClock clock;
  const std::vector<Step> steps = {
      {1000, false, 1000},
      {1016, false, 1016},
      // Paused: the time of the last running sample, however long it lasts.
      {1032, true, 1016},
      {31032, true, 1016},
      {91000, true, 1016},
      // Running again: on from there, not from the platform's clock.
      {91016, false, 1032},
      {91032, false, 1048}};
  for (const Step& s : steps) {
    EXPECT_EQ(clock.Time(s.clock_ms, s.paused), s.time) << "at " << s.clock_ms;
  }
}

// A slower game: the clock and the ticks both run at the chosen share, the
// parts of a millisecond or a tick carried on so nothing is lost over time;
// at 100 % exactly the timer's.
TEST(GameSpeed, ClockAndTicksRunAtTheChosenShare) {
  for (const int percent : {100, 80, 60}) {
    SCOPED_TRACE(percent);
    GameClock clock;
    GameSpeedTicks speed;
    int ticks = 0, time = 0;
    for (int frame = 0; frame <= 600; ++frame) {
      // The real loop's steps: 16 or 17 ms, now and then two ticks.
      const int clock_ms = 5000 + frame * 50 / 3;
      time = clock.Time(clock_ms, false, percent);
      if (frame > 0) ticks += speed.Ticks(frame % 97 == 96 ? 2 : 1, percent);
    }
    const int real_ticks = 600 + 600 / 97;
    EXPECT_NEAR(ticks, real_ticks * percent / 100, 1);
    EXPECT_NEAR(time - 5000, 10000 * percent / 100, 1);
    if (percent == 100) {
      EXPECT_EQ(ticks, real_ticks);
    }
  }
}

TEST(GameSpeed, TheClockStillStandsWhilePausedWhenSlowed) {
  GameClock clock;
  EXPECT_EQ(clock.Time(1000, false, 60), 1000);
  EXPECT_EQ(clock.Time(2000, false, 60), 1600);
  EXPECT_EQ(clock.Time(9000, true, 60), 1600);
  EXPECT_EQ(clock.Time(9500, false, 60), 1900);
}

class Pause : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartGame(10000);
  }
  // One frame of the main loop at this platform clock, with 3 ticks.
  void Frame(int clock_ms) {
    RunFrame(sampler.Sample(input, clock_ms, bindings()), 3);
    clock_ms_ = clock_ms;
  }
  void Frames(int count, int step_ms = 16) {
    for (int i = 0; i < count; ++i) Frame(clock_ms_ + step_ms);
  }

  HandInput input;
  FrameSampler sampler;
  int clock_ms_ = 1000;
};

TEST_F(Pause, PFreezesTicksAndTimeUntilPressedAgain) {
  input.walk_right = true;
  Frame(1000);
  EmitParticle(300, 300, 1, 0, 1, color_cursor, 500, 1);
  const auto particle = Items(particle_list).back();
  Frames(2);
  const float x_running = player->posx;
  EXPECT_GT(x_running, 190);

  input.p_hits = 1;
  Frames(1);
  EXPECT_EQ(pause_state, kPausedByPlayer);
  const float x = player->posx;
  const int energy = player->energy;
  const float particle_x = particle->posx;
  const int time = game_time;
  // A minute of paused frames: the walk key is held, many ticks elapse.
  Frames(10, 6000);
  EXPECT_EQ(player->posx, x);
  EXPECT_EQ(player->energy, energy);
  EXPECT_EQ(particle->posx, particle_x);
  EXPECT_EQ(game_time, time);
  EXPECT_TRUE(particle_list.Contains(particle.get())) << "a short particle outlived the pause";

  input.p_hits = 1;
  Frames(1);
  EXPECT_EQ(pause_state, kRunning);
  EXPECT_EQ(player->posx, x) << "the resuming frame stands still too";
  Frames(1);
  EXPECT_GT(player->posx, x);
  EXPECT_LE(game_time - time, 3 * 16) << "game time jumped on resuming";
  EXPECT_TRUE(particle_list.Contains(particle.get()));
}

TEST_F(Pause, FocusLossPausesUntilAnyPress) {
  Frames(2);
  input.focus_losses = 1;
  Frames(1);
  EXPECT_EQ(pause_state, kPausedByFocus);
  Frames(5);
  EXPECT_EQ(pause_state, kPausedByFocus);
  // Any key, click or button: the press only resumes.
  input.presses = 1;
  Frames(1);
  EXPECT_EQ(pause_state, kRunning);
  // A P-pause is not ended by other presses.
  input.p_hits = 1;
  Frames(1);
  input.presses = 1;
  Frames(1);
  EXPECT_EQ(pause_state, kPausedByPlayer);
}

TEST_F(Pause, EscapeWhilePausedGoesToTheMenuAndPDoesNothingThere) {
  input.p_hits = 1;
  Frames(1);
  ASSERT_EQ(pause_state, kPausedByPlayer);
  input.escape_hits = 1;
  Frames(1);
  EXPECT_EQ(game_state, kStateMenu);
  EXPECT_EQ(pause_state, kRunning);
  EXPECT_FALSE(player);
  input.p_hits = 1;
  input.focus_losses = 1;
  Frames(1);
  EXPECT_EQ(pause_state, kRunning);
}

// The sign: the whole picture dimmed, then the font's glyphs over it.
TEST_F(Pause, OnlyPausedFramesDrawTheSign) {
  auto dimmed_then_text = [&] {
    bool dimmed = false;
    for (const auto& call : rec.Calls()) {
      if (call.kind == RecordingGraphics::Kind::Rect && call.w == 1024 && call.h == 768 &&
          call.r == 0 && call.alpha == 0.5f)
        dimmed = true;
      if (dimmed && call.image == font_512_bold->image.get()) return true;
    }
    return false;
  };
  Frames(1);
  EXPECT_FALSE(dimmed_then_text());
  input.p_hits = 1;
  Frames(1);
  rec.Clear();
  Frames(1);
  EXPECT_TRUE(dimmed_then_text());
}

}  // namespace
