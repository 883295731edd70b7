// Binding keys: a key moves to the action that takes it, the prompt cancels
// on Escape and after five quiet seconds, Escape itself cannot be bound, and
// sampling reads the frame's input through the bindings.
#include "shell/input/bindings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/reset.h"
#include "core/world.h"
#include "platform/input_names.h"
#include "shell/app/frame.h"
#include "shell/input/frame_sampler.h"
#include "shell/profile/settings.h"

namespace {

// Tests the table that maps an action and a slot to one input, and the code that changes and reads
// it. Bind is tried on local copies, alone and then through BindPrompt, which is fed one press per
// frame. The label and sampling tests work on the shared table behind bindings() instead, because
// they check what a rebinding does to the HUD text and to the FrameInput that FrameSampler builds.
// A scripted Input supplies the presses there. Sampling also depends on the global game state and
// the listening flag, so the fixtures set these up and put the shared bindings back after each
// test.
InputId Key(const char* name) { return {InputId::kKey, ScancodeOfName(name)}; }
InputId Pad(int button) { return {InputId::kPad, button}; }
InputId Mouse(int button) { return {InputId::kMouse, button}; }
// Spell index 5, so the same spell appears below as spell_key_hits[5] and as the 5 passed to
// SpellKeyLabel.
constexpr int kHeal = kSpellFirst + 5;

class Binding : public ::testing::Test {
protected:
  // bindings() hands out a reference to one table shared by the whole process. Without this reset
  // a rebound key, or a listening flag left on, would carry over into whichever test runs next.
  void TearDown() override {
    bindings() = DefaultBindings();
    SetListeningForBinding(false);
  }
  // A private copy for tests that need no sampling or labels; writing to it leaves the shared
  // table alone.
  Bindings b = DefaultBindings();
};

TEST_F(Binding, DefaultsAreTheKeysOfOldAndEveryInputIsBoundOnce) {
  const Bindings& d = DefaultBindings();
  EXPECT_EQ(d.At(kWalkUp, 0), Key("W"));
  EXPECT_EQ(d.At(kHeal, 0), Key("E"));
  EXPECT_EQ(d.At(kCast, 0), Mouse(1));
  EXPECT_EQ(d.At(kFullscreenAction, 0), Key("F11"));
  EXPECT_EQ(d.At(kHeal, kPadSlot), Pad(kPadA));
  std::set<InputId> seen;
  for (int a = 0; a < kActionCount; ++a) {
    EXPECT_STRNE(ActionLabel(a), "");
    for (int s = 0; s < kSlots; ++s) {
      const InputId id = d.At(a, s);
      // Empty slots are skipped, since they all compare equal and the second one would be reported
      // as a shared input.
      if (!id) continue;
      EXPECT_TRUE(seen.insert(id).second) << ActionKey(a) << " shares " << InputName(id);
      // A default has to obey the rule Bind enforces: pad buttons only in the pad slot, keys and
      // mouse buttons only in the others.
      EXPECT_TRUE(SlotTakes(s, id));
    }
  }
}

struct BindCase {
  const char* name;
  int action, slot;
  InputId id;
  int returned;                  // the action that lost it, -1 none, -2 refused
  // Only slot 0 is looked up through this map; the slot that was bound is compared separately in
  // the test.
  std::map<int, InputId> after;  // action -> its slot 0 afterwards
};

// Each case starts from fresh defaults, so none sees another's moves. Taking an input empties the
// slot that held it, even within one action: W put in walk up's slot 1 leaves slot 0 empty, yet
// returns -1 because no other action lost anything.
TEST_F(Binding, AKeyBoundElsewhereMoves) {
  const BindCase cases[] = {
      {"a free key", kWalkUp, 1, Key("Up"), -1, {{kWalkUp, Key("W")}}},
      {"a key of another action: that one loses it",
       kWalkUp,
       0,
       Key("E"),
       kHeal,
       {{kWalkUp, Key("E")}, {kHeal, {}}}},
      {"the action's own other slot: no one else loses", kWalkUp, 1, Key("W"), -1, {{kWalkUp, {}}}},
      {"the mouse's left button away from casting",
       kPauseAction,
       1,
       Mouse(1),
       kCast,
       {{kCast, {}}, {kPauseAction, Key("P")}}},
      {"a pad button of another action", kCast, kPadSlot, Pad(kPadA), kHeal, {{kCast, Mouse(1)}}},
      {"Escape is kept for going back",
       kPauseAction,
       0,
       Key("Escape"),
       -2,
       {{kPauseAction, Key("P")}}},
      {"the pad's Start too", kPauseAction, kPadSlot, Pad(kPadStart), -2, {}},
      {"a pad button in a key slot", kPauseAction, 0, Pad(kPadX), -2, {{kPauseAction, Key("P")}}},
      {"a key in the pad slot", kPauseAction, kPadSlot, Key("Q"), -2, {}},
      {"unbinding", kWalkUp, 0, InputId{}, -1, {{kWalkUp, {}}}},
  };
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bindings bound = DefaultBindings();
    EXPECT_EQ(Bind(bound, c.action, c.slot, c.id), c.returned);
    for (const auto& [action, id] : c.after) EXPECT_EQ(bound.At(action, 0), id) << action;
    // After a refusal the slot keeps its old input, so comparing it with the refused one would
    // fail.
    if (c.returned != -2) {
      EXPECT_EQ(bound.At(c.action, c.slot), c.id);
    }
  }
}

