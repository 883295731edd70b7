// The settings file: reading each value on its own, writing only what
// differs, keeping the player's file whatever happens, and saving so that a
// kill at any moment leaves the old or the new file, complete.
#include "shell/profile/settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/input_names.h"
#include "platform/user_files.h"
#include "test_files.h"
#include "test_system.h"

namespace fs = std::filesystem;

namespace {

// The name goes through ScancodeOfName, so these tests state a key the way the settings file
// spells it, as in Key("Left Shift").
InputId Key(const char* name) { return {InputId::kKey, ScancodeOfName(name)}; }
InputId Pad(int button) { return {InputId::kPad, button}; }

// One text of a settings file and what ParseSettings must make of it. The text goes straight to
// the parser, so no file is involved.
struct ReadCase {
  const char* name;
  std::string text;
  SettingsRead::Kind kind;
  // Null where nothing of the file may be taken over; the test then compares against the untouched
  // defaults.
  std::function<void(Settings&)> expect;  // the defaults changed as the file says
  // Only whether there was a report, not how many. A newer, unreadable or empty file shows in kind
  // and leaves this false.
  bool problems;                          // some line was reported
};

// gtest finds this by the type of its argument and names a failing case with it. It has to stay in
// the namespace of ReadCase, or gtest falls back to its own way of printing the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SettingsReading : public ::testing::TestWithParam<ReadCase> {};

// Builds the expected settings by changing the defaults, so a value the case does not mention is
// checked too: it must still be the default.
TEST_P(SettingsReading, EachValueStandsOnItsOwn) {
  const ReadCase& c = GetParam();
  const SettingsRead read = ParseSettings(c.text);
  EXPECT_EQ(read.kind, c.kind);
  Settings expected;
  if (c.expect) c.expect(expected);
  // The texts are compared first because a mismatch then prints readable lines. The comparison
  // below also covers a field that SettingsText might leave out.
  EXPECT_EQ(SettingsText(read.settings), SettingsText(expected));
  EXPECT_TRUE(read.settings == expected);
  EXPECT_EQ(!read.problems.empty(), c.problems) << (read.problems.empty() ? "" : read.problems[0]);
}

// Goes with GoodValues, which holds the same choices as fields; a change to one needs the same
// change in the other.
const std::string kGood =
    "version = 1\n"
    "difficulty = schwer\n"
    "steering = relativ\n"
    "effects_volume = 40\n"
    "ambience_volume = 0\n"
    "mute = yes\n"
    "fullscreen = yes\n"
    "window_size = 1600x1000\n"
    "overlay = yes\n"
    "bind.walk_up.1 = Up\n"
    "bind.walk_up.2 = W\n"
    "bind.cast.1 = Mouse Right\n"
    "bind.heal.pad = none\n";

// The fields kGood must read as. The writing test and the kill test also use it as a ready set of
// choices away from the defaults, so values added here widen those tests as well.
void GoodValues(Settings& s) {
  s.difficulty = 2;
  s.steering = 1;
  s.effects_volume = 40;
  s.ambience_volume = 0;
  s.mute = true;
  s.fullscreen = true;
  s.window_w = 1600;
  s.window_h = 1000;
  s.overlay = true;
  s.bindings.slots[kWalkUp][0] = Key("Up");
  s.bindings.slots[kWalkUp][1] = Key("W");
  // What "Mouse Right" in the file stands for: button 3 of the mouse.
  s.bindings.slots[kCast][0] = {InputId::kMouse, 3};
  // The empty input is what "none" reads as: the slot is unbound on purpose and does not fall back
  // to its default. kSpellFirst + 5 is the action the file calls heal.
  s.bindings.slots[kSpellFirst + 5][kPadSlot] = {};
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsReading,
    ::testing::Values(
        ReadCase{"good file", kGood, SettingsRead::Kind::kRead, GoodValues, false},
        ReadCase{"comments, blanks and spaces around the sign",
                 "# mine\n\n  version=1  \r\n  difficulty   =   mittel\r\n",
                 SettingsRead::Kind::kRead, [](Settings& s) { s.difficulty = 1; }, false},
        ReadCase{"each kind of bad value falls back alone",
                 "version = 1\n"
                 "difficulty = brutal\n"         // no such name
                 "steering = relativ\n"          // good
                 "effects_volume = 140\n"        // out of range
                 "ambience_volume = -5\n"        // out of range
                 "mute = perhaps\n"              // neither yes nor no
                 "fullscreen = yes\n"            // good
                 "window_size = 12x9000\n"       // too small
                 "overlay = 1x\n"                // malformed
                 "bind.walk_up.1 = NoSuchKey\n"  // unknown key
                 "bind.pause.1 = Escape\n"       // reserved
                 "bind.heal.pad = W\n"           // a key in the pad slot
                 "bind.mute.2 = F9\n"            // good
                 "effects_volume = 80 %\n"       // malformed
                 "just words\n",                 // no '='
                 SettingsRead::Kind::kRead,
                 [](Settings& s) {
                   // Three lines of this file count: steering, fullscreen and bind.mute.2. The
                   // rest leave their defaults, also effects_volume, which is given twice and is
                   // bad both times.
                   s.steering = 1;
                   s.fullscreen = true;
                   // Slots count from 1 in the file and from 0 in the array, so bind.mute.2 lands
                   // in index 1.
                   s.bindings.slots[kMuteAction][1] = Key("F9");
                 },
                 true},
        ReadCase{"unknown keys are passed over",
                 "version = 1\ncolour = blue\nbind.fly.1 = Q\nbind.cast.7 = Q\nmute = yes\n",
                 SettingsRead::Kind::kRead, [](Settings& s) { s.mute = true; }, true},
        ReadCase{"an older version is read as far as it goes", "version = 0\ndifficulty = mittel\n",
                 SettingsRead::Kind::kRead, [](Settings& s) { s.difficulty = 1; }, false},
        ReadCase{"a newer version is not read", "version = 2\ndifficulty = schwer\n",
                 SettingsRead::Kind::kNewer, nullptr, false},
        ReadCase{"garbage", "\x89PNG\r\n\x1a\n\x00\x01 binary", SettingsRead::Kind::kUnreadable,
                 nullptr, false},
        ReadCase{"values without a version first", "difficulty = schwer\nversion = 1\n",
                 SettingsRead::Kind::kUnreadable, nullptr, false},
        ReadCase{"a version that is no number", "version = one\n", SettingsRead::Kind::kUnreadable,
                 nullptr, false},
        ReadCase{"empty", "", SettingsRead::Kind::kEmpty, nullptr, false},
        ReadCase{"blank lines only", "\n  \n", SettingsRead::Kind::kEmpty, nullptr, false},
        ReadCase{"a key the file binds leaves the default slot it had",
                 "version = 1\nbind.heal.1 = W\n", SettingsRead::Kind::kRead,
                 [](Settings& s) {
                   // W is the default of walk_up in its first slot. The file gives W to heal and
                   // says nothing of walk_up, so walk_up loses it and stays empty, without a
                   // problem being reported. Where the file itself binds one key twice, both
                   // bindings stay; see BindingsRoundTripThroughSaving.
                   s.bindings.slots[kSpellFirst + 5][0] = Key("W");
                   s.bindings.slots[kWalkUp][0] = {};
                 },
                 false}));

// Whatever size the window had, the size kept for it is read back at the
// next start, and sizes the window allows stay as they were.
TEST(SettingsFile, KeptWindowSizesReadBack) {
  struct Case {
    int w, h;            // the window's
    int kept_w, kept_h;  // what is kept
  };
  // Each side is brought into range by itself, with no regard to the shape: 100x600 becomes
  // 256x600, and 20000x300 becomes 16384x300. The smallest size, 256x192, is still allowed and
  // stays.
  for (const Case& c :
       {Case{400, 200, 400, 200}, Case{256, 192, 256, 192}, Case{1600, 1000, 1600, 1000},
        Case{255, 191, 256, 192}, Case{100, 600, 256, 600}, Case{20000, 300, 16384, 300}}) {
    Settings s;
    KeepWindowSize(s, c.w, c.h);
    EXPECT_EQ(s.window_w, c.kept_w) << c.w << "x" << c.h;
    EXPECT_EQ(s.window_h, c.kept_h) << c.w << "x" << c.h;
    // The limits of KeepWindowSize and of the parser have to agree. If the keeper let through a
    // size the parser refuses, the player's window size would be lost at the next start.
    const SettingsRead read = ParseSettings(SettingsText(s));
    // The message is evaluated only when the check fails, and then there is at least one problem,
    // so problems[0] exists. The other checks of this form rely on the same.
    EXPECT_TRUE(read.problems.empty()) << c.w << "x" << c.h << ": " << read.problems[0];
    EXPECT_EQ(read.settings.window_w, c.kept_w);
    EXPECT_EQ(read.settings.window_h, c.kept_h);
  }
  // Just below the window's smallest size, the file's value is refused.
  for (const char* size : {"255x192", "256x191", "16385x768"}) {
    // The last line has no line end here, and its value is looked at all the same.
    const SettingsRead read = ParseSettings(std::string("version = 1\nwindow_size = ") + size);
    EXPECT_FALSE(read.problems.empty()) << size;
    // 0 is the default, meaning no size was taken from the file. The pair is refused as a whole:
    // 256x191 has a good width, yet the width is not kept.
    EXPECT_EQ(read.settings.window_w, 0) << size;
  }
}

TEST(SettingsFile, DefaultsWriteTheVersionAlone) {
  const std::string text = SettingsText(Settings{});
  // The version stands on the second line, right after the first line end. The first line holds no
  // setting, since the count below finds a single '=' in the whole text.
  EXPECT_EQ(text.find("version = 1\n"), text.find('\n') + 1) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '='), 1) << text;
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame) {
  Settings s;
  GoodValues(s);
  // The default has a key here, so the writer must say "none". Left out, the line would bring the
  // default key back at the next reading.
  s.bindings.slots[kWalkDown][0] = {};  // unbound: must stay unbound
  s.bindings.slots[kNextSpell][1] = {InputId::kWheel, kWheelUp};
  s.bindings.slots[kPreviousSpell][0] = {InputId::kMouse, 4};
  s.bindings.slots[kFullscreenAction][kPadSlot] = Pad(kPadDown);
  s.bindings.slots[kCast][kPadSlot] = {};
  s.bindings.slots[kMuteAction][kPadSlot] = Pad(kPadRightTrigger);
  s.bindings.slots[kOverlayAction][kPadSlot] = Pad(kPadLeft);
  s.bindings.slots[kSpellFirst][0] = Key("Left Shift");
  const std::string text = SettingsText(s);
  EXPECT_NE(text.find("bind.walk_down.1 = none\n"), std::string::npos) << text;
  // The first spell action, kSpellFirst, goes by the name light_attack in the file.
  EXPECT_NE(text.find("bind.light_attack.1 = Left Shift\n"), std::string::npos) << text;
  EXPECT_NE(text.find("bind.mute.pad = righttrigger\n"), std::string::npos) << text;
  // walk_left was not touched above, so it must not appear. Only slots that differ from the
  // defaults are expected in the text.
  EXPECT_EQ(text.find("bind.walk_left"), std::string::npos) << "a default was written:\n" << text;
  const SettingsRead read = ParseSettings(text);
  EXPECT_EQ(read.kind, SettingsRead::Kind::kRead);
  EXPECT_TRUE(read.problems.empty()) << read.problems[0];
  EXPECT_TRUE(read.settings == s) << SettingsText(read.settings);
}

