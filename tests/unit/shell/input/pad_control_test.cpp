// The gamepad folded into a frame's input: sticks to keys and pointer,
// buttons to clicks, wheel, hotkeys, Escape, pause and the menu highlight.
#include "shell/input/pad_control.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/reset.h"
#include "figure_fixture.h"

namespace {

// Feeds made-up pad states to PadControl::Apply and checks how it changes a FrameInput in place.
// The context passed along gives the game state, whether there is a figure, and where it stands,
// which is the point the right stick aims from. Two tables cover single frames with a new control
// each. The later tests keep one control over several frames, because it remembers the aim and the
// last stick push between calls. The last test carries the result on into a figure's movement.
PadControl::Context Playing(float x = 500, float y = 300) { return {kStatePlaying, true, x, y}; }

// A frame with the mouse resting at (5, 5) and nothing pressed.
FrameInput Resting() {
  // An aimed pointer lands far from (5, 5), so finding that position afterwards means Apply left
  // the mouse alone.
  FrameInput in;
  in.mouse_x = 5;
  in.mouse_y = 5;
  return in;
}

// The y axis grows downwards as on the screen, so -1 is a stick pushed fully up.
PadState Sticks(float lx, float ly, float rx = 0, float ry = 0) {
  PadState pad;
  pad.connected = true;
  pad.left_x = lx;
  pad.left_y = ly;
  pad.right_x = rx;
  pad.right_y = ry;
  return pad;
}

PadState Pressed(PadButton button) {
  PadState pad = Sticks(0, 0);
  // A fresh press shows up both as a hit and as a button that is down, with the sticks centred so
  // that only the button can change the frame.
  pad.hits[button] = 1;
  pad.down[button] = true;
  return pad;
}

struct StickCase {
  std::string name;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
  // instead of the raw bytes of the struct.
  friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }
  PadState pad;
  PadControl::Context context;
  // The walk keys expected to be down; the pointer expected afterwards follows.
  bool w, a, s, d;
  int mouse_x, mouse_y;
};

class PadSticks : public ::testing::TestWithParam<StickCase> {};

TEST_P(PadSticks, WalkAndAim) {
  const StickCase& c = GetParam();
  // A new control for each case, since an aim remembered from an earlier one would move the
  // pointer even with the right stick at rest.
  PadControl control;
  FrameInput in = Resting();
  control.Apply(c.pad, c.context, in);
  // Directions snap to eight: (0.9, -0.3) is close enough to the right to press D alone, while
  // (-0.6, -0.5) is diagonal and presses W and A. How far the stick is pushed does not matter once
  // it is past the dead zone.
  EXPECT_EQ(in.key_w, c.w);
  EXPECT_EQ(in.key_a, c.a);
  EXPECT_EQ(in.key_s, c.s);
  EXPECT_EQ(in.key_d, c.d);
  // The pointer sits 120 pixels from the figure in the stick's direction, however far the stick is
  // pushed. From (500, 300) full right gives 620. Half-way up-left gives 120 * 0.707 = 84.9 on
  // each axis, so (415, 215).
  EXPECT_EQ(in.mouse_x, c.mouse_x);
  EXPECT_EQ(in.mouse_y, c.mouse_y);
}

// At the picture's edge the aim is shortened, not bent. From (50, 400) a full up-left push would
// reach about (-35, 315); it stops where the line meets the left edge, 50 left and 50 up, at (0,
// 350). Clamping x alone would give (0, 315) and turn the aim.
INSTANTIATE_TEST_SUITE_P(
    Pad, PadSticks,
    ::testing::Values(StickCase{"left stick inside the dead zone", Sticks(0.2f, -0.1f), Playing(),
                                false, false, false, false, 5, 5},
                      StickCase{"left stick up", Sticks(0, -1), Playing(), true, false, false,
                                false, 5, 5},
                      StickCase{"left stick a little off right", Sticks(0.9f, -0.3f), Playing(),
                                false, false, false, true, 5, 5},
                      StickCase{"left stick half-way down-right", Sticks(0.4f, 0.4f), Playing(),
                                false, false, true, true, 5, 5},
                      StickCase{"left stick up-left", Sticks(-0.6f, -0.5f), Playing(), true, true,
                                false, false, 5, 5},
                      StickCase{"right stick right", Sticks(0, 0, 1, 0), Playing(), false, false,
                                false, false, 620, 300},
                      StickCase{"right stick up-left, half-way", Sticks(0, 0, -0.4f, -0.4f),
                                Playing(), false, false, false, false, 415, 215},
                      StickCase{"right stick down, short of the dead zone", Sticks(0, 0, 0, 0.2f),
                                Playing(), false, false, false, false, 5, 5},
                      // Near the left edge the pointer is pulled in along the aim line.
                      StickCase{"aim at the picture's edge", Sticks(0, 0, -1, 0), Playing(60, 300),
                                false, false, false, false, 0, 300},
                      StickCase{"aim up-left near the corner", Sticks(0, 0, -1, -1),
                                Playing(50, 400), false, false, false, false, 0, 350},
                      // No figure to aim from in the menu: the pointer stays the mouse's.
                      StickCase{"right stick in the menu",
                                Sticks(0, 0, 1, 0),
                                {kStateMenu, false, 0, 0},
                                false,
                                false,
                                false,
                                false,
                                5,
                                5}));

