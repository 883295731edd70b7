// The main loop does not redraw a still screen: the menu or the end screen
// with the mouse at rest, nothing clicked and no particle alive.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/reset.h"
#include "core/tables.h"
#include "core/world.h"
#include "light/particle.h"
#include "minds/figure_ai.h"
#include "shell_fixture.h"

namespace {

class StillScreenTest : public ShellTest {
protected:
  // Runs a frame through the driver; returns whether it drew anything.
  bool DriverFrame(const FrameInput& in) {
    rec.Clear();
    driver.Frame(in);
    EXPECT_EQ(driver.Drawn(), !rec.Calls().empty());
    return driver.Drawn();
  }

  FrameDriver driver;
};

// Drawn again only every half second (30 frames), in case the window system
// lost a picture.
TEST_F(StillScreenTest, MenuAtRestIsDrawnOnceThenLeftOnScreen) {
  EXPECT_TRUE(DriverFrame(Idle(1000)));
  for (int i = 1; i <= 30; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(DriverFrame(Idle(1000 + 16 * i * i)));  // time alone changes nothing on it
  }
  EXPECT_TRUE(DriverFrame(Idle(20000)));
  EXPECT_FALSE(DriverFrame(Idle(20016)));
}

// Each change the player could see, made between two frames at rest.
TEST_F(StillScreenTest, AnythingThatChangesThePictureIsDrawn) {
  struct Case {
    std::string name;
    std::function<void(FrameInput&)> change;
    int frames_drawn;  // the changed frame, and the one after it
  };
  const Case cases[] = {
      {"mouse moved", [](FrameInput& in) { in.mouse_x = 300; }, 1},
      {"click beside the buttons", [](FrameInput& in) { in.mouse_hits = 1; }, 2},
      {"wheel turned", [](FrameInput& in) { in.wheel = 1; }, 1},
      {"particle alive", [](FrameInput&) { EmitParticle(100, 100, 0, 0, 1, color_heal, 100, 1); },
       2},
      {"pad shows the highlight", [](FrameInput& in) { in.pad_used = true; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    SetGraphics(&rec);
    StartUp(VENDRAL_GFX_DIR);
    driver = FrameDriver();
    DriverFrame(Idle(1000));
    ASSERT_FALSE(DriverFrame(Idle(1016)));
    FrameInput in = Idle(1032);
    c.change(in);
    EXPECT_TRUE(DriverFrame(in));
    FrameInput rest = Idle(1048);
    rest.mouse_x = in.mouse_x;
    // Drawn once more only while something is still moving or was clicked.
    EXPECT_EQ(DriverFrame(rest), c.frames_drawn == 2);
    FrameInput later = Idle(1400);
    later.mouse_x = in.mouse_x;
    DriverFrame(later);  // the particle has faded by now
    EXPECT_FALSE(DriverFrame(later));
  }
}

TEST_F(StillScreenTest, EveryFrameOfAGameIsDrawn) {
  StartGame(10000);
  EXPECT_TRUE(DriverFrame(Idle(1000)));
  EXPECT_TRUE(DriverFrame(Idle(1016)));
}

TEST_F(StillScreenTest, EndScreenAtRestIsDrawnOnce) {
  StartGame(10000);
  boss->health = -1000;                  // past what one tick of regeneration gives back
  EXPECT_TRUE(DriverFrame(Idle(1000)));  // detects the win, draws the end screen
  ASSERT_EQ(game_state, kStateEnd);
  DriverFrame(Idle(5000));  // whatever particles the fight left have faded
  ASSERT_TRUE(particle_list.Empty());
  EXPECT_FALSE(DriverFrame(Idle(5016)));
  EXPECT_TRUE(DriverFrame(Escape(5032)));  // back to the menu
  EXPECT_TRUE(DriverFrame(Idle(5048)));
  EXPECT_FALSE(DriverFrame(Idle(5064)));
}

// Frames run outside the main loop (tests, tools) always draw.
TEST_F(StillScreenTest, RunFrameAlwaysDraws) {
  RunFrame(Idle(1000), 1);
  rec.Clear();
  RunFrame(Idle(1016), 1);
  EXPECT_FALSE(rec.Calls().empty());
}

// "Ton aus" fades out on a menu at rest: drawn until it has gone, then left.
TEST_F(StillScreenTest, MuteNoticeIsDrawnUntilItHasFaded) {
  DriverFrame(Idle(1000));
  ASSERT_FALSE(DriverFrame(Idle(1016)));
  FrameInput in = Idle(1032);
  in.mute_hits = 1;
  EXPECT_TRUE(DriverFrame(in));
  EXPECT_TRUE(DriverFrame(Idle(2000)));  // fading
  EXPECT_TRUE(DriverFrame(Idle(2600)));  // gone: drawn once without it
  EXPECT_FALSE(DriverFrame(Idle(2616)));
}

// A resized or uncovered window has lost its picture: the still screen is
// drawn once more at once, not only at the next half-second refresh.
TEST_F(StillScreenTest, ARedrawRequestDrawsTheStillScreenOnce) {
  DriverFrame(Idle(1000));
  ASSERT_FALSE(DriverFrame(Idle(1016)));
  driver.Redraw();
  EXPECT_TRUE(DriverFrame(Idle(1032)));
  EXPECT_FALSE(DriverFrame(Idle(1048)));
}

}  // namespace
