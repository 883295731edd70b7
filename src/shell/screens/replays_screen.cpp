#include "shell/screens/replays_screen.h"

#include <algorithm>
#include <ctime>

#include "core/assets.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "shell/profile/best_times.h"
#include "shell/replay/recorder.h"
#include "shell/screens/watch_screen.h"
#include "shell/ui/font.h"
#include "shell/ui/menu.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTop = 150, kLineHeight = 26;

std::string OutcomeText(const std::optional<ReplayEnd>& end) {
  if (!end) return "abgebrochen";
  switch (end->outcome) {
    case GameOutcome::kWon:
      return "gewonnen";
    case GameOutcome::kLost:
      return "verloren";
    default:
      return "verlassen";
  }
}

class ReplaysScreen : public Screen {
public:
  explicit ReplaysScreen(fs::path folder) : folder_(std::move(folder)) {
    listings_ = ListReplays(folder_);
  }

  void Show(const UiInput& in, Screens& screens) override {
    DrawDarkPanel("Aufzeichnungen", 70, 0.8f);
    Graphics& g = gfx();
    if (listings_.empty()) {
      g.SetColor(255, 255, 0);
      font_256->Draw("Noch keine Aufzeichnungen.", 512, 300, 1, 1);
    }
    for (std::size_t i = 0; i < listings_.size(); ++i) {
      const ReplayListing& l = listings_[i];
      const int y = kTop + static_cast<int>(i) * kLineHeight;
      const bool over = ui_pointer.y >= y - kLineHeight / 2 && ui_pointer.y < y + kLineHeight / 2 &&
                        ui_pointer.x >= 112 && ui_pointer.x < 912;
      if (over && l.error.empty()) {
        g.SetColor(255, 255, 255);
        g.SetAlpha(0.12f);
        g.DrawRect(112, static_cast<float>(y - kLineHeight / 2), 800, kLineHeight);
        g.SetAlpha(1.0f);
      }
      if (!l.error.empty()) {
        g.SetColor(128, 128, 128);
      } else if (over) {
        g.SetColor(255, 255, 255);
      } else {
        g.SetColor(255, 255, 0);
      }
      font_256->Draw(ListingLine(l), 128, y, 0, 1);
      if (over && ui_pointer.clicks && l.error.empty()) {
        try {
          screens.Push(MakeWatchScreen(Replay::Load((folder_ / l.file).string())));
        } catch (const ReplayError& e) {
          listings_[i].error = e.what();
        }
      }
    }
    if (MenuButton("zurück", 512, 704) || in.escape_hits) screens.Pop();
  }

  bool Still() const override { return true; }
  std::string StillKey() const override { return "replays " + std::to_string(listings_.size()); }

private:
  fs::path folder_;
  std::vector<ReplayListing> listings_;
};

}  // namespace

std::vector<ReplayListing> ListReplays(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == kReplayExtension) files.push_back(e.path());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.stem().string() > b.stem().string();
  });
  const std::set<std::string> best = LoadBestTimes(folder.parent_path()).BestReplays();
  std::vector<ReplayListing> out;
  for (const fs::path& f : files) {
    ReplayListing l;
    l.file = f.filename().string();
    l.best = best.count(l.file) > 0;
    try {
      Replay r = Replay::Load(f.string());
      const ReplayHeader& h = r.header();
      CheckReplayFits(h, l.file, GameVersion(), RuleFilesHash());
      const Replay::Summary s = r.Summarise();
      const std::time_t t = static_cast<std::time_t>(h.date);
      std::tm tm{};
      localtime_r(&t, &tm);
      char date[32];
      std::strftime(date, sizeof date, "%d.%m.%Y %H:%M", &tm);
      l.date = date;
      l.difficulty = difficulty_names[h.difficulty_index];
      l.steering = control_mode_names[h.control_mode];
      l.outcome = OutcomeText(s.end);
      l.length = FormatGameTime(s.length_ms);
    } catch (const ReplayError& e) {
      l.error = e.what();
    }
    out.push_back(std::move(l));
  }
  return out;
}

std::string ListingLine(const ReplayListing& l) {
  if (!l.error.empty()) return l.file + ": nicht abspielbar";
  std::string line =
      l.date + "    " + l.difficulty + "    " + l.steering + "    " + l.outcome + "    " + l.length;
  if (l.best) line += "    Bestzeit";
  return line;
}

std::unique_ptr<Screen> MakeReplaysScreen(const fs::path& folder) {
  return std::make_unique<ReplaysScreen>(folder);
}
