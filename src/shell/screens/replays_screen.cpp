/*
 * Lists the recorded games in a folder, shows them as a scrolling page and starts the one clicked.
 * The listings begin as bare file names with a best-time mark. A row's remaining details are read
 * from its file the first time it comes into view, and kept. A recording that fails to load or
 * does not fit this game keeps its cause in the listing, which greys the row and stops it
 * answering clicks. Watching loads the file again and queues a watch screen over this one.
 */
#include "shell/screens/replays_screen.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/assets.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/file_words.h"
#include "platform/graphics.h"
#include "platform/language.h"
#include "platform/process.h"
#include "platform/user_storage.h"
#include "platform/utf8_path.h"
#include "shell/profile/best_times.h"
#include "shell/replay/recorder.h"
#include "shell/screens/watch_screen.h"
#include "shell/ui/font.h"
#include "shell/ui/menu.h"

namespace fs = std::filesystem;

namespace {

// kTop is the vertical centre of the first row, not its upper edge: that row covers y 137 up to,
// but not including, 163.
constexpr int kTop = 150, kLineHeight = 26;
constexpr int kListLeft = 112, kListRight = 912;
// Where the browser offers a line's recording as a download: the right end
// of the line, which is then no longer part of what starts watching it.
constexpr char kDownloadText[] = N_("herunterladen");
constexpr int kDownloadLeft = 792;
constexpr int kWatchRight = kOffersDownloads ? kDownloadLeft : kListRight;

// A recording without a stored end counts as broken off. Any outcome besides won or lost reads as
// left.
std::string OutcomeText(const std::optional<ReplayEnd>& end) {
  if (!end) return Tr("abgebrochen");
  switch (end->outcome) {
    case GameOutcome::kWon:
      return Tr("gewonnen");
    case GameOutcome::kLost:
      return Tr("verloren");
    default:
      return Tr("verlassen");
  }
}

class ReplaysScreen : public Screen {
public:
  // The folder is read once, here. Recordings added later appear when the screen is made anew.
  explicit ReplaysScreen(fs::path folder) : folder_(std::move(folder)) {
    listings_ = ListReplays(folder_);
  }

  void Show(const UiInput& in, Screens& screens) override {
    // Down (the arrow, the pad, the wheel towards the player) shows later rows.
    ScrollBy(in.menu_steps - in.wheel);
    // Must follow the scrolling and precede the drawing: the loop below decides colour and clicks
    // by each row's error, which is only known once the row is described.
    DescribeShown();
    DrawDarkPanel(Tr("Aufzeichnungen"), 70, 0.8f);
    Graphics& g = gfx();
    if (listings_.empty()) {
      g.SetColor(255, 255, 0);
      font_256->Draw(Tr("Noch keine Aufzeichnungen."), 512, 300, 1, 1);
    }
    const int end = std::min(Count(), first_ + kReplayRowsShown);
    for (int i = first_; i < end; ++i) {
      ReplayListing& l = listings_[static_cast<std::size_t>(i)];
      const int y = kTop + (i - first_) * kLineHeight;
      // The upper bound is exclusive, so a pointer on the border between two rows belongs to the
      // lower one alone.
      const bool on_line =
          ui_pointer.y >= y - kLineHeight / 2 && ui_pointer.y < y + kLineHeight / 2;
      const bool over = on_line && ui_pointer.x >= kListLeft && ui_pointer.x < kWatchRight;
      if (over && l.error.empty()) {
        g.SetColor(255, 255, 255);
        g.SetAlpha(0.12f);
        g.DrawRect(kListLeft, static_cast<float>(y - kLineHeight / 2), kWatchRight - kListLeft,
                   kLineHeight);
        // Back to opaque, or the row's text would be drawn as faint as its highlight.
        g.SetAlpha(1.0f);
      }
      if (kOffersDownloads && l.error.empty()) {
        const bool over_download =
            on_line && ui_pointer.x >= kDownloadLeft && ui_pointer.x < kListRight;
        g.SetColor(over_download ? 255 : 160, over_download ? 255 : 160, over_download ? 255 : 160);
        font_256->Draw(Tr(kDownloadText), (kDownloadLeft + kListRight) / 2, y, 1, 1);
        if (over_download && ui_pointer.clicks) OfferDownload(folder_ / l.file);
      }
      if (!l.error.empty()) {
        g.SetColor(128, 128, 128);
      } else if (over) {
        g.SetColor(255, 255, 255);
      } else {
        g.SetColor(255, 255, 0);
      }
      font_256->Draw(ListingLine(l), 128, y, 0, 1);
      // The cause of a failed start is stored in the listing, so the row is grey from the next
      // frame on. An empty result leaves it playable.
      if (over && ui_pointer.clicks && l.error.empty())
        l.error = WatchReplayFile(folder_ / PathFromUtf8(l.file), screens);
    }
    DrawScrollBar();
    if (MenuButton(Tr("zurück"), 512, 704) || in.escape_hits) screens.Pop();
  }

  bool Still() const override { return true; }
  // Covers what changes the rows: their number, the scroll position and how many failed. With 40
  // recordings, the fourth on top and one failure it gives "replays 40 from 3 1".
  std::string StillKey() const override {
    int unplayable = 0;
    for (const ReplayListing& l : listings_) unplayable += !l.error.empty();
    return "replays " + std::to_string(listings_.size()) + " from " + std::to_string(first_) + " " +
           std::to_string(unplayable);
  }

private:
  int Count() const { return static_cast<int>(listings_.size()); }