struct ButtonCase {
  std::string name;
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
  PadButton button;
  int game_state;
  // Expected counts for one press. The spell slot is an index, with -1 for no spell; wheel is +1
  // for a slot to the left and -1 for one to the right, and menu steps count downwards.
  int mouse_hits, wheel, spell_slot, escape, pause, menu_presses, menu_steps;
};

class PadButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(PadButtons, MeanWhatTheirKeysMean) {
  const ButtonCase& c = GetParam();
  PadControl control;
  FrameInput in = Resting();
  PadControl::Context context = Playing();
  context.game_state = c.game_state;
  // Only play has a figure, so the context matches what the given game state would really supply.
  context.player = c.game_state == kStatePlaying;
  control.Apply(Pressed(c.button), context, in);
  EXPECT_EQ(in.mouse_hits, c.mouse_hits);
  EXPECT_EQ(in.wheel, c.wheel);
  // Compares each count with a truth value: exactly one hit on the expected slot and none on the
  // others, or none anywhere when the slot is -1.
  for (int i = 0; i < kSpellCount; ++i) EXPECT_EQ(in.spell_key_hits[i], i == c.spell_slot) << i;
  EXPECT_EQ(in.escape_hits, c.escape);
  EXPECT_EQ(in.pause_hits, c.pause);
  EXPECT_EQ(in.menu_presses, c.menu_presses);
  EXPECT_EQ(in.menu_steps, c.menu_steps);
  // Set even where the button does nothing, as with the trigger in the menu.
  EXPECT_TRUE(in.pad_used);
}

// The same button can change meaning with the game state. A heals in play but presses the
// highlighted entry in the menu. Start acts as Escape in play and on the end screen, but in the
// menu it must press instead, as Escape there would quit.
INSTANTIATE_TEST_SUITE_P(
    Pad, PadButtons,
    ::testing::Values(
        ButtonCase{"trigger casts the selected spell", kPadRightTrigger, kStatePlaying, 1, 0, -1, 0,
                   0, 0, 0},
        ButtonCase{"left shoulder: one slot left", kPadLeftShoulder, kStatePlaying, 0, 1, -1, 0, 0,
                   0, 0},
        ButtonCase{"right shoulder: one slot right", kPadRightShoulder, kStatePlaying, 0, -1, -1, 0,
                   0, 0, 0},
        ButtonCase{"A heals", kPadA, kStatePlaying, 0, 0, 5, 0, 0, 0, 0},
        ButtonCase{"B light attack", kPadB, kStatePlaying, 0, 0, 0, 0, 0, 0, 0},
        ButtonCase{"X mana", kPadX, kStatePlaying, 0, 0, 6, 0, 0, 0, 0},
        ButtonCase{"Y cleanse", kPadY, kStatePlaying, 0, 0, 7, 0, 0, 0, 0},
        ButtonCase{"Start in play is Escape", kPadStart, kStatePlaying, 0, 0, -1, 1, 0, 0, 0},
        ButtonCase{"Back pauses", kPadBack, kStatePlaying, 0, 0, -1, 0, 1, 0, 0},
        ButtonCase{"A in the menu presses", kPadA, kStateMenu, 0, 0, -1, 0, 0, 1, 0},
        ButtonCase{"Start in the menu presses, never quits", kPadStart, kStateMenu, 0, 0, -1, 0, 0,
                   1, 0},
        ButtonCase{"trigger in the menu clicks nothing", kPadRightTrigger, kStateMenu, 0, 0, -1, 0,
                   0, 0, 0},
        ButtonCase{"d-pad down in the menu", kPadDown, kStateMenu, 0, 0, -1, 0, 0, 0, 1},
        ButtonCase{"d-pad up on the end screen", kPadUp, kStateEnd, 0, 0, -1, 0, 0, 0, -1},
        ButtonCase{"Start on the end screen is Escape", kPadStart, kStateEnd, 0, 0, -1, 1, 0, 0,
                   0}));

