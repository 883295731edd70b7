// Recording real games through the frame and playing them back through the
// rules alone: the checkpoints match, a changed input or seed is caught at
// the moment it shows, and nothing from before a game reaches into it.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/reset.h"
#include "core/tables.h"
#include "hand_input.h"
#include "light/particle.h"
#include "minds/figure_human.h"
#include "platform/file_words.h"
#include "platform/input_names.h"
#include "replay_bot.h"
#include "shell/game/rule_hash.h"
#include "shell/input/frame_sampler.h"
#include "shell/profile/best_times.h"
#include "shell/profile/settings.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"
#include "shell/screens/best_times_screen.h"
#include "shell/screens/replays_screen.h"
#include "shell/screens/screen.h"
#include "shell/screens/watch_screen.h"
#include "shell/ui/menu.h"
#include "shell_fixture.h"
#include "test_files.h"
#include "test_system.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The replay with `change` applied to every frame from game time `from_ms`
// on, written anew.
std::string Rewritten(Replay& r, int from_ms, void (*change)(PlayerCommand&)) {
  ReplayEncoder enc(r.header());
  r.Rewind();
  for (Replay::Record rec = r.Next(); rec.type != Replay::Record::Type::kStop; rec = r.Next()) {
    if (rec.type == Replay::Record::Type::kFrame) {
      if (rec.frame.command.time - r.header().start_time >= from_ms) change(rec.frame.command);
      enc.Frame(rec.frame.command, rec.frame.ticks);
    } else if (rec.type == Replay::Record::Type::kCheckpoint) {
      enc.Checkpoint(rec.hash);
    } else {
      enc.End(rec.end);
    }
  }
  enc.Flush();
  return enc.Take();
}

class ReplayGame : public ShellTest {
protected:
  TempDir dir;
  fs::path folder{dir / "replays"};
};

}  // namespace

