// A game played with a gamepad through SDL's game controller API: a
// virtual pad (SDL_JoystickAttachVirtual) stands in for a real one, and the
// window's own input, the main loop's sampling and the frame do the rest.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "clean_world.h"
#include "combat/projectile.h"
#include "core/world.h"
#include "light/light_source.h"
#include "minds/figure_human.h"
#include "object_list_inspection.h"
#include "platform/random.h"
#include "render_fixture.h"
#include "scoped_graphics.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/input/frame_sampler.h"
#include "shell/profile/settings.h"
#include "shell/ui/menu.h"

namespace {

class Gamepad : public CleanWorld {
protected:
  void SetUp() override {
    SeedRnd(11);
    StartUp(VENDRAL_GFX_DIR);
    // Plugged in while the game runs.
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index_);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
    Frames(2);
    ASSERT_TRUE(TestWindow().input().Pad().connected) << "the game did not open the pad";
  }
  void TearDown() override {
    if (pad_) SDL_JoystickClose(pad_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    TestWindow().PumpEvents();
    EXPECT_FALSE(TestWindow().input().Pad().connected) << "the pulled pad is still open";
  }

  // Main-loop frames: events, sampling, the frame with one tick.
  FrameResult Frames(int count) {
    FrameResult result = FrameResult::kContinue;
    for (int i = 0; i < count && result == FrameResult::kContinue; ++i) {
      TestWindow().PumpEvents();
      clock_ms_ += 16;
      result = RunFrame(sampler_.Sample(TestWindow().input(), clock_ms_, bindings()), 1);
    }
    return result;
  }
  void Press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad_, button, 1);
    Frames(1);
    SDL_JoystickSetVirtualButton(pad_, button, 0);
    Frames(1);
  }
  void Axis(SDL_GameControllerAxis axis, int value) {
    SDL_JoystickSetVirtualAxis(pad_, axis, static_cast<Sint16>(value));
  }

  ScopedGraphics layer_{TestWindow().graphics()};
  int index_ = -1;
  SDL_Joystick* pad_ = nullptr;
  FrameSampler sampler_;
  int clock_ms_ = 1000;
};

TEST_F(Gamepad, StartWalkAimCastAndBackToTheMenu) {
  // The first press shows the highlight on "Spiel starten", the second
  // presses it.
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(game_state, kStateMenu);
  EXPECT_TRUE(menu_focus_shown);
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(game_state, kStatePlaying);
  ASSERT_TRUE(player);

  // Walk right ("absolut" steering).
  const float x0 = player->posx, y0 = player->posy;
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Frames(20);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_GT(player->posx, x0 + 10);
  EXPECT_FLOAT_EQ(player->posy, y0);

  // Aim up: the pointer and its light stand above the figure, which faces it.
  Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32767);
  Frames(2);
  EXPECT_EQ(mouse_x, static_cast<int>(std::lround(player->posx)));
  EXPECT_NEAR(mouse_y, player->posy - 120, 1);
  EXPECT_FLOAT_EQ(cursor_light->y, static_cast<float>(mouse_y));
  EXPECT_NEAR(player->rotation, -90.0f, 0.5f);  // the pointer is on whole pixels

  // The trigger casts the selected light attack, flying up.
  ASSERT_EQ(projectile_list.Size(), 0u);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Frames(1);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  Frames(1);
  ASSERT_EQ(projectile_list.Size(), 1u);
  EXPECT_LT(Items(projectile_list)[0]->posy, player->posy);

  // Start is Escape: back to the menu, the game discarded.
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(game_state, kStateMenu);
  EXPECT_FALSE(player);
}

}  // namespace