// The assists are kept like every other choice; a value the options do not
// offer falls back to off alone.
TEST(SettingsFile, AssistsReadBackAndUnknownChoicesAreOff) {
  Settings s;
  s.assist_wear_off_s = 5;
  s.assist_items = true;
  s.assist_speed = 60;
  s.assist_pillars = true;
  const std::string text = SettingsText(s);
  EXPECT_NE(text.find("assist_wear_off = 5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("assist_speed = 60\n"), std::string::npos) << text;
  EXPECT_TRUE(ParseSettings(text).settings == s);
  const Assists a = ChosenAssists(s);
  // The order is wear-off seconds, items, speed in percent, pillars.
  EXPECT_EQ(a, (Assists{5, true, 60, true}));
  // Off is not zero everywhere: the speed's default is 100, and Any must count that as no assist.
  EXPECT_FALSE(ChosenAssists(Settings{}).Any()) << "off by default";
  EXPECT_EQ(SettingsText(Settings{}).find("assist"), std::string::npos);

  const SettingsRead bad =
      ParseSettings("version = 1\nassist_wear_off = 7\nassist_speed = 50\nassist_items = yes\n");
  // 7 and 50 are numbers, but not choices on offer, so each is reported and falls back to its
  // default, 0 and 100. The good line after them still counts.
  EXPECT_EQ(bad.problems.size(), 2u);
  EXPECT_EQ(bad.settings.assist_wear_off_s, 0);
  EXPECT_EQ(bad.settings.assist_speed, 100);
  EXPECT_TRUE(bad.settings.assist_items);
}

// The language is one more choice: German unless the file says "en", and a
// word the game does not know is German alone.
TEST(SettingsFile, LanguageReadsBackAndUnknownWordsAreGerman) {
  EXPECT_EQ(SettingsText(Settings{}).find("language"), std::string::npos) << "German by default";
  Settings s;
  s.language = 1;
  const std::string text = SettingsText(s);
  EXPECT_NE(text.find("language = en\n"), std::string::npos) << text;
  EXPECT_TRUE(ParseSettings(text).settings == s);

  const SettingsRead bad = ParseSettings("version = 1\nlanguage = fr\nmute = yes\n");
  // One report, and it names the setting concerned. The mute line after it is still read.
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_NE(bad.problems[0].find("language"), std::string::npos) << bad.problems[0];
  EXPECT_EQ(bad.settings.language, 0);
  EXPECT_TRUE(bad.settings.mute);
}

// The player's folders pointed at a test's own folder for the test's length.
class SettingsFolder : public ::testing::Test {
protected:
  fs::path Path() const { return SettingsPath(); }
  // Everything in the settings folder, with set-aside files among them. Sorted because a directory
  // is listed in no fixed order. The folder must exist, or the iterator throws.
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(Path().parent_path())) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
  }

  // Must be declared before folders_, which is built from it. Members are destroyed in reverse
  // order, so the folder outlives the redirection to it.
  TempDir dir;

private:
  ScopedPlayerFolders folders_{dir / "config"};
};