TEST_F(ReplayGame, RecordedGamesVerifyToTheirEnd) {
  struct Case {
    const char* what;
    BotPlan plan;
    GameOutcome outcome;
  } cases[] = {
      {"left after a walk", {0, 1, true, 4000, true, 15000}, GameOutcome::kLeft},
      {"lost without healing", {2, 0, false, 0, false}, GameOutcome::kLost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = PlayRecordedGame(c.plan, folder);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(LastOutcome(), c.outcome);
    const GameStats stats = game_stats;
    Replay r = Replay::Load(file.string());
    EXPECT_EQ(r.header().difficulty_index, c.plan.difficulty_index);
    EXPECT_EQ(r.header().control_mode, c.plan.control_mode);
    const Replay::Summary s = r.Summarise();
    ASSERT_TRUE(s.end.has_value());
    EXPECT_EQ(s.end->outcome, c.outcome);
    EXPECT_EQ(s.end->stats.spells_cast, stats.spells_cast);
    EXPECT_EQ(s.checkpoints, s.length_ms / 1000);

    const VerifyResult v = VerifyReplay(r);
    EXPECT_TRUE(v.matched) << VerifyLine(r, v);
    EXPECT_EQ(v.checkpoints_matched, s.checkpoints);
    EXPECT_GT(v.checkpoints, 5);
    EXPECT_EQ(v.played, c.outcome);
    EXPECT_EQ(v.length_ms, s.length_ms);
    EXPECT_EQ(game_stats.spells_cast, stats.spells_cast);
  }
}

// A game with every assist on is recorded with them and plays back with
// them: the same replay read as unassisted no longer matches.
TEST_F(ReplayGame, AnAssistedGameVerifiesWithItsAssists) {
  settings().assist_wear_off_s = 5;
  settings().assist_items = true;
  settings().assist_speed = 60;
  settings().assist_pillars = true;
  const std::string bytes = Bytes(PlayRecordedGame({1, 0, true, 0, false, 40000}, folder));
  settings() = Settings{};
  Replay r = Replay::FromBytes(bytes, "assisted");
  EXPECT_EQ(r.header().assists, (Assists{5, true, 60, true}));
  const VerifyResult v = VerifyReplay(r);
  EXPECT_TRUE(v.matched) << VerifyLine(r, v);
  EXPECT_GT(v.checkpoints, 5);

  std::size_t body = 0;
  ReplayHeader h = ParseReplayHeader(bytes, "x", &body);
  h.assists = {};
  Replay plain = Replay::FromBytes(ReplayEncoder(h).Take() + bytes.substr(body), "plain");
  EXPECT_FALSE(VerifyReplay(plain).matched);
}

// Watching by keys: Right 10 s on, Left back, Space pauses, + is faster,
// Escape goes back to the list the replay was chosen from.
TEST_F(ReplayGame, AReplayIsWatchedByKeysAndEscapeGoesBackToTheList) {
  const fs::path file = PlayRecordedGame({1, 0, true, 0, false, 40000}, folder);
  ResetGame();
  game_state = kStateMenu;
  screens().Push(MakeReplaysScreen(folder));
  screens().Apply();
  screens().Push(MakeWatchScreen(Replay::Load(file.string())));
  screens().Apply();
  auto* watch = dynamic_cast<ReplayWatch*>(screens().Top());
  ASSERT_NE(watch, nullptr);
  int clock = 100000;
  const auto frame = [&](auto change) {
    FrameInput in;
    clock += 17;
    in.clock = in.time = clock;
    change(in);
    RunFrame(in, 1);
  };
  frame([](FrameInput&) {});
  frame([](FrameInput& in) { in.menu_sides = 1; });
  EXPECT_GE(watch->Position(), 9900);
  frame([](FrameInput& in) { in.menu_sides = -1; });
  EXPECT_LT(watch->Position(), 1000);
  const int speed = watch->SpeedIndex();
  frame([](FrameInput& in) { in.last_press = KeyOrMouseFromName("Keypad +").Packed(); });
  EXPECT_EQ(watch->SpeedIndex(), speed + 1);
  frame([](FrameInput& in) { in.last_press = KeyOrMouseFromName("Space").Packed(); });
  EXPECT_TRUE(watch->Paused());
  frame([](FrameInput& in) { in.escape_hits = 1; });
  frame([](FrameInput&) {});
  ASSERT_NE(screens().Top(), nullptr);
  EXPECT_EQ(dynamic_cast<ReplayWatch*>(screens().Top()), nullptr);
  EXPECT_TRUE(screens().Covered()) << "back on the menu instead of the list";
  EXPECT_EQ(game_state, kStateMenu);
}

// Another pointer from 3.5 s on: the player turns elsewhere and the rule
// state differs at the next checkpoint, 0:04.
TEST_F(ReplayGame, AChangedInputDivergesWhereItShows) {
  Replay r = Replay::Load(PlayRecordedGame({1, 0, true, 0, true, 8000}, folder).string());
  Replay changed = Replay::FromBytes(
      Rewritten(r, 3500, [](PlayerCommand& in) { in.mouse_x = 1000 - in.mouse_x; }), "changed");
  const VerifyResult v = VerifyReplay(changed);
  EXPECT_FALSE(v.matched);
  EXPECT_EQ(v.diverged_at_ms / 1000, 4);
  EXPECT_EQ(v.checkpoints_matched, 3);
  EXPECT_NE(VerifyLine(changed, v).find("Die Aufzeichnung weicht bei 0:04 ab."), std::string::npos)
      << VerifyLine(changed, v);
}

TEST_F(ReplayGame, AnotherSeedDivergesAtTheFirstCheckpoint) {
  const std::string bytes = Bytes(PlayRecordedGame({0, 0, true, 0, false, 5000}, folder));
  std::size_t body = 0;
  ReplayHeader h = ParseReplayHeader(bytes, "x", &body);
  h.seed += 1;
  std::string other = ReplayEncoder(h).Take() + bytes.substr(body);
  Replay r = Replay::FromBytes(other, "other seed");
  const VerifyResult v = VerifyReplay(r);
  EXPECT_FALSE(v.matched);
  EXPECT_EQ(v.diverged_at_ms / 1000, 1);
  EXPECT_EQ(v.checkpoints_matched, 0);
}

// Whatever ran before (a game, particles still flying, another spell chosen,
// another difficulty), a recorded game plays back the same in a fresh shell.
TEST_F(ReplayGame, NothingFromBeforeAGameReachesIntoIt) {
  PlayRecordedGame({2, 1, true, 0, true, 12000}, folder);
  selected_spell = 3;
  ASSERT_FALSE(particle_list.Empty());
  const fs::path second = PlayRecordedGame({0, 0, true, 1000, true, 12000}, folder);
  EXPECT_EQ(Replay::Load(second.string()).header().selected_spell, 3);

  ResetWorld();
  SeedRnd(999);
  StartUp(VENDRAL_GFX_DIR);
  Replay r = Replay::Load(second.string());
  const VerifyResult v = VerifyReplay(r);
  EXPECT_TRUE(v.matched) << VerifyLine(r, v);
  EXPECT_EQ(v.played, GameOutcome::kLeft);
}

// The file of a running game, copied as a kill would leave it, plays up to
// there and matches; it has no ending.
TEST_F(ReplayGame, AGameKilledHalfWayLeavesAPlayableReplay) {
  EnableRecording(folder);
  StartNewGame();
  const int start = game_time;
  ReplayBot bot({1, 0, true, 0, true}, start);
  while (game_time - start < 7500) {
    int ticks = 1;
    RunFrame(bot.Next(&ticks), ticks);
  }
  fs::path running;
  for (const auto& e : fs::directory_iterator(folder)) running = e.path();
  const std::string killed = Bytes(running);
  StopRecording();
  EnableRecording({});

  Replay r = Replay::FromBytes(killed, "killed");
  const Replay::Summary s = r.Summarise();
  EXPECT_FALSE(s.end.has_value());
  EXPECT_GE(s.length_ms, 6000);
  const VerifyResult v = VerifyReplay(r);
  EXPECT_TRUE(v.matched) << VerifyLine(r, v);
  EXPECT_EQ(v.recorded, GameOutcome::kNone);
  EXPECT_GE(v.checkpoints_matched, 6);
}

// Only whole replays count among the newest twenty: an empty file left by a
// full disk, or a foreign one, neither pushes a good replay out nor goes.
TEST_F(ReplayGame, KeepsTheNewestTwentyAndTheSparedOnes) {
  fs::create_directories(folder);
  const std::string whole = ReplayEncoder(ReplayHeader{}).Take();
  for (int i = 0; i < 25; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "2026-12-%02d-120000.vrp", i + 1);
    WriteText((folder / name).string(), whole);
  }
  WriteText((folder / "2026-12-25-120000-2.vrp").string(), whole);
  for (const char* broken : {"2026-12-27-120000.vrp", "2026-12-28-120000.vrp"})
    WriteText((folder / broken).string(), "");
  WriteText((folder / "2026-12-29-120000.vrp").string(), "not a replay");
  WriteText((folder / "notes.txt").string(), "x");
  PruneReplays(folder, 20, {"2026-12-01-120000.vrp"});
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
  EXPECT_TRUE(left.count("2026-12-01-120000.vrp"));   // spared
  EXPECT_FALSE(left.count("2026-12-06-120000.vrp"));  // the oldest went
  EXPECT_TRUE(left.count("2026-12-07-120000.vrp"));
  EXPECT_TRUE(left.count("2026-12-25-120000-2.vrp"));
  EXPECT_TRUE(left.count("notes.txt"));
  EXPECT_TRUE(left.count("2026-12-28-120000.vrp"));
  EXPECT_TRUE(left.count("2026-12-29-120000.vrp"));
  EXPECT_EQ(left.size(), 1u + 20u + 3u + 1u);
}

