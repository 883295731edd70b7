// The player's choices live in the settings alone: what the menu and the
// switches choose is what the next game starts with, what the replay of it
// carries and what the settings file gets; watching a replay made with other
// choices leaves them as they were.

#include <filesystem>

#include "core/sound.h"
#include "core/tables.h"
#include "replay_bot.h"
#include "shell/profile/settings.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay_file.h"
#include "shell/screens/screen.h"
#include "shell/screens/watch_screen.h"
#include "shell_fixture.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

class PlayerChoices : public ShellTest {
protected:
  void TearDown() override { EnableRecording({}); }

  // A frame from the menu, with the input `change` makes; the clock moves on
  // far enough that no press lands on a screen just opened.
  template <typename Change>
  void Frame(Change change) {
    clock_ += 500;
    FrameInput in = Idle(clock_);
    in.clock = clock_;
    change(in);
    RunFrame(in, 1);
  }
  void ClickAt(int x, int y) {
    Frame([&](FrameInput& in) {
      in.mouse_x = x;
      in.mouse_y = y;
      in.mouse_hits = 1;
    });
  }

  TempDir dir;
  fs::path folder{dir / "replays"};
  int clock_ = 1000;
};

}  // namespace

TEST_F(PlayerChoices, TheMenusChoicesStartTheNextGameAndGoIntoTheFile) {
  ClickAt(512, 128);  // "mittel"
  ClickAt(512, 128);  // "schwer"
  ClickAt(512, 224);  // "relativ"
  Frame([](FrameInput& in) { in.mute_hits = 1; });
  Frame([](FrameInput& in) { in.stats_hits = 1; });
  ASSERT_EQ(game_state, kStateMenu);
  const Settings chosen = settings();
  EXPECT_EQ(chosen.difficulty, 2);
  EXPECT_EQ(chosen.steering, 1);
  EXPECT_TRUE(chosen.mute);
  EXPECT_TRUE(Muted()) << "the sound follows the choice";
  EXPECT_TRUE(chosen.overlay);

  EnableRecording(folder);
  ClickAt(512, 416);  // "Spiel starten"
  ASSERT_EQ(game_state, kStatePlaying);
  EXPECT_EQ(difficulty_index, 2);
  EXPECT_EQ(difficulty_value, difficulty_values[2]);
  EXPECT_EQ(control_mode, 1);
  Frame([](FrameInput& in) { in.escape_hits = 1; });
  ASSERT_EQ(game_state, kStateMenu);
  const Replay replay = Replay::Load(LastRecording().string());
  EXPECT_EQ(replay.header().difficulty_index, 2);
  EXPECT_EQ(replay.header().control_mode, 1);
  EXPECT_EQ(settings(), chosen) << "a game changes none of the choices";

  // The main loop's keeper: what it saves reads back as the choices.
  const fs::path file = dir / "settings.ini";
  SettingsKeeper keeper(file, Settings{}, true);
  keeper.Note(settings(), clock_);
  keeper.Flush();
  EXPECT_EQ(LoadSettings(file).settings, chosen);
}

TEST_F(PlayerChoices, WatchingAReplayWithOtherChoicesLeavesThePlayersAlone) {
  BotPlan plan;  // "leicht", "absolut"
  plan.give_up_ms = 3000;
  const fs::path recorded = PlayRecordedGame(plan, folder);
  ResetGame();
  game_state = kStateMenu;
  settings().difficulty = 2;
  settings().steering = 1;
  settings().overlay = true;
  const Settings chosen = settings();
  SettingsKeeper keeper(dir / "settings.ini", chosen, true);

  screens().Push(MakeWatchScreen(Replay::Load(recorded.string())));
  screens().Apply();
  ASSERT_NE(dynamic_cast<ReplayWatch*>(screens().Top()), nullptr);
  Frame([](FrameInput&) {});
  EXPECT_EQ(control_mode, 0) << "the replay's game runs with the replay's steering";
  EXPECT_EQ(difficulty_index, 0);
  EXPECT_EQ(settings(), chosen);
  // Steps through the whole replay and back out of it.
  Frame([](FrameInput& in) { in.menu_sides = 1; });
  Frame([](FrameInput& in) { in.escape_hits = 1; });
  Frame([](FrameInput&) {});
  keeper.Note(settings(), clock_);
  ASSERT_EQ(dynamic_cast<ReplayWatch*>(screens().Top()), nullptr);
  EXPECT_EQ(settings(), chosen);
  keeper.Flush();
  EXPECT_EQ(keeper.Writes(), 0) << "nothing changed to be saved";

  // The next game is the player's again.
  ClickAt(512, 416);
  ASSERT_EQ(game_state, kStatePlaying);
  EXPECT_EQ(control_mode, 1);
  EXPECT_EQ(difficulty_value, difficulty_values[2]);
}