struct PromptStep {
  int at_ms;  // after the prompt started
  // An empty id stands for a frame in which nothing was pressed.
  InputId press;
  BindPrompt::Result result;
};
struct PromptCase {
  const char* name;
  int slot;
  std::vector<PromptStep> steps;
  InputId bound;  // walk up's slot afterwards
};

TEST_F(Binding, ThePromptBindsCancelsAndTimesOut) {
  using R = BindPrompt::Result;
  // The slot decides what a press means. B cancels while a key slot is waiting but is an ordinary
  // button for the pad slot, and a key offered to the pad slot neither binds nor ends the prompt.
  // The time limit is inclusive: one millisecond before kTimeoutMs still waits, exactly kTimeoutMs
  // ends it, and Q pressed 16 ms later finds an idle prompt, so walk up keeps W.
  const PromptCase cases[] = {
      {"the next key", 1, {{16, {}, R::kWaiting}, {500, Key("Q"), R::kBound}}, Key("Q")},
      {"Escape cancels", 0, {{100, Key("Escape"), R::kCancelled}}, Key("W")},
      {"the pad's B cancels a key slot", 0, {{100, Pad(kPadB), R::kCancelled}}, Key("W")},
      {"but is bound in the pad slot", kPadSlot, {{100, Pad(kPadB), R::kBound}}, Pad(kPadB)},
      {"a key in the pad slot waits on",
       kPadSlot,
       {{100, Key("Q"), R::kWaiting}, {200, Pad(kPadY), R::kBound}},
       Pad(kPadY)},
      {"five quiet seconds cancel",
       0,
       {{BindPrompt::kTimeoutMs - 1, {}, R::kWaiting},
        {BindPrompt::kTimeoutMs, {}, R::kTimedOut},
        {BindPrompt::kTimeoutMs + 16, Key("Q"), R::kIdle}},
       Key("W")},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bindings bound = DefaultBindings();
    BindPrompt prompt;
    // Started at 1000 rather than 0, so the timeout has to be measured from the start and not from
    // the clock's zero.
    prompt.Start(kWalkUp, c.slot, 1000);
    for (const PromptStep& s : c.steps)
      EXPECT_EQ(prompt.Frame(bound, s.press, 1000 + s.at_ms), s.result) << s.at_ms;
    EXPECT_EQ(bound.At(kWalkUp, c.slot), c.bound);
    // Every case runs to a bind, a cancel or a timeout, and each of these must close the prompt.
    EXPECT_FALSE(prompt.Waiting());
  }
}

TEST_F(Binding, ThePromptTellsWhichActionLostTheKey) {
  BindPrompt prompt;
  prompt.Start(kWalkUp, 0, 0);
  // F11 belongs to fullscreen by default, so binding it to walk up has to empty that slot and
  // remember whose it was.
  EXPECT_EQ(prompt.Frame(b, Key("F11"), 10), BindPrompt::Result::kBound);
  EXPECT_EQ(prompt.LostAction(), kFullscreenAction);
  EXPECT_FALSE(b.At(kFullscreenAction, 0));
  // Back to the defaults: everything as at first.
  b = DefaultBindings();
  EXPECT_TRUE(b == DefaultBindings());
}