// A best time's replay is played only if this game plays it back the same
// (as in the replays screen): another version's, or one of format 1 on a
// build without the Linux library's maths, would part at once.
TEST_F(ReplayGame, ABestTimesReplayThatDoesNotFitIsNotWatched) {
  fs::create_directories(folder);
  const auto write = [&](const std::string& name, const std::string& version) {
    ReplayHeader h;
    h.game_version = version;
    h.gfx_hash = RuleFilesHash();
    ReplayEncoder enc(h);
    enc.End({GameOutcome::kWon, 60000, {}});
    WriteText((folder / name).string(), enc.Take());
  };
  write("fits.vrp", GameVersion());
  write("older.vrp", "0.9.0");
  BestTimes times;
  times.Add(0, 0, {60000, 1797000000, "older.vrp"});
  times.Add(0, 1, {60000, 1797000000, "fits.vrp"});
  SaveBestTimes(dir / "", times);
  const auto screen = MakeBestTimesScreen(dir / "");
  // The first line of "leicht, absolut", then of "leicht, relativ".
  for (const auto& [y, watched] : {std::pair{132, false}, {422, true}}) {
    Screens screens;
    ui_pointer = {100, y, 1};
    screen->Show(UiInput{}, screens);
    screens.Apply();
    EXPECT_EQ(screens.Covered(), watched) << "line at y = " << y;
  }
  ui_pointer = {};
}

