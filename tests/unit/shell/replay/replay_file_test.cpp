// The replay file: what is written reads back the same, a file cut off
// anywhere reads up to its last flush, and files that are not replays of
// this game are refused with a message naming the file and the fault.

#include "shell/replay/replay_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include "platform/library_math.h"
#include "test_files.h"
#include "test_system.h"

namespace {

ReplayHeader SomeHeader() {
  ReplayHeader h;
  h.game_version = "1.2.3";
  h.gfx_hash = 0x0123456789abcdefull;
  h.seed = 4000000000u;
  h.difficulty_index = 2;
  h.control_mode = 1;
  h.selected_spell = 4;
  h.start_time = -5000;  // the game clock may start anywhere
  h.date = 1797000000;
  return h;
}

// Frames with every field in use, changes large and small.
std::vector<ReplayFrame> SomeFrames() {
  std::vector<ReplayFrame> frames;
  int time = -5000;
  for (int i = 0; i < 400; ++i) {
    ReplayFrame f;
    time += i % 50 == 49 ? 0 : (i % 3 == 0 ? 16 : 17);  // a paused frame now and then
    f.command.time = time;
    f.ticks = i % 97 == 0 ? 30 : (i % 11 == 0 ? 0 : 1);
    f.command.mouse_x = 512 + static_cast<int>(300 * std::sin(i * 0.05)) - (i == 200 ? 90000 : 0);
    f.command.mouse_y = i % 40 < 20 ? 384 : 90 + i;
    f.command.key_w = i % 30 < 10;
    f.command.key_a = i % 7 == 0;
    f.command.key_s = i % 60 > 50;
    f.command.key_d = i % 13 < 5;
    f.command.focus_lost = i == 123;
    f.command.mouse_hits = i % 8 == 0 ? 1 : (i == 77 ? 3 : 0);
    f.command.any_presses = i % 9 == 0;
    f.command.escape_hits = i == 399;
    f.command.wheel = i % 17 == 0 ? -2 : (i % 19 == 0 ? 1 : 0);
    f.command.pause_hits = i % 100 == 5;
    for (int s = 0; s < kSpellCount; ++s) f.command.spell_key_hits[s] = (i + s) % 23 == 0;
    frames.push_back(f);
  }
  return frames;
}

// A replay keeps the player's command whole, and the frame's ticks.
void ExpectSameFrame(const ReplayFrame& a, const ReplayFrame& b, int i) {
  EXPECT_EQ(a, b) << "frame " << i;
}

// Frames, a checkpoint after every 60th, a flush after every 100th; the
// byte counts at which each flush was complete go to `flushed_at`.
std::string Encode(const std::vector<ReplayFrame>& frames, bool end,
                   std::vector<std::pair<std::size_t, int>>* flushed_at = nullptr,
                   const ReplayHeader& header = SomeHeader()) {
  ReplayEncoder enc(header);
  std::string bytes = enc.Take();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    enc.Frame(frames[i].command, frames[i].ticks);
    if (i % 60 == 59) enc.Checkpoint(0x1000 + i);
    if (i % 100 == 99) {
      enc.Flush();
      bytes += enc.Take();
      if (flushed_at) flushed_at->push_back({bytes.size(), static_cast<int>(i + 1)});
    }
  }
  if (end) enc.End({GameOutcome::kWon, 123456, {7, 89, 45}});
  return bytes + enc.Take();
}

}  // namespace

