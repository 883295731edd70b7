/*
 * Keeps the fastest wins in separate tables for each mix of difficulty, steering and assistance,
 * and stores them as one text file. When a game ends, NoteGameEnd loads the tables, compares a win
 * with the leader, adds it and saves if it earned a place. EnableBestTimes has to name the folder
 * first; without one the result still reaches last_result, but no time is kept. The same loading
 * tells the recorder which replays the tables refer to.
 */
#include "shell/profile/best_times.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/assists.h"
#include "core/world.h"
#include "platform/file_words.h"
#include "platform/language.h"
#include "platform/user_files.h"
#include "platform/utf8_path.h"
#include "shell/replay/recorder.h"

namespace fs = std::filesystem;

namespace {

constexpr char kHeading[] = "vendral best times 1";
constexpr char kFileName[] = "best_times.txt";
constexpr char kBackupName[] = "best_times.bak";

// Empty while no times are to be kept; NoteGameEnd then neither loads nor saves.
fs::path best_folder;

// An assisted win's word at the end of its line.
constexpr char kAssistedWord[] = "assisted";

// The last second of the year 9999: no win is dated later.
constexpr long long kLatestDate = 253402300799LL;

// A plain file name in the replays folder: no folder, no control bytes (a
// NUL would cut the name the system sees).
bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

// Unassisted tables take 0 to 5 and assisted ones 6 to 11: difficulty 2 with steering 1, assisted,
// gives 6 + 4 + 1 = 11. The arguments must have passed Valid.
int Slot(int difficulty, int steering, bool assisted) {
  return (assisted ? 6 : 0) + difficulty * 2 + steering;
}
bool Valid(int difficulty, int steering) {
  return difficulty >= 0 && difficulty < 3 && steering >= 0 && steering < 2;
}

}  // namespace

GameResult last_result;

const std::vector<BestTime>& BestTimes::Table(int difficulty, int steering, bool assisted) const {
  static const std::vector<BestTime> none;
  return Valid(difficulty, steering) ? tables_[Slot(difficulty, steering, assisted)] : none;
}

std::optional<int> BestTimes::Add(int difficulty, int steering, const BestTime& win,
                                  bool assisted) {
  if (!Valid(difficulty, steering) || win.length_ms <= 0) return std::nullopt;
  auto& t = tables_[Slot(difficulty, steering, assisted)];
  // After every entry as fast or faster: an equal time does not beat the
  // one that stood first.
  const auto at = std::upper_bound(
      t.begin(), t.end(), win,
      [](const BestTime& a, const BestTime& b) { return a.length_ms < b.length_ms; });
  // Counted from 0: a win of 60 s against 50, 60 and 70 s gets place 2.
  const int place = static_cast<int>(at - t.begin());
  if (place >= kBestTimesKept) return std::nullopt;
  t.insert(at, win);
  // The insertion may leave one entry too many; the slowest, at the end, drops out.
  if (t.size() > static_cast<std::size_t>(kBestTimesKept)) t.resize(kBestTimesKept);
  return place;
}

std::set<std::string> BestTimes::Replays() const {
  std::set<std::string> names;
  for (const auto& t : tables_)
    for (const BestTime& b : t)
      if (!b.replay.empty()) names.insert(b.replay);
  return names;
}

std::set<std::string> BestTimes::BestReplays() const {
  std::set<std::string> names;
  // Add keeps each table sorted, so its front entry is the fastest.
  for (const auto& t : tables_)
    if (!t.empty() && !t.front().replay.empty()) names.insert(t.front().replay);
  return names;
}

// One line an entry: difficulty, steering, length in ms, date, replay
// ("-" for none), and "assisted" after an assisted win.
std::string BestTimes::Text() const {
  std::ostringstream out;
  out << kHeading << "\n";
  for (const bool assisted : {false, true})
    for (int d = 0; d < 3; ++d)
      for (int s = 0; s < 2; ++s)
        for (const BestTime& b : Table(d, s, assisted)) {
          out << d << ' ' << s << ' ' << b.length_ms << ' ' << b.date << ' '
              << (b.replay.empty() ? "-" : b.replay);
          if (assisted) out << ' ' << kAssistedWord;
          out << "\n";
        }
  return out.str();
}