TEST_F(ReplayGame, TheRuleHashSeesTheRulesAndNotThePicture) {
  StartGame(1000);
  const std::uint64_t h = RuleStateHash();
  EmitParticle(100, 100, 1, 1, 1, color_grey, 500, 1);
  EXPECT_EQ(RuleStateHash(), h) << "particles are not the rules'";
  player->posx = std::nextafter(player->posx, 1e9f);
  const std::uint64_t moved = RuleStateHash();
  EXPECT_NE(moved, h);
  Rnd(0, 1);
  EXPECT_NE(RuleStateHash(), moved) << "the generator is part of it";
}

namespace {

bool ToldOf(const std::string& part) {
  for (const std::string& t : ToldSoFar())
    if (t.find(part) != std::string::npos) return true;
  return false;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) files.push_back(e.path());
  return files;
}

// A game played to its end by the bot, recorded into `folder` with every
// file this process writes limited to `limit` bytes (a full disk). 0 when
// the recording was removed, the player told, and the program unharmed.
int RecordOnAFullDisk(const fs::path& folder, std::uintmax_t limit) {
  if (!LimitFileSizes(limit)) return 20;
  ForgetTold();
  std::fclose(stderr);  // what it says there is not this test's business
  PlayRecordedGame({0, 0, true, 0, false, 8000}, folder);
  if (!LastRecording().empty()) return 10;
  if (!FilesIn(folder).empty()) return 11;
  if (!ToldOf("Aufzeichnung nicht gespeichert: die Datei wird zu groß.")) return 12;
  if (ToldSoFar().size() != 1) return 13;
  // The next game on the same disk: not told again.
  PlayRecordedGame({0, 0, true, 0, false, 8000}, folder);
  if (ToldSoFar().size() != 1 || !FilesIn(folder).empty()) return 14;
  return 0;
}

}  // namespace

// A recording the disk cannot take is removed whole and the player is told
// once; the game itself goes on.
TEST_F(ReplayGame, ARecordingThatCannotBeWrittenIsRemovedAndToldOnce) {
  if (!kCanLimitFileSizes) GTEST_SKIP() << "no file size limit to stand in for a full disk";
  EXPECT_EXIT(std::_Exit(RecordOnAFullDisk(folder, 600)), ::testing::ExitedWithCode(0), "");
}

// The player deletes the replays folder while a game runs: the game closes
// without an exception (the settings are still written after it), and says
// why the game was not kept.
TEST_F(ReplayGame, AFolderDeletedDuringAGameIsNoCrash) {
  ForgetTold();
  EnableRecording(folder);
  ReplayBot bot = StartBotGame({0, 0, true, 0, false});
  for (int i = 0; i < 120; ++i) {
    int ticks = 1;
    RunFrame(bot.Next(&ticks), ticks);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (fs::exists(folder)) {
    // Windows keeps a folder whose file is open: there the player cannot
    // delete it during a game.
    StopRecording();
    EnableRecording({});
    GTEST_SKIP() << "the folder of an open file cannot be deleted here: " << ec.message();
  }
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(StopRecording());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EnableRecording({});
  EXPECT_NE(said.find("not recorded"), std::string::npos) << said;
  EXPECT_TRUE(ToldOf("Aufzeichnung nicht gespeichert: " + folder.string() + " fehlt."))
      << (ToldSoFar().empty() ? "nothing told" : ToldSoFar()[0]);
  ForgetTold();
}

// The options opened on the pause sign take the keys pressed on them: the
// Escape that closes them, or a P, never reaches the rules, so the game's
// own recording still plays as the game went.
TEST_F(ReplayGame, KeysTakenByTheOptionsOverThePauseStayOutOfTheReplay) {
  struct Case {
    const char* what;
    bool p_in_options;
  } cases[] = {{"Escape closes the options", false}, {"P pressed in the options", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandInput input;
    FrameSampler sampler;
    int clock = 1000;
    const auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        RunFrame(sampler.Sample(input, clock, bindings()), 1);
        clock += 16;
      }
    };
    EnableRecording(folder);
    frames(1);
    StartNewGame();
    input.walk_right = true;
    frames(60);
    input.Press(input.p_hits);
    frames(3);
    ASSERT_EQ(pause_state, kPausedByPlayer);
    input.x = 512;
    input.y = 464;
    input.Press(input.clicks);
    frames(3);
    ASSERT_TRUE(screens().Covered()) << "the options are open over the pause";
    if (c.p_in_options) {
      input.Press(input.p_hits);
      frames(3);
      EXPECT_EQ(pause_state, kPausedByPlayer) << "P on the options does not resume";
    }
    input.Press(input.escape_hits);
    frames(3);
    EXPECT_FALSE(screens().Covered()) << "Escape closed the options";
    EXPECT_EQ(game_state, kStatePlaying) << "and did not leave the game";
    EXPECT_EQ(pause_state, kPausedByPlayer);
    input.x = 700;
    input.y = 500;
    input.Press(input.p_hits);
    frames(120);
    ASSERT_EQ(pause_state, kRunning);
    input.Press(input.escape_hits);
    frames(2);
    ASSERT_EQ(game_state, kStateMenu);
    EnableRecording({});

    Replay r = Replay::Load(LastRecording().string());
    const VerifyResult v = VerifyReplay(r);
    EXPECT_TRUE(v.matched) << VerifyLine(r, v);
    EXPECT_EQ(v.played, GameOutcome::kLeft);
    EXPECT_GE(v.checkpoints_matched, 2);
    ResetGame();
    game_state = kStateMenu;
  }
}

