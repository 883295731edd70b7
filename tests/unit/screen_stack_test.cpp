// The shell's screens: opening and closing take effect between frames, and
// what was opened over a state closes when the state changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clean_world.h"
#include "core/world.h"
#include "shell/screens/screen.h"

namespace {

class Named : public Screen {
public:
  explicit Named(std::string name) : name(std::move(name)) {}
  FrameResult Show(const UiInput&, Screens&) override { return FrameResult::kContinue; }
  std::string name;
};

std::string TopName(Screens& s) {
  Screen* top = s.Top();
  return top ? static_cast<Named*>(top)->name : "(none)";
}

class ScreenStack : public CleanWorld {
protected:
  void SetUp() override {
    s.SetBase(kStateMenu, std::make_unique<Named>("menu"));
    s.SetBase(kStatePlaying, std::make_unique<Named>("play"));
    s.SetBase(kStateEnd, std::make_unique<Named>("end"));
  }
  Screens s;
};

TEST_F(ScreenStack, OpensAndClosesBetweenFrames) {
  EXPECT_EQ(TopName(s), "menu");
  s.Push(std::make_unique<Named>("options"));
  EXPECT_EQ(TopName(s), "menu");  // not before the frame is over
  s.Apply();
  EXPECT_EQ(TopName(s), "options");
  s.Push(std::make_unique<Named>("keys"));
  s.Apply();
  EXPECT_EQ(TopName(s), "keys");
  s.Pop();
  s.Apply();
  EXPECT_EQ(TopName(s), "options");
  s.Pop();
  s.Pop();  // one too many closes nothing more
  s.Apply();
  EXPECT_EQ(TopName(s), "menu");
  EXPECT_FALSE(s.Covered());
}

TEST_F(ScreenStack, AStateChangeClosesWhatWasOpenedOverTheOldState) {
  game_state = kStatePlaying;
  s.Push(std::make_unique<Named>("options"));
  s.Apply();
  EXPECT_EQ(TopName(s), "options");
  game_state = kStateEnd;
  s.Apply();
  EXPECT_EQ(TopName(s), "end");
  game_state = kStateMenu;
  EXPECT_EQ(TopName(s), "menu");
}

}  // namespace