BestTimes BestTimes::FromText(const std::string& text) {
  BestTimes times;
  std::istringstream in(text);
  std::string line;
  // A line that does not fit is skipped and the rest still count. The heading drops out this way
  // too, as its first word is not a number.
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int d = -1, s = -1;
    long long ms = 0, date = 0;
    std::string replay, mark, rest;
    if (!(fields >> d >> s >> ms >> date >> replay)) continue;
    // A sixth word has to be the assisted mark, and a seventh rejects the line.
    const bool assisted = static_cast<bool>(fields >> mark);
    if ((assisted && mark != kAssistedWord) || (fields >> rest)) continue;
    // The limit of one day, 86,400,000 ms, also makes the cast to int below lossless.
    if (!Valid(d, s) || ms <= 0 || ms > 24LL * 3600 * 1000 || date < 0 || date > kLatestDate)
      continue;
    if (!PlainName(replay)) continue;
    // Going through Add sorts and trims the entries, so the lines may stand in any order. The "-"
    // for no replay passes PlainName and becomes an empty name here.
    times.Add(d, s, {static_cast<int>(ms), date, replay == "-" ? "" : replay}, assisted);
  }
  return times;
}

BestTimes LoadBestTimes(const fs::path& folder) {
  const fs::path file = folder / kFileName;
  std::optional<std::string> text;
  std::string why;
  try {
    text = ReadUserFile(file, kMaxBestTimesBytes);
    if (!text) return {};
    if (text->rfind(kHeading, 0) == 0) return BestTimes::FromText(*text);
    why = file.string() + ": is no best-times file";
  } catch (const UserFileError& e) {
    why = e.what();
  }
  // Not ours to overwrite: kept under another name.
  std::fprintf(stderr, "vendral: %s\n", why.c_str());
  try {
    const fs::path aside = SetAsideUserFile(file);
    std::fprintf(stderr, "vendral: %s is set aside as %s\n", Utf8Of(file).c_str(),
                 Utf8Of(aside).c_str());
    TellOnce(Format(Tr("Die Bestzeiten in {1} waren unlesbar; sie liegen nun als {2} daneben."),
                    {file.string(), aside.filename().string()}));
  } catch (const UserFileError& e) {
    std::fprintf(stderr, "vendral: %s\n", e.what());
    TellOnce(Format(Tr("Die Bestzeiten in {1} sind unlesbar und bleiben unberührt; neue werden "
                       "nicht gespeichert."),
                    {file.string()}));
  }
  return {};
}

void SaveBestTimes(const fs::path& folder, const BestTimes& times) {
  const fs::path file = folder / kFileName;
  // The old content goes to the backup before the file is rewritten. If reading it or writing the
  // backup throws, the main file has not been touched.
  if (const std::optional<std::string> old = ReadUserFile(file, kMaxBestTimesBytes))
    WriteUserFile(folder / kBackupName, *old);
  WriteUserFile(file, times.Text());
}

void EnableBestTimes(const fs::path& folder) {
  best_folder = folder;
  if (folder.empty()) {
    SetKeptReplays(nullptr);
    return;
  }
  // The folder is captured by copy, as the callback outlives this call. It loads the file anew
  // each time, so replays of wins saved since are included.
  SetKeptReplays([folder] { return LoadBestTimes(folder).Replays(); });
}

const fs::path& PlayerDataFolder() { return best_folder; }

void NoteGameEnd(int won, int length_ms, const std::string& replay) {
  GameResult r;
  r.shown = true;
  r.won = won != 0;
  r.length_ms = length_ms;
  r.minions_defeated = game_stats.minions_defeated;
  r.spells_cast = game_stats.spells_cast;
  r.hits = game_stats.hits;
  r.hits_taken = game_stats.hits_taken;
  r.assists = assists;
  const bool assisted = assists.Any();
  if (r.won && !best_folder.empty()) {
    BestTimes times = LoadBestTimes(best_folder);
    const auto& table = times.Table(difficulty_index, control_mode, assisted);
    // Has to come before Add, or a new best would be compared with itself. Negative for a faster
    // win: 95,000 ms against 100,000 gives -5,000. In an empty table there is nothing to compare,
    // and the field keeps its default.
    if (!table.empty()) r.behind_best_ms = length_ms - table.front().length_ms;
    const std::optional<int> place =
        times.Add(difficulty_index, control_mode,
                  {length_ms, static_cast<std::int64_t>(std::time(nullptr)), replay}, assisted);
    r.new_best = place && *place == 0;
    // A win too slow for the table leaves the file alone. A failed save does not end the game's
    // report: the cause goes into not_kept beside the result.
    if (place) {
      try {
        SaveBestTimes(best_folder, times);
      } catch (const UserFileError& e) {
        std::fprintf(stderr, "vendral: the best times are not kept: %s\n", e.what());
        r.not_kept = PlayersCause(e, true);
      }
    }
  }
  last_result = r;
}
