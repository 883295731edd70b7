#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/assists.h"

// The ten fastest wins for each difficulty and steering mode, with their
// date and replay; wins with assists in tables of their own, never mixed
// with the others. Kept in the data folder (best_times.txt), written
// crash-safely with the previous file kept beside it as best_times.bak. A
// line the game cannot read drops only itself.
inline constexpr int kBestTimesKept = 10;
// Sixty entries of some 50 bytes; a file far larger is no best-times file.
inline constexpr std::size_t kMaxBestTimesBytes = 64u << 10;

struct BestTime {
  int length_ms = 0;
  std::int64_t date = 0;  // seconds since 1970
  std::string replay;     // file name in the replays folder; empty: none
  bool operator==(const BestTime&) const = default;
};

class BestTimes {
public:
  // The table of a difficulty (0..2) and steering (0..1), fastest first.
  const std::vector<BestTime>& Table(int difficulty, int steering, bool assisted = false) const;
  // Enters a win; returns its place (0 = the new best) or nothing when it
  // is not among the ten fastest.
  std::optional<int> Add(int difficulty, int steering, const BestTime& win, bool assisted = false);
  // The replays the tables name.
  std::set<std::string> Replays() const;
  // The replays of the best times themselves: each table's first.
  std::set<std::string> BestReplays() const;

  // The file's text, and the tables read back from one (bad lines skipped).
  std::string Text() const;
  static BestTimes FromText(const std::string& text);

private:
  std::array<std::vector<BestTime>, 12> tables_;
};

// The file in `folder`; a file that is missing or cannot be read gives
// empty tables (an unreadable one is set aside, never overwritten, and the
// player is told once on screen).
BestTimes LoadBestTimes(const std::filesystem::path& folder);
// Replaces the file, the old one kept as best_times.bak. Throws
// UserFileError.
void SaveBestTimes(const std::filesystem::path& folder, const BestTimes& times);

// What the end screen tells of the game that just ended.
struct GameResult {
  bool shown = false;
  bool won = false;
  int length_ms = 0;
  int minions_defeated = 0, spells_cast = 0, hits = 0;
  bool new_best = false;
  int behind_best_ms = -1;  // how far off the standing best; -1: none to compare
  std::string not_kept;     // why the win's best time was not kept, for the player; "": kept
  Assists assists;          // with any on, the win counts among the assisted ones alone
  int hits_taken = 0;
};
extern GameResult last_result;

// The best-time folder of the running game (the data folder); empty: the
// game keeps no best times (tests, watching).
void EnableBestTimes(const std::filesystem::path& folder);
// The folder given to EnableBestTimes: the player's data folder.
const std::filesystem::path& PlayerDataFolder();
// Called when a played game ends: fills last_result and, for a win, enters
// it (with its replay) into the best times.
void NoteGameEnd(int outcome_won, int length_ms, const std::string& replay);
