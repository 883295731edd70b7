// The records list: it opens reading no replay but the rows it shows,
// scrolls through hundreds with its buttons in place, and a replay that
// cannot be watched is said on screen with its name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/file_words.h"
#include "shell/app/frame.h"
#include "shell/game/session.h"
#include "shell/replay/replay_file.h"
#include "shell/screens/replays_screen.h"
#include "shell/screens/screen.h"
#include "shell/screens/watch_screen.h"
#include "shell/ui/settings_notice.h"
#include "shell_fixture.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

class ReplaysList : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    fs::create_directories(folder);
    ForgetTold();
  }
  void TearDown() override {
    screens().Clear();
    ForgetTold();
    ClearSettingsNotices();
  }

  // Replay `i` is `i + 1` seconds long; the higher `i`, the newer.
  void WriteReplays(int count) {
    for (int i = 0; i < count; ++i) {
      ReplayHeader h;
      h.game_version = GameVersion();
      h.gfx_hash = RuleFilesHash();
      ReplayEncoder enc(h);
      PlayerCommand in;
      enc.Frame(in, 1);
      in.time = (i + 1) * 1000;
      enc.Frame(in, 1);
      enc.End({GameOutcome::kLeft, in.time, {}});
      WriteText(folder / Name(i), enc.Take());
    }
  }
  static std::string Name(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "2026-12-01-%06d.vrp", i);
    return name;
  }

  // Opens the list over the menu; it shows from the second frame on.
  void Open() {
    game_state = kStateMenu;
    screens().Push(MakeReplaysScreen(folder));
    RunFrame(Idle(time_ += 20), 1);
    RunFrame(Idle(time_ += 20), 1);
  }
  void Frame(FrameInput in) {
    in.time = time_ += 20;
    RunFrame(in, 1);
  }
  // A click on the list, past the moment a click on a fresh screen is taken
  // for one aimed at the screen before.
  void ClickAt(int x, int y) {
    time_ += 400;
    Frame(Click(x, y));
  }
  // Opens the list, scrolls it by each of `scrolls` (arrow or pad steps,
  // then wheel turns) and clicks its row `row` (0 the top one on show).
  // Returns which replay that started watching, -1 when none.
  int ClickRow(const std::vector<std::pair<int, int>>& scrolls, int row) {
    screens().Clear();
    game_state = kStateMenu;
    Open();
    for (const auto& [steps, wheel] : scrolls) {
      FrameInput in = Idle();
      in.menu_steps = steps;
      in.wheel = wheel;
      Frame(in);
    }
    ClickAt(300, 150 + row * 26);
    const int watched = Watching() ? Watching()->Length() / 1000 - 1 : -1;
    screens().Clear();
    return watched;
  }
  static ReplayWatch* Watching() { return dynamic_cast<ReplayWatch*>(screens().Top()); }

  TempDir dir;
  fs::path folder{dir / "replays"};
  int time_ = 5000;
};

TEST_F(ReplaysList, ListsNamesAtOnceAndReadsOnlyWhatItShows) {
  WriteReplays(3);
  WriteText(folder / "2026-12-02-000000.vrp", "");
  std::vector<ReplayListing> list = ListReplays(folder);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].file, "2026-12-02-000000.vrp");
  for (const ReplayListing& l : list) EXPECT_FALSE(l.described) << l.file;
  DescribeReplay(folder, list[0]);
  DescribeReplay(folder, list[1]);
  EXPECT_EQ(ListingLine(list[0]), "2026-12-02-000000.vrp: nicht abspielbar");
  EXPECT_NE(ListingLine(list[1]).find("verlassen    0:03"), std::string::npos)
      << ListingLine(list[1]);
  EXPECT_EQ(ListingLine(list[2]), list[2].file) << "read though not on show";
}

// The wheel, the arrow keys and the pad move the rows; the list never
// scrolls past its ends.
TEST_F(ReplaysList, ScrollsThroughMoreThanFitsWithItsButtonsInPlace) {
  const int count = 80;
  const int last = kReplayRowsShown - 1;
  WriteReplays(count);
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> scrolls;
    int row, replay;
  } cases[] = {
      {"newest first", {}, 0, count - 1},
      {"the last row on show", {}, last, count - kReplayRowsShown},
      {"under the last row", {}, kReplayRowsShown, -1},
      {"15 rows down", {{15, 0}}, 0, count - 16},
      {"down, then the wheel away from the player", {{15, 0}, {0, 5}}, 0, count - 11},
      {"the wheel towards the player", {{0, -3}}, 0, count - 4},
      {"never past the end", {{1000, 0}}, last, 0},
      {"never before the start", {{1000, 0}, {-1000, 0}}, 0, count - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    selected_spell = 2;
    EXPECT_EQ(ClickRow(c.scrolls, c.row), c.replay);
    EXPECT_EQ(selected_spell, 2) << "the wheel chose the next game's spell";
  }
  // "zurück" stays where it was, below the rows: a click on it closes the list.
  game_state = kStateMenu;
  Open();
  Frame(Idle());
  ASSERT_TRUE(screens().Covered());
  ClickAt(512, 704);
  Frame(Idle());
  EXPECT_FALSE(screens().Covered());
}

// A replay that went missing after the list opened: the row turns grey and
// the player is told, with the file's name.
TEST_F(ReplaysList, AReplayThatCannotBeWatchedIsToldWithItsName) {
  WriteReplays(2);
  Open();
  fs::remove(folder / Name(1));
  ::testing::internal::CaptureStderr();
  ClickAt(300, 150);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Watching(), nullptr);
  ASSERT_EQ(ToldSoFar().size(), 1u);
  EXPECT_EQ(ToldSoFar()[0], "Die Aufzeichnung " + Name(1) + " ist nicht abspielbar: " +
                                (folder / Name(1)).string() + " fehlt.");
}

}  // namespace