TEST(ReplayFile, ReadsBackHeaderFramesCheckpointsAndEnd) {
  const auto frames = SomeFrames();
  Replay r = Replay::FromBytes(Encode(frames, true), "game.vrp");
  const ReplayHeader& h = r.header();
  EXPECT_EQ(h.game_version, "1.2.3");
  EXPECT_EQ(h.gfx_hash, 0x0123456789abcdefull);
  EXPECT_EQ(h.seed, 4000000000u);
  EXPECT_EQ(h.difficulty_index, 2);
  EXPECT_EQ(h.control_mode, 1);
  EXPECT_EQ(h.selected_spell, 4);
  EXPECT_EQ(h.start_time, -5000);
  EXPECT_EQ(h.date, 1797000000);

  std::size_t i = 0;
  int checkpoints = 0;
  bool ended = false;
  for (;;) {
    const Replay::Record rec = r.Next();
    if (rec.type == Replay::Record::Type::kStop) break;
    ASSERT_FALSE(ended) << "records after the end";
    if (rec.type == Replay::Record::Type::kFrame) {
      ASSERT_LT(i, frames.size());
      ExpectSameFrame(rec.frame, frames[i], static_cast<int>(i));
      ++i;
    } else if (rec.type == Replay::Record::Type::kCheckpoint) {
      EXPECT_EQ(i % 60, 0u) << "a checkpoint stays after its frame";
      EXPECT_EQ(rec.hash, 0x1000 + i - 1);
      ++checkpoints;
    } else {
      ended = true;
      EXPECT_EQ(rec.end.outcome, GameOutcome::kWon);
      EXPECT_EQ(rec.end.length_ms, 123456);
      EXPECT_EQ(rec.end.stats.minions_defeated, 7);
      EXPECT_EQ(rec.end.stats.spells_cast, 89);
      EXPECT_EQ(rec.end.stats.hits, 45);
    }
  }
  EXPECT_EQ(i, frames.size());
  EXPECT_EQ(checkpoints, 6);
  EXPECT_TRUE(ended);

  const Replay::Summary s = r.Summarise();
  EXPECT_EQ(s.frames, 400);
  EXPECT_EQ(s.length_ms, frames.back().command.time + 5000);
  ASSERT_TRUE(s.end.has_value());
  // Summarise leaves the replay at its start.
  EXPECT_EQ(r.Next().type, Replay::Record::Type::kFrame);
}

// A game killed at any moment leaves a file that reads up to its last flush
// and never further than what was written.
TEST(ReplayFile, AFileCutAnywhereReadsUpToItsLastFlush) {
  const auto frames = SomeFrames();
  std::vector<std::pair<std::size_t, int>> flushed_at;
  const std::string whole = Encode(frames, false, &flushed_at);
  std::size_t body = 0;
  ParseReplayHeader(whole, "x", &body);
  for (std::size_t cut = body; cut <= whole.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    Replay r = Replay::FromBytes(std::string_view(whole).substr(0, cut), "cut.vrp");
    int expected = 0;
    for (const auto& [bytes, count] : flushed_at)
      if (bytes <= cut) expected = count;
    int n = 0;
    for (Replay::Record rec = r.Next(); rec.type != Replay::Record::Type::kStop; rec = r.Next()) {
      if (rec.type != Replay::Record::Type::kFrame) continue;
      ASSERT_LT(n, static_cast<int>(frames.size()));
      if (rec.frame.command.time != frames[n].command.time ||
          rec.frame.command.mouse_x != frames[n].command.mouse_x)
        FAIL() << "frame " << n << " differs";
      ++n;
    }
    EXPECT_GE(n, expected);
  }
}

// The assists a game began with are in its header; a game without any keeps
// the header it always had, so replays from before read as unassisted.
TEST(ReplayFile, TheHeaderKeepsTheAssistsOnlyWhenThereAreAny) {
  ReplayHeader plain = SomeHeader();
  ReplayHeader helped = SomeHeader();
  helped.assists = {5, true, 80, true};
  const std::string a = ReplayEncoder(plain).Take(), b = ReplayEncoder(helped).Take();
  EXPECT_EQ(b.size(), a.size() + 4);
  EXPECT_EQ(ParseReplayHeader(a, "a").assists, Assists{});
  EXPECT_EQ(ParseReplayHeader(b, "b").assists, helped.assists);

  for (const Assists& wrong : {Assists{7, false, 100, false}, Assists{0, false, 90, false}}) {
    ReplayHeader h = SomeHeader();
    h.assists = wrong;
    try {
      ParseReplayHeader(ReplayEncoder(h).Take(), "w");
      ADD_FAILURE() << "read assists the game does not have";
    } catch (const ReplayError& e) {
      EXPECT_EQ(e.kind(), ReplayError::Kind::kDamaged);
    }
  }
}