// The label comes from slot 0, or from slot 1 once slot 0 is empty. With both empty it is blank,
// although the pad slot still holds A. Long names are cut to three letters and a dot: "Left Shift"
// becomes "Lef.".
TEST_F(Binding, HudLabelsFollowTheBindings) {
  EXPECT_EQ(SpellKeyLabel(bindings(), 5), "E");
  Bind(bindings(), kHeal, 0, Key("Q"));
  EXPECT_EQ(SpellKeyLabel(bindings(), 5), "Q");
  Bind(bindings(), kHeal, 0, InputId{});
  EXPECT_EQ(SpellKeyLabel(bindings(), 5), "");
  Bind(bindings(), kHeal, 1, Mouse(3));
  EXPECT_EQ(SpellKeyLabel(bindings(), 5), "MR");
  Bind(bindings(), kHeal, 1, Key("Left Shift"));
  EXPECT_EQ(SpellKeyLabel(bindings(), 5), "Lef.");
}

// Keys by scancode, as the window's input gives them.
class ScancodeInput : public Input {
public:
  // The calls that are not by scancode answer nothing, so a key seen in a sample can only have
  // come through the bindings' scancodes or the screens' fixed keys.
  bool KeyDown(int) override { return false; }
  int KeyHits(int) override { return 0; }
  int MouseX() override { return 100; }
  int MouseY() override { return 100; }
  int MouseHits() override { return 0; }
  int WheelChange() override { return std::exchange(wheel, 0); }
  int AnyPresses() override { return 0; }
  int FocusLosses() override { return 0; }
  PadState Pad() override { return pad; }
  bool CloseRequested() override { return false; }
  // A held key stays down for every sample until the test replaces the set, unlike hits, which are
  // used up.
  bool ScancodeDown(int sc) override { return held.count(sc) > 0; }
  // Reading takes the count away, so one press reaches one sample only. Asking for a key the test
  // never set creates a zero entry and returns 0.
  int ScancodeHits(int sc) override { return std::exchange(hits[sc], 0); }
  int MouseButtonHits(int button) override { return std::exchange(buttons[button], 0); }
  InputId TakeLastPress() override { return std::exchange(last, InputId{}); }

  std::set<int> held;
  std::map<int, int> hits, buttons;
  int wheel = 0;
  PadState pad;
  InputId last;
};

class BoundSampling : public Binding {
protected:
  // The sampler reads the game state to choose between play controls and screen controls, so play
  // is set here and a test that wants a screen changes it.
  void SetUp() override {
    game_state = kStatePlaying;
    pause_state = kRunning;
  }
  void TearDown() override {
    Binding::TearDown();
    ResetWorld();
  }
  // Samples through the shared table, so a test must call Bind on bindings(); changes to the
  // fixture's b would have no effect here.
  FrameInput Sample() { return sampler.Sample(input, 1000, bindings()); }
  ScancodeInput input;
  FrameSampler sampler;
};

TEST_F(BoundSampling, TheFrameSeesWhatTheBoundKeysMean) {
  Bind(bindings(), kWalkUp, 0, Key("Up"));
  Bind(bindings(), kHeal, 1, Key("Q"));
  Bind(bindings(), kCast, 0, Mouse(3));
  input.held = {Key("Up").code, Key("W").code};
  input.hits[Key("Q").code] = 1;
  input.buttons[1] = 1;  // the left button no longer casts
  input.buttons[3] = 2;
  input.wheel = -1;
  FrameInput in = Sample();
  EXPECT_TRUE(in.key_w);
  EXPECT_EQ(in.spell_key_hits[5], 1);
  // Two right clicks and one left click give 2, not 3, because casting moved from button 1 to
  // button 3.
  EXPECT_EQ(in.mouse_hits, 2);
  EXPECT_EQ(in.wheel, -1) << "the wheel down is the next spell";

  // The old key does nothing now.
  input.held = {Key("W").code};
  EXPECT_FALSE(Sample().key_w);
}