namespace {

// The bytes of records a replay holds, as the reader counts them.
std::size_t RecordBytesOf(Replay& r) {
  ReplayEncoder enc(r.header());
  r.Rewind();
  for (Replay::Record rec = r.Next(); rec.type != Replay::Record::Type::kStop; rec = r.Next()) {
    if (rec.type == Replay::Record::Type::kFrame) enc.Frame(rec.frame.command, rec.frame.ticks);
    if (rec.type == Replay::Record::Type::kCheckpoint) enc.Checkpoint(rec.hash);
    if (rec.type == Replay::Record::Type::kEnd) enc.End(rec.end);
  }
  return enc.RecordBytes();
}

}  // namespace

// A game longer than a replay can hold (some sixty hours; here the limits
// are made small) is recorded up to the limit: the replay ends there, as a
// game killed there leaves it, and plays and verifies to that point; the
// game itself goes on to its end.
TEST_F(ReplayGame, ARecordingEndsCleanlyAtTheMostAReplayHolds) {
  const struct {
    const char* what;
    RecordingLimits limits;
  } cases[] = {
      {"the records reach their limit", {1500, kMaxReplayFileBytes}},
      {"the file reaches its limit", {kMaxRecordBytes, 900}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir own;
    const fs::path replays = own / "replays";
    ForgetTold();
    SetRecordingLimits(c.limits);
    ::testing::internal::CaptureStderr();
    const fs::path last = PlayRecordedGame({0, 1, true, 4000, true, 15000}, replays);
    const std::string said = ::testing::internal::GetCapturedStderr();
    SetRecordingLimits({});

    EXPECT_EQ(LastOutcome(), GameOutcome::kLeft) << "the game went on to its end";
    EXPECT_TRUE(last.empty()) << "no replay was recorded to the end: " << last;
    EXPECT_NE(said.find("holds as much as a replay can"), std::string::npos) << said;
    EXPECT_TRUE(ToldSoFar().empty()) << "kept, it is no failed recording: " << ToldSoFar()[0];
    const std::vector<fs::path> files = FilesIn(replays);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_LE(fs::file_size(files[0]), c.limits.file_bytes);

    Replay r = Replay::Load(files[0].string());
    const std::size_t records = RecordBytesOf(r);
    EXPECT_LE(records, c.limits.record_bytes);
    if (c.limits.record_bytes < kMaxRecordBytes) {
      EXPECT_GT(records, c.limits.record_bytes - 2 * ReplayEncoder::MostForAFrameAndTheEnd())
          << "it stopped well before the limit";
    }
    const Replay::Summary s = r.Summarise();
    EXPECT_FALSE(s.end.has_value());
    EXPECT_GE(s.length_ms, 1000);
    EXPECT_LT(s.length_ms, 12000);
    const VerifyResult v = VerifyReplay(r);
    EXPECT_TRUE(v.matched) << VerifyLine(r, v);
    EXPECT_EQ(v.recorded, GameOutcome::kNone);
    EXPECT_EQ(v.checkpoints_matched, s.checkpoints);
    EXPECT_GE(v.checkpoints, 1);
  }
}
