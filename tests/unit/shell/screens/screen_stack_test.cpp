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
  void Show(const UiInput&, Screens&) override {}
  std::string name;
};

// A screen that runs a game of its own, as a replay being watched does.
class Owner : public Named {
public:
  Owner() : Named("watch") {}
  bool OwnsTheFrame() const override { return true; }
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

// The watch starts the replay's game as it opens and ends it when it goes:
// the state changes it makes do not close it, nor what it was opened over,
// which is there again when it closes.
TEST_F(ScreenStack, AScreenRunningItsOwnGameStaysThroughItsStateChanges) {
  s.Push(std::make_unique<Named>("replays"));
  s.Apply();
  s.Push(std::make_unique<Owner>());
  game_state = kStatePlaying;
  s.Apply();
  EXPECT_EQ(TopName(s), "watch");
  game_state = kStateEnd;
  s.Apply();
  EXPECT_EQ(TopName(s), "watch");
  s.Pop();
  game_state = kStateMenu;
  s.Apply();
  EXPECT_EQ(TopName(s), "replays") << "back to the list it was opened from";
  s.Pop();
  s.Apply();
  EXPECT_EQ(TopName(s), "menu");
}

TEST_F(ScreenStack, RequestsAreHandedOverOnce) {
  s.Ask().start_game = true;
  s.Ask().quit = true;
  const ScreenRequest asked = s.TakeRequest();
  EXPECT_TRUE(asked.start_game);
  EXPECT_TRUE(asked.quit);
  const ScreenRequest again = s.TakeRequest();
  EXPECT_FALSE(again.start_game || again.quit);
}

}  // namespace
