// Best times: the ten fastest wins per difficulty and steering, read back
// from their file with damaged lines dropped alone, the previous file kept,
// and what the end screen says of a game.

#include "shell/profile/best_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/file_words.h"
#include "shell/screens/end_screen.h"
#include "test_files.h"
#include "test_system.h"

TEST(BestTimes, KeepsTheTenFastestPerDifficultyAndSteering) {
  BestTimes t;
  EXPECT_EQ(t.Add(1, 0, {50000, 1, "a.vrp"}), 0);
  EXPECT_EQ(t.Add(1, 0, {40000, 2, "b.vrp"}), 0);
  EXPECT_EQ(t.Add(1, 0, {40000, 3, "c.vrp"}), 1) << "a tie does not beat the standing time";
  EXPECT_EQ(t.Add(1, 1, {90000, 4, "d.vrp"}), 0) << "steering has its own table";
  for (int i = 0; i < 7; ++i) t.Add(1, 0, {60000 + i, 5, ""});
  EXPECT_EQ(t.Table(1, 0).size(), 10u);
  EXPECT_EQ(t.Add(1, 0, {70000, 6, "slow.vrp"}), std::nullopt);
  EXPECT_EQ(t.Add(1, 0, {45000, 7, "e.vrp"}), 2);
  EXPECT_EQ(t.Table(1, 0).size(), 10u);
  EXPECT_EQ(t.Table(1, 0).back().length_ms, 60005);
  EXPECT_EQ(t.Add(3, 0, {1, 1, ""}), std::nullopt);
  EXPECT_EQ(t.Replays(), (std::set<std::string>{"a.vrp", "b.vrp", "c.vrp", "d.vrp", "e.vrp"}));

  const BestTimes back = BestTimes::FromText(t.Text());
  for (int d = 0; d < 3; ++d)
    for (int s = 0; s < 2; ++s) EXPECT_EQ(back.Table(d, s), t.Table(d, s));
}

// Wins with assists have tables of their own, in the same file; a game that
// does not know them drops their lines (a sixth word) and keeps the rest.
TEST(BestTimes, AssistedWinsAreKeptApart) {
  BestTimes t;
  EXPECT_EQ(t.Add(1, 0, {50000, 1, "plain.vrp"}), 0);
  EXPECT_EQ(t.Add(1, 0, {30000, 2, "helped.vrp"}, true), 0);
  EXPECT_EQ(t.Add(1, 0, {40000, 3, "helped2.vrp"}, true), 1);
  ASSERT_EQ(t.Table(1, 0).size(), 1u);
  EXPECT_EQ(t.Table(1, 0)[0].length_ms, 50000) << "an assisted win is no best time without";
  ASSERT_EQ(t.Table(1, 0, true).size(), 2u);
  EXPECT_EQ(t.Replays(), (std::set<std::string>{"plain.vrp", "helped.vrp", "helped2.vrp"}));

  const std::string text = t.Text();
  EXPECT_NE(text.find("1 0 30000 2 helped.vrp assisted\n"), std::string::npos) << text;
  const BestTimes back = BestTimes::FromText(text);
  EXPECT_EQ(back.Table(1, 0), t.Table(1, 0));
  EXPECT_EQ(back.Table(1, 0, true), t.Table(1, 0, true));
  const BestTimes odd = BestTimes::FromText(
      "vendral best times 1\n1 0 30000 2 a.vrp helped\n1 0 30000 2 b.vrp assisted x\n");
  EXPECT_TRUE(odd.Table(1, 0).empty());
  EXPECT_TRUE(odd.Table(1, 0, true).empty());
}

// The replays list marks as "Bestzeit" only the replays of the best times
// themselves, not every win among the ten.
TEST(BestTimes, TheBestReplaysAreEachTablesFirst) {
  BestTimes t;
  t.Add(0, 0, {50000, 1, "second.vrp"});
  t.Add(0, 0, {40000, 1, "first.vrp"});
  t.Add(2, 1, {90000, 1, ""});
  t.Add(1, 0, {30000, 1, "helped.vrp"}, true);
  EXPECT_EQ(t.BestReplays(), (std::set<std::string>{"first.vrp", "helped.vrp"}));
}

TEST(BestTimes, ADamagedLineDropsOnlyItself) {
  const std::string text =
      "vendral best times 1\n"
      "0 0 61000 1797000000 a.vrp\n"
      "0 0 sixty 1797000000 b.vrp\n"     // not a number
      "5 0 61000 1797000000 c.vrp\n"     // no such difficulty
      "0 1 -3 1797000000 d.vrp\n"        // no time
      "0 0 62000 1797000000 ../e.vrp\n"  // not a file of the folder
      "0 0 63000 1797000000 f.vrp extra\n"
      "0 0 6400\n"  // cut off
      "2 1 65000 1797000000 -\n";
  const BestTimes t = BestTimes::FromText(text);
  ASSERT_EQ(t.Table(0, 0).size(), 1u);
  EXPECT_EQ(t.Table(0, 0)[0].replay, "a.vrp");
  EXPECT_TRUE(t.Table(0, 1).empty());
  ASSERT_EQ(t.Table(2, 1).size(), 1u);
  EXPECT_EQ(t.Table(2, 1)[0].replay, "");
}