TEST_F(SettingsFolder, LivesInTheConfigFolderAndAMissingFileIsTheDefaults) {
  EXPECT_EQ(Path(), fs::path(dir / "config") / kPlayerFolderName / "settings.ini");
  const LoadedSettings loaded = LoadSettings(Path());
  EXPECT_TRUE(loaded.settings == Settings{});
  // A missing file is no obstacle to saving: the first change creates it.
  EXPECT_TRUE(loaded.can_save);
  EXPECT_EQ(loaded.notice, "");
}

TEST_F(SettingsFolder, AnUnreadableOrNewerFileIsSetAsideAndNeverOverwritten) {
  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c : {Case{"\x01\x02 garbage", "unlesbar"},
                        Case{"version = 9\ndifficulty = schwer\n", "neueren Version"}}) {
    // The file set aside by the case before must be gone, or the count of one below would not
    // hold.
    fs::remove_all(Path().parent_path());
    WriteUserFile(Path(), c.text);
    const LoadedSettings loaded = LoadSettings(Path());
    EXPECT_TRUE(loaded.settings == Settings{});
    EXPECT_NE(loaded.notice.find(c.says), std::string::npos) << loaded.notice;
    EXPECT_NE(loaded.notice.find(".ini daneben"), std::string::npos) << loaded.notice;
    const std::vector<fs::path> files = Files();
    // One file means it was renamed, not copied: nothing is left under the settings' own name.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(*ReadUserFile(files[0]), c.text) << "the player's file was changed";
    // The notice gives the new name, so the player can find the file again.
    EXPECT_NE(loaded.notice.find(files[0].filename().string()), std::string::npos);

    // Playing on and changing something writes a new file beside it.
    SettingsKeeper keeper(Path(), loaded.settings, loaded.can_save);
    Settings changed = loaded.settings;
    changed.difficulty = 1;
    keeper.Note(changed, 0);
    // Flush writes without waiting for the delay, so time 0 is enough in the call before.
    keeper.Flush();
    // The file set aside earlier and the new settings file. The first is read again below to show
    // that saving did not touch it.
    EXPECT_EQ(Files().size(), 2u);
    EXPECT_EQ(*ReadUserFile(files[0]), c.text);
    EXPECT_EQ(ParseSettings(*ReadUserFile(Path())).settings.difficulty, 1);
  }
}

