// Routing a frame's input: what the screen on top takes never reaches the
// player's command, and what the rules read is all in it.
#include "shell/input/input_route.h"

#include <gtest/gtest.h>

namespace {

// A frame in which everything was pressed at once.
FrameInput Everything() {
  FrameInput in;
  in.time = 5000;
  in.clock = 7000;
  in.mouse_x = 300;
  in.mouse_y = 200;
  in.mouse_hits = 1;
  in.key_w = in.key_d = true;
  in.escape_hits = 1;
  in.spell_key_hits[4] = 1;
  in.wheel = -2;
  in.pause_hits = 1;
  in.any_presses = 5;
  in.focus_lost = true;
  in.mute_hits = 1;
  in.menu_steps = 1;
  in.last_press = 77;
  return in;
}

TEST(InputRoute, EachPressGoesToTheRulesOrToTheScreenOnTop) {
  struct Case {
    InputClaim claim;
    // Where the presses end up: in the command, or in the screens' input.
    bool rules_keys;  // walk keys, hotkeys, wheel, P, any press
    bool rules_click, rules_escape;
    bool ui_click, ui_escape, ui_pause;
  };
  // clang-format off
  const Case cases[] = {
      {InputClaim::kNothing,  true,  true,  true,  false, false, false},
      {InputClaim::kPointer,  true,  false, true,  true,  false, false},
      {InputClaim::kMenuKeys, true,  false, false, true,  true,  false},
      {InputClaim::kAll,      false, false, false, true,  true,  true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.claim));
    const RoutedInput r = RouteInput(Everything(), c.claim);
    const PlayerCommand& cmd = r.command;
    // Time, the pointer and the focus are the rules' whatever is on top.
    EXPECT_EQ(cmd.time, 5000);
    EXPECT_EQ(cmd.mouse_x, 300);
    EXPECT_EQ(cmd.mouse_y, 200);
    EXPECT_TRUE(cmd.focus_lost);
    EXPECT_EQ(cmd.key_w && cmd.key_d, c.rules_keys);
    EXPECT_EQ(cmd.spell_key_hits[4], c.rules_keys ? 1 : 0);
    EXPECT_EQ(cmd.wheel, c.rules_keys ? -2 : 0);
    EXPECT_EQ(cmd.pause_hits, c.rules_keys ? 1 : 0);
    EXPECT_EQ(cmd.any_presses, c.rules_keys ? 5 : 0);
    EXPECT_EQ(cmd.mouse_hits, c.rules_click ? 1 : 0);
    EXPECT_EQ(cmd.escape_hits, c.rules_escape ? 1 : 0);
    // A press goes to one side only.
    EXPECT_EQ(r.ui.clicks, c.ui_click ? 1 : 0);
    EXPECT_EQ(r.ui.escape_hits, c.ui_escape ? 1 : 0);
    EXPECT_NE(cmd.mouse_hits, r.ui.clicks);
    EXPECT_NE(cmd.escape_hits, r.ui.escape_hits);
    EXPECT_EQ(r.ui.pause_hits, c.ui_pause ? 1 : 0);
    // The screens' own switches are never the rules'.
    EXPECT_EQ(r.ui.clock, 7000);
    EXPECT_EQ(r.ui.mute_hits, 1);
    EXPECT_EQ(r.ui.menu_steps, 1);
    EXPECT_EQ(r.ui.last_press, 77);
  }
}

}  // namespace