  // Stops at both ends: 20 recordings with 18 rows on show allow a top row of 0 to 2, and a list
  // that fits stays at 0.
  void ScrollBy(int rows) {
    const int last_first = std::max(0, Count() - kReplayRowsShown);
    first_ = std::clamp(first_ + rows, 0, last_first);
  }

  // Only the rows on show are read: a folder of thousands opens at once.
  void DescribeShown() {
    const int end = std::min(Count(), first_ + kReplayRowsShown);
    for (int i = first_; i < end; ++i)
      DescribeReplay(folder_, listings_[static_cast<std::size_t>(i)]);
  }

  // Where the rows on show stand in the whole list, right of the rows.
  void DrawScrollBar() {
    if (Count() <= kReplayRowsShown) return;
    constexpr int kX = 924, kWidth = 6;
    const float track = static_cast<float>(kReplayRowsShown * kLineHeight);
    const float top = kTop - kLineHeight / 2.0f;
    Graphics& g = gfx();
    g.SetColor(255, 255, 255);
    g.SetAlpha(0.15f);
    g.DrawRect(kX, top, kWidth, track);
    g.SetAlpha(0.6f);
    // The thumb is to the track as the rows on show are to the list: 36 recordings give 234 of 468
    // pixels. A long list keeps at least 12 so the thumb stays visible.
    const float length = std::max(12.0f, track * kReplayRowsShown / Count());
    // Spread over the track less the thumb's length, so the last scroll position puts the thumb
    // exactly at the bottom.
    const float at = (track - length) * first_ / std::max(1, Count() - kReplayRowsShown);
    g.DrawRect(kX, top + at, kWidth, length);
    g.SetAlpha(1.0f);
  }

  fs::path folder_;
  std::vector<ReplayListing> listings_;
  int first_ = 0;  // the top row on show
};

}  // namespace

std::vector<ReplayListing> ListReplays(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives no entries instead of an exception,
  // and the list stays empty.
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == kReplayExtension) files.push_back(e.path());
  // Descending by file name, not by file date, so newest first relies on names that sort by time.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.stem().string() > b.stem().string();
  });
  // The best times are kept one level above the recordings and name their replays by file name,
  // which is what the marks are matched on.
  const std::set<std::string> best = LoadBestTimes(folder.parent_path()).BestReplays();
  std::vector<ReplayListing> out;
  out.reserve(files.size());
  for (const fs::path& f : files) {
    ReplayListing l;
    l.file = Utf8Of(f.filename());
    l.best = best.count(l.file) > 0;
    out.push_back(std::move(l));
  }
  return out;
}

void DescribeReplay(const fs::path& folder, ReplayListing& l) {
  if (l.described) return;
  // Set before reading, so a file that fails is not loaded again on every frame it is on show.
  l.described = true;
  try {
    Replay r = Replay::Load(Utf8Of(folder / PathFromUtf8(l.file)));
    const ReplayHeader& h = r.header();
    // Throws for a recording that does not fit this game version or its rule files, before any
    // shown field is filled.
    CheckReplayFits(h, l.file, GameVersion(), RuleFilesHash());
    const Replay::Summary s = r.Summarise();
    const std::time_t t = static_cast<std::time_t>(h.date);
    std::tm tm{};
    char date[32] = "?";
    // TRANSLATORS: a day and time as strftime writes them.
    if (LocalTime(t, tm)) std::strftime(date, sizeof date, Tr("%d.%m.%Y %H:%M"), &tm);
    l.date = date;
    l.difficulty = Tr(difficulty_names[h.difficulty_index]);
    l.steering = Tr(control_mode_names[h.control_mode]);
    l.outcome = OutcomeText(s.end);
    l.length = FormatGameTime(s.length_ms);
  } catch (const ReplayError& e) {
    l.error = e.what();
  }
}

std::string WatchReplayFile(const fs::path& path, Screens& screens) {
  try {
    // Loaded afresh, since the listing keeps only texts, and checked again because the file may
    // have changed since it was described.
    Replay replay = Replay::Load(Utf8Of(path));
    CheckReplayFits(replay.header(), Utf8Of(path), GameVersion(), RuleFilesHash());
    screens.Push(MakeWatchScreen(std::move(replay)));
    return "";
  } catch (const ReplayError& e) {
    std::fprintf(stderr, "vendral: %s\n", e.what());
    TellOnce(Format(Tr("Die Aufzeichnung {1} ist nicht abspielbar: {2}."),
                    {Utf8Of(path.filename()), e.ForPlayer()}));
    return e.what();
  }
}

std::string ListingLine(const ReplayListing& l) {
  // Comes first because a failed listing also counts as described, yet its other fields are empty.
  if (!l.error.empty()) return Format(Tr("{1}: nicht abspielbar"), {l.file});
  if (!l.described) return l.file;
  std::string line =
      l.date + "    " + l.difficulty + "    " + l.steering + "    " + l.outcome + "    " + l.length;
  if (l.best) line += std::string("    ") + Tr("Bestzeit");
  return line;
}

std::unique_ptr<Screen> MakeReplaysScreen(const fs::path& folder) {
  return std::make_unique<ReplaysScreen>(folder);
}