TEST_F(SettingsFolder, ChangesAreWrittenAMomentAfterTheLastOne) {
  SettingsKeeper keeper(Path(), Settings{}, true);
  Settings s;
  // Equal to what the keeper was built with, so it is not a change and starts no delay.
  keeper.Note(s, 0);
  EXPECT_FALSE(fs::exists(Path())) << "nothing changed, nothing written";
  s.effects_volume = 90;
  keeper.Note(s, 1000);
  s.effects_volume = 80;
  // One millisecond before the first change would be due, a second one arrives. It starts the wait
  // anew, so nothing may be written yet.
  keeper.Note(s, 1000 + SettingsKeeper::kDelayMs - 1);
  EXPECT_FALSE(fs::exists(Path())) << "written in the middle of a burst of changes";
  // Nothing changes in this call; it only lets time pass. It comes kDelayMs + 1 after the last
  // change, so Note writes now, once, with the last value, 80, and never the 90.
  keeper.Note(s, 1000 + 2 * SettingsKeeper::kDelayMs);
  ASSERT_TRUE(fs::exists(Path()));
  EXPECT_EQ(ParseSettings(*ReadUserFile(Path())).settings.effects_volume, 80);
  EXPECT_EQ(keeper.Writes(), 1);
  // Back to the defaults is a change too; an exit writes it at once.
  keeper.Note(Settings{}, 5000);
  keeper.Flush();
  EXPECT_EQ(keeper.Writes(), 2);
  // The file is written again rather than left with 80 in it, and it reads back as the defaults.
  EXPECT_TRUE(ParseSettings(*ReadUserFile(Path())).settings == Settings{});
}

