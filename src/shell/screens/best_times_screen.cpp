/*
 * Shows the best times as a grid of six tables, three difficulties across and two steering modes
 * down, and plays the replay behind a clicked row. The times are loaded once, when the screen is
 * made, and drawn anew each frame. One flag picks between wins with and without assists; the
 * switch line flips it after the tables are drawn, so the other set appears a frame later.
 */
#include "shell/screens/best_times_screen.h"

#include <ctime>

#include "core/assets.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "platform/language.h"
#include "platform/process.h"
#include "platform/utf8_path.h"
#include "shell/profile/best_times.h"
#include "shell/replay/replay_file.h"
#include "shell/screens/replays_screen.h"
#include "shell/ui/font.h"
#include "shell/ui/menu.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLineHeight = 22;

std::string Day(std::int64_t date) {
  const std::time_t t = static_cast<std::time_t>(date);
  std::tm tm{};
  // The question mark stays as the day when LocalTime cannot convert the date.
  char text[32] = "?";
  // TRANSLATORS: a day as strftime writes it.
  if (LocalTime(t, tm)) std::strftime(text, sizeof text, Tr("%d.%m.%Y"), &tm);
  return text;
}

class BestTimesScreen : public Screen {
public:
  explicit BestTimesScreen(fs::path folder)
      : folder_(std::move(folder)), times_(LoadBestTimes(folder_)) {}

  void Show(const UiInput& in, Screens& screens) override {
    DrawDarkPanel(assisted_ ? Tr("Bestzeiten mit Hilfen") : Tr("Bestzeiten"), 50, 0.8f);
    Graphics& g = gfx();
    // A column per difficulty, the two steering modes one under the other.
    for (int d = 0; d < 3; ++d) {
      for (int s = 0; s < 2; ++s) {
        const int x = 60 + d * 330;
        // The upper heading stands at 110, the lower at 400. With rows 22 apart, ten of them under
        // the upper heading end at 330.
        int y = 110 + s * 290;
        g.SetColor(255, 255, 255);
        font_256->Draw(Tr(difficulty_names[d]) + ", " + Tr(control_mode_names[s]), x, y, 0, 1);
        const auto& table = times_.Table(d, s, assisted_);
        if (table.empty()) {
          g.SetColor(128, 128, 128);
          font_256->Draw(Tr("noch kein Sieg"), x, y + kLineHeight, 0, 1);
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
          y += kLineHeight;
          const BestTime& b = table[i];
          // Only a row that names a replay lights up and takes clicks. Its box is 300 wide, less
          // than the 330 between columns, and reaches half a line up and down, so neighbouring
          // rows meet without overlapping.
          const bool over = !b.replay.empty() && ui_pointer.x >= x && ui_pointer.x < x + 300 &&
                            ui_pointer.y >= y - kLineHeight / 2 &&
                            ui_pointer.y < y + kLineHeight / 2;
          g.SetColor(255, 255, over ? 255 : 0);
          font_256->Draw(
              std::to_string(i + 1) + ".  " + FormatGameTime(b.length_ms) + "   " + Day(b.date), x,
              y, 0, 1);
          if (over && ui_pointer.clicks)
            WatchReplayFile(folder_ / "replays" / PathFromUtf8(b.replay), screens);
        }
      }
    }
    ShowTableSwitch();
    if (MenuButton(Tr("zurück"), 512, 704) || in.escape_hits) screens.Pop();
  }

  // The key differs between the two sets of tables and with the text of the times.
  std::string StillKey() const override {
    return std::string("best times ") + (assisted_ ? "assisted " : "") + times_.Text();
  }

private:
  // Wins with assists stand in tables of their own: a line switches to them
  // and back.
  void ShowTableSwitch() {
    const std::string text =
        assisted_ ? Tr("Bestzeiten ohne Hilfen zeigen") : Tr("Bestzeiten mit Hilfen zeigen");
    const TFont& font = *font_256;
    const float w = font.GetWidth(text);
    constexpr int kY = 652;
    const bool over = ui_pointer.x >= 512 - w / 2 - 8 && ui_pointer.x < 512 + w / 2 + 8 &&
                      ui_pointer.y >= kY - 12 && ui_pointer.y < kY + 12;
    Graphics& g = gfx();
    g.SetColor(255, 255, over ? 255 : 0);
    font.Draw(text, 512, kY, 1, 1);
    if (over && ui_pointer.clicks) assisted_ = !assisted_;
  }

  bool assisted_ = false;
  // Must stay declared before times_: members are initialised in this order, and times_ is loaded
  // from folder_.
  fs::path folder_;
  BestTimes times_;
};

}  // namespace

std::unique_ptr<Screen> MakeBestTimesScreen(const fs::path& data_folder) {
  return std::make_unique<BestTimesScreen>(data_folder);
}
