#include "shell/end_screen.h"

#include <cstdint>

#include "core/assets.h"
#include "core/layout.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "shell/best_times.h"
#include "shell/font.h"
#include "shell/menu.h"
#include "shell/replay_file.h"

std::vector<std::string> EndScreenLines(const GameResult& r) {
  if (!r.shown) return {};
  std::vector<std::string> lines;
  lines.push_back("Zeit: " + FormatGameTime(r.length_ms));
  lines.push_back("Schergen besiegt: " + std::to_string(r.minions_defeated) +
                  "    Zauber gewirkt: " + std::to_string(r.spells_cast) +
                  "    Treffer: " + std::to_string(r.hits));
  if (r.won) {
    if (r.new_best) {
      lines.push_back("Neue Bestzeit!");
    } else if (r.behind_best_ms == 0) {
      lines.push_back("So schnell wie die Bestzeit");
    } else if (r.behind_best_ms > 0 && r.behind_best_ms < 60000) {
      // Tenths of a second, with a German decimal comma.
      const int tenths = r.behind_best_ms / 100;
      lines.push_back(std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) +
                      " s langsamer als die Bestzeit");
    } else if (r.behind_best_ms > 0) {
      lines.push_back(FormatGameTime(r.behind_best_ms) + " langsamer als die Bestzeit");
    }
  }
  return lines;
}

namespace {

// The name the drawing layer keeps the fight's last picture under; the map's
// own kept picture is named by its images' ids, which never come near it.
constexpr std::uint64_t kFightPictureKey = ~std::uint64_t{0};
// How far the picture is dimmed behind the message.
constexpr float kDimAlpha = 0.45f;

class EndScreen : public Screen {
public:
  bool DrawBackdrop() override {
    Graphics& g = gfx();
    if (!g.DrawKept(kFightPictureKey)) return false;
    g.SetBlend(kBlendAlpha);
    g.SetRotation(0);
    g.SetColor(0, 0, 0);
    g.SetAlpha(kDimAlpha);
    g.DrawRect(0, 0, kMapWidth, kMapHeight);
    return true;
  }

  FrameResult Show(const FrameInput&, Screens&) override {
    DrawTextBacking(end_message, 512, 320);
    Graphics& g = gfx();
    g.SetAlpha(1.0f);
    g.SetColor(255, 255, 255);
    font_512_bold->Draw(end_message, 512, 320, 1, 1);
    // Below the message and the button: how the game went.
    const std::vector<std::string> lines = EndScreenLines(last_result);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int y = 600 + static_cast<int>(i) * 32;
      const bool best = lines[i] == "Neue Bestzeit!";
      DrawTextBacking(lines[i], 512, y);
      g.SetAlpha(1.0f);
      if (best) {
        g.SetColor(255, 255, 0);
      } else {
        g.SetColor(255, 255, 255);
      }
      font_256->Draw(lines[i], 512, y, 1, 1);
    }
    if (MenuButton("erneut spielen", 512, 512, menu_focus_shown != 0) || escape_hit) {
      game_state = kStateMenu;
    }
    return FrameResult::kContinue;
  }
};

}  // namespace

std::unique_ptr<Screen> MakeEndScreen() { return std::make_unique<EndScreen>(); }

void KeepFightPicture(void (*draw_fight)()) {
  draw_fight();
  gfx().KeepWindow(kFightPictureKey);
}