TEST(BestTimes, SavingKeepsThePreviousFileAndAForeignFileIsSetAside) {
  TempDir dir;
  const std::filesystem::path folder = dir / "data";
  BestTimes t;
  t.Add(0, 0, {50000, 1, "a.vrp"});
  SaveBestTimes(folder, t);
  t.Add(0, 0, {40000, 2, "b.vrp"});
  SaveBestTimes(folder, t);
  EXPECT_EQ(LoadBestTimes(folder).Table(0, 0).size(), 2u);
  std::ifstream bak(folder / "best_times.bak");
  std::string previous((std::istreambuf_iterator<char>(bak)), std::istreambuf_iterator<char>());
  EXPECT_EQ(BestTimes::FromText(previous).Table(0, 0).size(), 1u);

  WriteText((folder / "best_times.txt").string(), "\x89PNG something else");
  EXPECT_TRUE(LoadBestTimes(folder).Table(0, 0).empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "best_times.txt")) << "set aside, not overwritten";
}

TEST(EndScreen, TellsTheTimeTheCountsAndTheBest) {
  GameResult won{true, true, 64000, 12, 40, 25, true, -1, "", {}, 7};
  EXPECT_EQ(EndScreenLines(won),
            (std::vector<std::string>{"Zeit: 1:04",
                                      "Schergen besiegt: 12    Zauber gewirkt: 40    Treffer "
                                      "gelandet: 25    Treffer eingesteckt: 7",
                                      "Neue Bestzeit!"}));
  // A game with assists says which.
  GameResult helped = won;
  helped.assists = {5, false, 80, true};
  EXPECT_EQ(EndScreenLines(helped)[2],
            "Mit Hilfen: Zustände enden nach 5 s, Tempo 80 %, Säulen halten Geschosse auf");
  GameResult slower = won;
  slower.new_best = false;
  slower.behind_best_ms = 12500;
  EXPECT_EQ(EndScreenLines(slower).back(), "12,5 s langsamer als die Bestzeit");
  slower.behind_best_ms = 83000;
  EXPECT_EQ(EndScreenLines(slower).back(), "1:23 langsamer als die Bestzeit");
  slower.not_kept = "der Datenträger ist voll";
  EXPECT_EQ(EndScreenLines(slower).back(),
            "Bestzeiten nicht gespeichert: der Datenträger ist voll");
  GameResult lost = won;
  lost.won = false;
  EXPECT_EQ(EndScreenLines(lost).size(), 2u);
  EXPECT_TRUE(EndScreenLines(GameResult{}).empty());
}

namespace {

bool Told(const std::string& part) {
  for (const std::string& t : ToldSoFar())
    if (t.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

// A best-times file the game cannot read (another file, a pipe that would
// hang it, an endless device) is set aside at once, and the player is told
// on screen once, with its name.
TEST(BestTimes, AnUnreadableFileIsSetAsideAndToldOnce) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path&);
  };
  std::vector<Case> cases = {
      {"text", [](const std::filesystem::path& p) { WriteText(p.string(), "my notes\n"); }}};
  if (kHasPipesAndDevices) {
    cases.push_back({"fifo", [](const std::filesystem::path& p) { ASSERT_TRUE(MakePipe(p)); }});
    cases.push_back({"/dev/zero", [](const std::filesystem::path& p) {
                       std::filesystem::create_symlink("/dev/zero", p);
                     }});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetTold();
    TempDir dir;
    const std::filesystem::path folder = dir / "data";
    std::filesystem::create_directories(folder);
    c.make(folder / "best_times.txt");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(LoadBestTimes(folder).Replays().empty());
    EXPECT_TRUE(LoadBestTimes(folder).Replays().empty());
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(folder / "best_times.txt")));
    ASSERT_EQ(ToldSoFar().size(), 1u);
    EXPECT_TRUE(Told((folder / "best_times.txt").string() + " waren unlesbar")) << ToldSoFar()[0];
  }
  ForgetTold();
}

// Lines no game writes are dropped: a date past the year 9999, a replay
// whose name the system would see cut at a NUL or holding control bytes.
TEST(BestTimes, DatesAndNamesNoGameWritesAreDropped) {
  const std::string text = std::string("vendral best times 1\n") +
                           "0 0 60000 9223372036854775807 a.vrp\n"
                           "0 0 61000 253402300800 b.vrp\n"
                           "0 0 62000 253402300799 c.vrp\n" +
                           std::string("0 0 63000 1 d.vrp\0/../../x\n", 28) +
                           "0 0 64000 1 e\x01.vrp\n"
                           "0 0 65000 1 -\n";
  const BestTimes t = BestTimes::FromText(text);
  const auto& table = t.Table(0, 0);
  ASSERT_EQ(table.size(), 2u) << t.Text();
  EXPECT_EQ(table[0].replay, "c.vrp");
  EXPECT_EQ(table[1].replay, "");
  EXPECT_EQ(BestTimes::FromText(t.Text()).Text(), t.Text());
}

// A win that cannot be kept (here the data folder is a file) never claims a
// new best time: the end screen says it was not kept.
TEST(BestTimes, AWinThatCannotBeKeptIsNoNewBestTime) {
  TempDir dir;
  WriteText(dir / "blocker", "x");
  EnableBestTimes(std::filesystem::path(dir / "blocker") / "vendral");
  ::testing::internal::CaptureStderr();
  NoteGameEnd(1, 64000, "");
  ::testing::internal::GetCapturedStderr();
  EnableBestTimes({});
  ForgetTold();
  EXPECT_FALSE(last_result.not_kept.empty());
  const std::vector<std::string> lines = EndScreenLines(last_result);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Neue Bestzeit!"), 0);
  EXPECT_EQ(lines.back().find("Neue Bestzeit, aber nicht gespeichert: wo der Ordner "), 0u)
      << lines.back();
  last_result = {};
}