// One control has to live through all three frames, because it keeps the aim as an offset from the
// figure. Stick down from (500, 300) puts the pointer at (500, 420), an offset of (0, 120). With
// the stick released and the figure at (510, 300), that offset gives (510, 420).
TEST(Pad, AimStaysWithTheFigureUntilTheMouseMoves) {
  PadControl control;
  FrameInput in = Resting();
  control.Apply(Sticks(0, 0, 0, 1), Playing(500, 300), in);
  EXPECT_EQ(in.mouse_y, 420);
  EXPECT_FALSE(in.mouse_used);
  // Stick let go, figure walked: the pointer keeps the aim and walks along.
  in = Resting();
  control.Apply(Sticks(0, 0), Playing(510, 300), in);
  EXPECT_EQ(in.mouse_x, 510);
  EXPECT_EQ(in.mouse_y, 420);
  // The mouse moves: it has the pointer again.
  in = Resting();
  // Moving from 5 to 40 between frames is what hands the pointer back. The two frames before
  // reported the same resting mouse, which did not count as use.
  in.mouse_x = 40;
  control.Apply(Sticks(0, 0), Playing(510, 300), in);
  EXPECT_TRUE(in.mouse_used);
  EXPECT_EQ(in.mouse_x, 40);
  EXPECT_EQ(in.mouse_y, 5);
}

// A push counts when the stick leaves the middle or changes sides. 0.8 steps down, 0.9 and 0.7 are
// the same push, 0.1 ends it, and the next 0.8 steps again. Going straight to -0.9 steps up
// without passing the middle, and holding it there adds nothing: 1 + 1 - 1 = 1.
TEST(Pad, LeftStickStepsTheMenuOncePerPush) {
  PadControl control;
  const PadControl::Context menu{kStateMenu, false, 0, 0};
  int steps = 0;
  for (float y : {0.0f, 0.8f, 0.9f, 0.7f, 0.1f, 0.8f, -0.9f, -0.9f}) {
    // A new frame each time, so menu_steps holds only this frame's step and the sum counts none
    // twice.
    FrameInput in = Resting();
    control.Apply(Sticks(0, y), menu, in);
    steps += in.menu_steps;
  }
  // Two pushes down, one push up.
  EXPECT_EQ(steps, 1);
}

// The pad presses W, A, S, D; the menu's steering mode decides what they
// mean, exactly as for the keyboard.
class PadSteering : public FightTest {};

TEST_F(PadSteering, StickUpFollowsTheChosenMode) {
  struct Case {
    int mode;
    float dx, dy;
  };
  // Aiming right, stick pushed up: absolute walks up the screen (slowed, as
  // it turns away from the facing), relative walks towards the aim.
  for (const Case& c : {Case{0, 0, -0.925f}, Case{1, 1, 0}}) {
    Player(500, 300);
    control_mode = c.mode;
    PadControl control;
    FrameInput in = Resting();
    // Full right on the right stick puts the pointer at (620, 300), so the figure faces right
    // while the left stick presses W.
    control.Apply(Sticks(0, -1, 1, 0), Playing(500, 300), in);
    // The figure reads its controls from the world's globals, not from the FrameInput, so they
    // have to be copied over before Update.
    mouse_x = in.mouse_x;
    mouse_y = in.mouse_y;
    key_w = in.key_w;
    key_a = in.key_a;
    key_s = in.key_s;
    key_d = in.key_d;
    player->Update();
    EXPECT_NEAR(player->posx - 500, c.dx, 1e-4) << "mode " << c.mode;
    EXPECT_NEAR(player->posy - 300, c.dy, 1e-4) << "mode " << c.mode;
    // The second mode must start without the first one's figure and keys. The spells are built
    // again after the reset, before the next figure is made.
    ResetWorld();
    BuildSpells();
  }
}

}  // namespace