TEST_F(SettingsFolder, AFolderThatCannotBeWrittenNeverStopsTheGameAndIsToldOnce) {
  struct Case {
    const char* name;
    // A function, so that the obstacle is set up only when its case runs.
    std::function<fs::path()> make;  // the settings file's path
    const char* why;
  };
  std::vector<Case> cases = {{"a file where the folder should be",
                              [&] {
                                // With a plain file in the way, no folder can be created below it.
                                WriteText(dir / "blocker", "x");
                                return fs::path(dir / "blocker") / "vendral" / "settings.ini";
                              },
                              "blocker sein sollte, liegt eine Datei"}};
  // Left out where such a folder cannot be made; the first case always runs.
  if (MakeReadOnlyFolder(dir / "ro")) {
    cases.push_back({"a read-only folder",
                     [&] { return fs::path(dir / "ro") / "vendral" / "settings.ini"; },
                     "keine Schreibrechte"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsKeeper keeper(c.make(), Settings{}, true);
    Settings s;
    s.mute = true;
    keeper.Note(s, 0);
    keeper.Flush();
    const std::string notice = keeper.TakeNotice();
    // Found at position 0: the notice begins with these words, and the reason follows.
    EXPECT_EQ(notice.find("Einstellungen können nicht gespeichert werden: "), 0u) << notice;
    EXPECT_NE(notice.find(c.why), std::string::npos) << notice;
    s.mute = false;
    keeper.Note(s, 1000);
    keeper.Flush();
    // The second save fails as well, but its notice is held back. A player with a full disk or a
    // locked folder would otherwise be told at every change.
    EXPECT_EQ(keeper.TakeNotice(), "") << "told twice";
    // Counts files written, not attempts.
    EXPECT_EQ(keeper.Writes(), 0);
  }
}

TEST(SettingsNotice, TheReasonIsSaidInGerman) {
  // No English words of the system inside a German notice.
  EXPECT_EQ(CannotKeepNotice("/x", EIO).find(std::strerror(EIO)), std::string::npos);
  EXPECT_EQ(CannotKeepNotice("/x", ENOMEM).find(std::strerror(ENOMEM)), std::string::npos);
  // Codes with a sentence of their own name the path or the cause. The two before must at least
  // not pass on the text strerror gives.
  EXPECT_NE(CannotKeepNotice("/x", EISDIR).find("/x ist ein Ordner"), std::string::npos);
  EXPECT_NE(CannotKeepNotice("/x", EROFS).find("/x ist schreibgeschützt"), std::string::npos);
  EXPECT_NE(CannotKeepNotice("/x", ENOSPC).find("Datenträger ist voll"), std::string::npos);
  EXPECT_NE(CannotKeepNotice("/x", EACCES).find("keine Schreibrechte in /x"), std::string::npos);
}

// A process saving over and over, killed at random moments: afterwards the
// file always reads as one of the two settings it alternates between,
// complete.
TEST_F(SettingsFolder, AKillWhileSavingLeavesTheOldOrTheNewFileWhole) {
  // The two differ in nearly every value and in length, so a file mixed from both, or cut short,
  // equals neither.
  Settings a, b;
  a.difficulty = 1;
  GoodValues(b);
  b.bindings.slots[kWalkDown][0] = {};
  const fs::path path = Path();
  // There must be a whole file before the first attempt, since a writer killed at once leaves just
  // what it found.
  WriteUserFile(path, SettingsText(a));
  // A fixed seed, so the delays are the same from run to run. Where in a save the kill falls still
  // depends on the machine.
  std::mt19937 random(20261216);
  constexpr int kAttempts = 200;
  int intact = 0, as_a = 0, as_b = 0;
  // Runs in the process to be killed and returns only when a save throws. KillWhileRunning then
  // reports false, and the test fails with the text left in writer-stopped.
  const auto save_forever = [&](const fs::path& folder) {
    // Each writer starts with b and then alternates: i = 0 writes b, i = 1 writes a. So the first
    // save already replaces the a that stands there at the beginning.
    for (int i = 0;; ++i) {
      try {
        WriteUserFile(folder / path.filename(), SettingsText(i % 2 ? a : b));
      } catch (const std::exception& e) {
        // Said where the test can read it: the writer's own output goes nowhere.
        WriteText(folder / "writer-stopped", e.what());
        return;
      }
    }
  };
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Up to 3 ms, so that some kills come before the first save and others during or between later
    // ones.
    const bool killed = KillWhileRunning(
        save_forever, path.parent_path(),
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    ASSERT_TRUE(killed) << "the saving process ended by itself: "
                        << ReadUserFile(path.parent_path() / "writer-stopped").value_or("");
    const SettingsRead read = ParseSettings(*ReadUserFile(path));
    const bool is_a = read.settings == a, is_b = read.settings == b;
    // Reading without problems is not enough. A file cut off at the end of a line would still
    // parse cleanly, with defaults for what is missing; only equality with a or b shows that it is
    // complete.
    if (read.kind == SettingsRead::Kind::kRead && read.problems.empty() && (is_a || is_b)) {
      ++intact;
      as_a += is_a;
      as_b += is_b;
    }
  }
  std::printf("kill while saving: %d attempts, %d files intact (%d old, %d new)\n", kAttempts,
              intact, as_a, as_b);
  EXPECT_EQ(intact, kAttempts);
  // Leftover new files of killed writers never stand in for the settings.
  EXPECT_TRUE(ParseSettings(*ReadUserFile(path)).problems.empty());
}

}  // namespace

namespace {

// A key bound to a second action by hand: what the game reads, it writes,
// and its own output reads back the same.
TEST(SettingsFile, BindingsRoundTripThroughSaving) {
  // W is the default of walk_up, yet the file names it for both actions, so both keep it.
  const std::string hand_edited =
      "version = 1\n"
      "bind.walk_up.1 = W\n"
      "bind.walk_left.1 = W\n";
  const Settings read = ParseSettings(hand_edited).settings;
  ASSERT_EQ(read.bindings.At(kWalkUp, 0), Key("W"));
  ASSERT_EQ(read.bindings.At(kWalkLeft, 0), Key("W"));
  // The writer cannot drop walk_up.1 merely because it is a default. With only walk_left.1 = W in
  // the text, the reader would take W away from walk_up, and the two settings would differ.
  const Settings again = ParseSettings(SettingsText(read)).settings;
  EXPECT_TRUE(again == read) << SettingsText(read) << "read back as\n" << SettingsText(again);

  // Any bindings at all, the defaults moved about at random: reading what
  // was written gives them back.
  std::mt19937 random(33);
  const Bindings defaults = DefaultBindings();
  // Each round puts up to six slots out of place, which gives many cases of one input on several
  // actions and of defaults taken over by others.
  for (int round = 0; round < 300; ++round) {
    Settings s;
    for (int n = 0; n < 6; ++n) {
      const int a = static_cast<int>(random() % kActionCount),
                slot = static_cast<int>(random() % kSlots);
      const int from = static_cast<int>(random() % kActionCount);
      // Another action's default (its pad button to the pad slot), or none.
      s.bindings.slots[a][slot] = random() % 4 ? defaults.At(from, slot) : InputId{};
      // The reader refuses reserved inputs and reports them, as with Escape for pause above. Such
      // a slot is emptied, since it could not survive the round trip.
      if (Reserved(s.bindings.At(a, slot))) s.bindings.slots[a][slot] = {};
    }
    const SettingsRead back = ParseSettings(SettingsText(s));
    ASSERT_TRUE(back.problems.empty()) << back.problems[0];
    ASSERT_TRUE(back.settings == s) << "round " << round << "\n"
                                    << SettingsText(s) << "read back as\n"
                                    << SettingsText(back.settings);
  }
}

TEST_F(SettingsFolder, WarningsAboutOneFileStopAfterAFewLines) {
  std::string text = "version = 1\n";
  for (int i = 0; i < 1000; ++i) text += "effects_volume = loud\n";
  WriteUserFile(Path(), text);
  ::testing::internal::CaptureStderr();
  const LoadedSettings loaded = LoadSettings(Path());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(loaded.settings.effects_volume, 100);
  // One output line for each warning shown and one for the rest. Together with the 995 below this
  // fixes kWarningsShown at 5: 5 + 995 make the 1000 bad lines, told in 6 lines.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), static_cast<long>(kWarningsShown) + 1)
      << said;
  EXPECT_NE(said.find("… and 995 more"), std::string::npos) << said;
}

// A pipe, an endless device or a file far too large to be settings: the
// game starts at once with the defaults, and the thing is set aside, kept.
TEST_F(SettingsFolder, APipeADeviceOrAHugeFileIsSetAsideAtOnce) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  std::vector<Case> cases = {{"100 MB", [](const fs::path& p) {
                                WriteText(p.string(), "version = 1\n");
                                // The file begins with a valid version line and is then stretched
                                // to 100 MiB, so its start alone would not give it away.
                                fs::resize_file(p, 100u << 20);
                              }}};
  // Pipes and devices in the file system are POSIX's.
  if (kHasPipesAndDevices) {
    // ASSERT_TRUE leaves only the lambda, not the test; the checks in the loop still run after it
    // fails.
    cases.push_back({"fifo", [](const fs::path& p) { ASSERT_TRUE(MakePipe(p)); }});
    cases.push_back({"/dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Path().parent_path());
    fs::create_directories(Path().parent_path());
    c.make(Path());
    ::testing::internal::CaptureStderr();
    // Opening a pipe that nobody writes to would block, and /dev/zero has no end, so a plain read
    // of the whole file would never come back here.
    const LoadedSettings loaded = LoadSettings(Path());
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(loaded.settings == Settings{});
    EXPECT_TRUE(loaded.can_save);
    EXPECT_NE(loaded.notice.find("daneben"), std::string::npos) << loaded.notice;
    // symlink_status looks at the name itself and does not follow the link, so the check is about
    // the entry in the folder and not about /dev/zero.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path()))) << "not set aside";
    // Still there under another name: the thing was moved, not deleted.
    ASSERT_EQ(Files().size(), 1u);
  }
}

}  // namespace