TEST(ReplayFile, RefusesFilesThatAreNotReplaysOfThisGame) {
  const std::string good = Encode(SomeFrames(), true);
  std::size_t body = 0;
  ParseReplayHeader(good, "x", &body);
  std::string version0 = good, version3 = good;
  version0[15] = 0;
  version3[15] = 3;
  std::string long_header = good;
  long_header[19] = '\x7f';  // a header longer than the file
  std::string unknown_math = good;
  unknown_math[body - 1] = 2;  // the header's last byte
  using Kind = ReplayError::Kind;
  struct Case {
    const char* what;
    std::string bytes;
    Kind kind;
    const char* says;
  } cases[] = {
      {"empty", "", Kind::kNotAReplay, "not a replay"},
      {"a PNG", "\x89PNG\r\n\x1a\n0000000000000000", Kind::kNotAReplay, "not a replay"},
      {"text", "Vendral settings\n", Kind::kNotAReplay, "not a replay"},
      {"magic cut", good.substr(0, 9), Kind::kTruncatedHeader, "cut short"},
      {"version cut", good.substr(0, 16), Kind::kTruncatedHeader, "cut short"},
      {"header cut", good.substr(0, body - 3), Kind::kTruncatedHeader, "cut short"},
      {"header longer than file", long_header, Kind::kTruncatedHeader, "cut short"},
      {"format 0", version0, Kind::kFormatVersion, "format 0; this game reads formats 1 to 2"},
      {"format 3", version3, Kind::kFormatVersion, "format 3; this game reads formats 1 to 2"},
      {"unknown arithmetic", unknown_math, Kind::kDamaged, "choices the game does not have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Replay::FromBytes(c.bytes, "some/file.vrp");
      ADD_FAILURE() << "read as a replay";
    } catch (const ReplayError& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_NE(std::string(e.what()).find("some/file.vrp: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }

  const ReplayHeader h = Replay::FromBytes(good, "f").header();
  EXPECT_NO_THROW(CheckReplayFits(h, "f", "1.2.3", 0x0123456789abcdefull));
  try {
    CheckReplayFits(h, "f", "1.2.4", 0x0123456789abcdefull);
    ADD_FAILURE();
  } catch (const ReplayError& e) {
    EXPECT_EQ(e.kind(), Kind::kGameVersion);
    EXPECT_STREQ(e.what(), "f: recorded by Vendral 1.2.3; this is Vendral 1.2.4");
  }
  try {
    CheckReplayFits(h, "f", "1.2.3", 1);
    ADD_FAILURE();
  } catch (const ReplayError& e) {
    EXPECT_EQ(e.kind(), Kind::kGfxDiffers);
  }
}

// Format 2 stores the rules' arithmetic; a format 1 file, from before the
// game had its own, is the C library's, which only the Linux build has.
TEST(ReplayFile, TheHeaderSaysWhichArithmeticTheRulesUsed) {
  struct Case {
    const char* what;
    int format;
    RulesMath stored;
    RulesMath read;
  } cases[] = {
      {"own", 2, RulesMath::kOwn, RulesMath::kOwn},
      {"library", 2, RulesMath::kLibrary, RulesMath::kLibrary},
      {"format 1", 1, RulesMath::kOwn, RulesMath::kLibrary},
  };
  const auto frames = SomeFrames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReplayHeader h = SomeHeader();
    h.format_version = c.format;
    h.rules_math = c.stored;
    Replay r = Replay::FromBytes(Encode(frames, true, nullptr, h), "f");
    EXPECT_EQ(r.header().format_version, c.format);
    EXPECT_EQ(r.header().rules_math, c.read);
    EXPECT_EQ(r.header().date, h.date);
    EXPECT_EQ(r.Summarise().frames, static_cast<int>(frames.size()));
    if (c.read == RulesMath::kOwn || HasRecordingsLibraryMath()) {
      EXPECT_NO_THROW(CheckReplayFits(r.header(), "f", "1.2.3", h.gfx_hash));
      continue;
    }
    try {
      CheckReplayFits(r.header(), "f", "1.2.3", h.gfx_hash);
      ADD_FAILURE() << "a replay this build cannot play back fits";
    } catch (const ReplayError& e) {
      EXPECT_EQ(e.kind(), ReplayError::Kind::kRulesMath);
      EXPECT_NE(std::string(e.what()).find("only a Linux build plays it back"), std::string::npos)
          << e.what();
      EXPECT_NE(e.ForPlayer().find("nur dort abspielen"), std::string::npos) << e.ForPlayer();
    }
  }
}

// Damaged records stop with kDamaged, never with a crash or a frame no game
// could have (checked under the sanitizers and by the fuzz target).
TEST(ReplayFile, DamagedRecordsAreRefusedOrEndTheReplay) {
  const std::string good = Encode(SomeFrames(), true);
  std::size_t body = 0;
  ParseReplayHeader(good, "x", &body);
  std::mt19937 rnd(5);
  int damaged = 0;
  for (int trial = 0; trial < 300; ++trial) {
    std::string bad = good;
    const std::size_t at = body + rnd() % (bad.size() - body);
    bad[at] = static_cast<char>(bad[at] ^ (1 << rnd() % 8));
    try {
      Replay r = Replay::FromBytes(bad, "bad.vrp");
      for (int n = 0; n < 100000; ++n) {
        const Replay::Record rec = r.Next();
        if (rec.type == Replay::Record::Type::kStop) break;
        if (rec.type == Replay::Record::Type::kFrame) {
          ASSERT_GE(rec.frame.ticks, 0);
          ASSERT_LE(rec.frame.ticks, kMaxTicksPerFrame);
        }
      }
    } catch (const ReplayError& e) {
      EXPECT_EQ(e.kind(), ReplayError::Kind::kDamaged);
      ++damaged;
    }
  }
  EXPECT_GT(damaged, 0);
}

// Ten minutes of busy play: the pointer never rests, keys change every
// second, clicks eight times a second.
TEST(ReplayFile, TenMinutesOfPlayFitIn100KB) {
  ReplayEncoder enc(SomeHeader());
  std::string bytes = enc.Take();
  std::mt19937 rnd(1);
  int time = 0;
  double x = 500, y = 400, vx = 3, vy = -2;
  for (int i = 0; i < 10 * 60 * 60; ++i) {
    PlayerCommand in;
    time += i % 3 == 0 ? 16 : 17;
    in.time = time;
    vx += std::uniform_real_distribution<>(-0.6, 0.6)(rnd);
    vy += std::uniform_real_distribution<>(-0.6, 0.6)(rnd);
    vx = std::clamp(vx, -8.0, 8.0);
    vy = std::clamp(vy, -8.0, 8.0);
    x = std::clamp(x + vx, 0.0, 1023.0);
    y = std::clamp(y + vy, 0.0, 767.0);
    in.mouse_x = static_cast<int>(x);
    in.mouse_y = static_cast<int>(y);
    const int phase = i / 60;
    in.key_w = phase % 4 == 0;
    in.key_d = phase % 3 == 1;
    in.key_a = phase % 5 == 2;
    in.mouse_hits = rnd() % 8 == 0;
    if (rnd() % 90 == 0) in.spell_key_hits[rnd() % kSpellCount] = 1;
    enc.Frame(in, 1);
    if (i % 60 == 59) enc.Checkpoint(rnd() | std::uint64_t{rnd()} << 32);
    if (i % 60 == 59) enc.Flush();
    bytes += enc.Take();
  }
  enc.End({GameOutcome::kWon, time, {}});
  bytes += enc.Take();
  RecordProperty("bytes", static_cast<int>(bytes.size()));
  EXPECT_LE(bytes.size(), 100u * 1024u);
}

TEST(ReplayFile, FormatsGameTimeAsMinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {{0, "0:00"},     {999, "0:00"},     {83000, "1:23"},
                                               {83999, "1:23"}, {600000, "10:00"}, {-5, "0:00"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(FormatGameTime(ms), text) << ms;
}

namespace {

// Two frames a game's length apart, from a start time of `start`.
std::string TwoFramesApart(int start, int first, int second) {
  ReplayHeader h = SomeHeader();
  h.start_time = start;
  ReplayEncoder enc(h);
  PlayerCommand a, b;
  a.time = first;
  b.time = second;
  enc.Frame(a, 1);
  enc.Frame(b, 1);
  enc.Flush();
  return enc.Take();
}

// The recorder stops where one more frame and the end would no longer fit
// a reader's limit; the room it keeps holds the largest frame there is.
TEST(ReplayEncoder, TheRoomForAFrameAndTheEndHoldsTheLargestThereAre) {
  constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  const auto command = [](int v, bool held) {
    PlayerCommand c;
    // Game times as far apart as a frame's step (an int) can say.
    c.time = v / 2;
    c.mouse_x = c.mouse_y = c.mouse_hits = c.escape_hits = v;
    c.wheel = c.pause_hits = c.any_presses = v;
    c.spell_key_hits.fill(v);
    c.key_w = c.key_a = c.key_s = c.key_d = c.focus_lost = held;
    return c;
  };
  ReplayEncoder enc(ReplayHeader{});
  enc.Frame(command(kLow, false), 0);
  const std::size_t before = enc.RecordBytes();
  enc.Frame(command(kHigh, true), kHigh);
  enc.Checkpoint(~std::uint64_t{0});
  enc.End({GameOutcome::kLeft, kHigh, {kHigh, kHigh, kHigh, kHigh}});
  EXPECT_LE(enc.RecordBytes() - before, ReplayEncoder::MostForAFrameAndTheEnd());
}

}  // namespace

// A negative start and frames whose time steps add up past the largest int:
// refused as damaged, never a length that overflows (the sanitizer build
// would stop at it).
TEST(ReplayFile, AGameLongerThanAnIntIsDamaged) {
  const int low = std::numeric_limits<int>::min() + 10, high = std::numeric_limits<int>::max() - 10;
  const struct {
    const char* what;
    std::string bytes;
    bool damaged;
  } cases[] = {
      {"steps past the largest length", TwoFramesApart(low, 0, high), true},
      {"the longest length", TwoFramesApart(-10, 0, high - 10), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Replay r = Replay::FromBytes(c.bytes, "long.vrp");
      const Replay::Summary s = r.Summarise();
      EXPECT_FALSE(c.damaged) << "a length of " << s.length_ms;
      EXPECT_GE(s.length_ms, 0);
    } catch (const ReplayError& e) {
      EXPECT_TRUE(c.damaged) << e.what();
      EXPECT_EQ(e.kind(), ReplayError::Kind::kDamaged);
    }
  }
}

// Only a regular file of a size a replay can have is read: a folder named
// like a replay, a pipe, an endless device or a 3 GB file is unreadable,
// at once, and says so (in German for the player).
TEST(ReplayFile, LoadsOnlyRegularFilesOfAReplaysSize) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.vrp");
  // Pipes and devices in the file system are POSIX's.
  if (kHasPipesAndDevices) {
    ASSERT_TRUE(MakePipe(dir / "fifo.vrp"));
    std::filesystem::create_symlink("/dev/zero", dir / "zero.vrp");
  }
  WriteText(dir / "huge.vrp", Encode(SomeFrames(), true));
  std::filesystem::resize_file(dir / "huge.vrp", 3ull << 30);
  const struct {
    const char* name;
    const char* says;
    const char* german;
  } cases[] = {
      {"folder.vrp", "is a folder", "ist ein Ordner"},
      {"fifo.vrp", "not a regular file", "keine gewöhnliche Datei"},
      {"zero.vrp", "not a regular file", "keine gewöhnliche Datei"},
      {"huge.vrp", "larger than", "ist zu groß"},
      {"missing.vrp", "does not exist", "fehlt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!kHasPipesAndDevices &&
        (c.name == std::string("fifo.vrp") || c.name == std::string("zero.vrp")))
      continue;
    for (const bool header_only : {false, true}) {
      // Its header alone is a replay's.
      if (header_only && c.name == std::string("huge.vrp")) continue;
      try {
        if (header_only) {
          LoadReplayHeader(dir / c.name);
        } else {
          Replay::Load(dir / c.name);
        }
        ADD_FAILURE() << "read";
      } catch (const ReplayError& e) {
        EXPECT_EQ(e.kind(), ReplayError::Kind::kUnreadable);
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        EXPECT_NE(e.ForPlayer().find(c.german), std::string::npos) << e.ForPlayer();
      }
    }
  }
  // A name the system would see cut short is no file of the folder.
  WriteText(dir / "a.vrp", Encode(SomeFrames(), true));
  EXPECT_NO_THROW(Replay::Load(dir / "a.vrp"));
  EXPECT_THROW(Replay::Load(dir / "a.vrp" + std::string("\0.png", 5)), ReplayError);
}