TEST_F(BoundSampling, ScreensAnswerTheArrowKeysAndEnterWhateverIsBound) {
  Bind(bindings(), kWalkUp, 0, Key("Up"));
  game_state = kStateMenu;
  input.hits[Key("Down").code] = 2;
  input.hits[Key("Up").code] = 1;
  input.hits[Key("Return").code] = 1;
  input.hits[Key("Right").code] = 1;
  input.buttons[1] = 1;
  FrameInput in = Sample();
  // Steps are the net of both directions: two Downs less one Up. Up counts here even though it is
  // bound to walking.
  EXPECT_EQ(in.menu_steps, 1);
  EXPECT_EQ(in.menu_sides, 1);
  EXPECT_EQ(in.menu_presses, 1);
  EXPECT_TRUE(in.pad_used) << "the keys show the highlight as the pad does";
  EXPECT_EQ(in.mouse_hits, 1) << "the left button clicks on a screen";
  // In play they are the keys they are bound to, no highlight moves.
  game_state = kStatePlaying;
  input.hits[Key("Down").code] = 1;
  input.held = {Key("Up").code};
  in = Sample();
  EXPECT_EQ(in.menu_steps, 0);
  EXPECT_TRUE(in.key_w);
}

// A replay being watched runs a game of its own (the game state is play),
// yet its controls are a screen's: the arrows and the pad's d-pad step and
// jump, the left button clicks, the left stick does not walk.
TEST_F(BoundSampling, AReplayBeingWatchedHasTheKeysAndPadOfAScreen) {
  // With casting moved to the right button, a left click can only be counted because the frame is
  // treated as a screen's.
  Bind(bindings(), kCast, 0, Mouse(3));
  input.hits[Key("Right").code] = 1;
  input.hits[Key("Down").code] = 1;
  input.buttons[1] = 1;
  FrameInput in = sampler.Sample(input, 1000, bindings(), true);
  EXPECT_EQ(in.menu_sides, 1);
  EXPECT_EQ(in.menu_steps, 1);
  EXPECT_EQ(in.mouse_hits, 1) << "the left button clicks the band's words";

  input.pad.connected = true;
  input.pad.left_x = 0.9f;
  input.pad.hits[kPadLeft] = 1;
  input.pad.hits[kPadA] = 1;
  input.pad.hits[kPadB] = 1;
  in = sampler.Sample(input, 1016, bindings(), true);
  // The Right key's hit was used up by the first sample, so -1 is the d-pad's step alone.
  EXPECT_EQ(in.menu_sides, -1);
  EXPECT_EQ(in.menu_presses, 1);
  EXPECT_EQ(in.back_hits, 1);
  EXPECT_EQ(in.spell_key_hits[5], 0) << "A does not heal in the watched game";
  EXPECT_FALSE(in.key_d) << "the stick does not walk";
}

TEST_F(BoundSampling, WhileAKeyIsBeingBoundItDoesNothingElse) {
  SetListeningForBinding(true);
  input.hits[Key("M").code] = 1;
  input.hits[Key("Escape").code] = 1;
  input.held = {Key("W").code};
  // The prompt learns of the key through the last press, which the sampler still passes on, packed
  // into an integer, while the ordinary hits are held back. Escape has to reach it the same way in
  // order to cancel.
  input.last = Key("M");
  FrameInput in = Sample();
  EXPECT_EQ(in.mute_hits, 0);
  EXPECT_EQ(in.escape_hits, 0);
  EXPECT_FALSE(in.key_w);
  EXPECT_EQ(InputId::Unpacked(in.last_press), Key("M"));
}

TEST_F(BoundSampling, PadButtonsFollowTheirSlots) {
  // The pad slot follows the same moving rule as the keys, so one press of A must now mute and
  // must not heal as well.
  Bind(bindings(), kMuteAction, kPadSlot, Pad(kPadA));  // heal loses A
  input.pad.connected = true;
  input.pad.hits[kPadA] = 1;
  FrameInput in = Sample();
  EXPECT_EQ(in.mute_hits, 1);
  EXPECT_EQ(in.spell_key_hits[5], 0);
}

}  // namespace
