/*
 * Draws the finished game's message, its result lines and a button back to the menu over the kept
 * picture of the fight. EndScreenLines turns a game result into translated text, AssistsSummary
 * words the assists for it, and DrawResults lays the lines out on a panel sized to fit. The lines
 * are built anew from last_result each time the screen is shown. The screen does not pop itself:
 * leaving it sets game_state.
 */
#include "shell/screens/end_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/assets.h"
#include "core/layout.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "platform/language.h"
#include "shell/profile/best_times.h"
#include "shell/replay/replay_file.h"
#include "shell/ui/font.h"
#include "shell/ui/menu.h"
#include "shell/ui/scene.h"

namespace {
// The line of a win faster than every best time so far.
constexpr const char* kNewBestLine = N_("Neue Bestzeit!");
}  // namespace

std::string AssistsSummary(const Assists& a) {
  std::string text;
  // Puts a comma before each part but the first, so the callers below need not know which assist
  // came before theirs.
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (a.status_wears_off_s > 0)
    add(Format(Tr("Zustände enden nach {1} s"), {std::to_string(a.status_wears_off_s)}));
  if (a.items_without_energy) add(Tr("Gegenstände ohne Energie"));
  // 100 percent is the normal speed and counts as no assist.
  if (a.speed_percent != 100) add(Format(Tr("Tempo {1} %"), {std::to_string(a.speed_percent)}));
  if (a.pillars_stop_bolts) add(Tr("Säulen halten Geschosse auf"));
  return text;
}

std::vector<std::string> EndScreenLines(const GameResult& r) {
  // A result not meant to be shown gives no lines, and DrawResults then draws no panel either.
  if (!r.shown) return {};
  std::vector<std::string> lines;
  lines.push_back(Format(Tr("Zeit: {1}"), {FormatGameTime(r.length_ms)}));
  lines.push_back(
      Format(Tr("Schergen besiegt: {1}    Zauber gewirkt: {2}    Treffer gelandet: {3}  "
                "  Treffer eingesteckt: {4}"),
             {std::to_string(r.minions_defeated), std::to_string(r.spells_cast),
              std::to_string(r.hits), std::to_string(r.hits_taken)}));
  if (r.assists.Any()) lines.push_back(Format(Tr("Mit Hilfen: {1}"), {AssistsSummary(r.assists)}));
  if (r.won) {
    // The cases go from the most special down: a new best that could not be kept, a new best, a
    // tie, then the two ways of being slower. A negative behind_best_ms matches none of them and
    // adds no line.
    if (r.new_best && !r.not_kept.empty()) {
      // Never a new best time that is gone at the next start.
      lines.push_back(Format(Tr("Neue Bestzeit, aber nicht gespeichert: {1}"), {r.not_kept}));
    } else if (r.new_best) {
      lines.push_back(Tr(kNewBestLine));
    } else if (r.behind_best_ms == 0) {
      lines.push_back(Tr("So schnell wie die Bestzeit"));
    } else if (r.behind_best_ms > 0 && r.behind_best_ms < 60000) {
      // Tenths of a second, with a German decimal comma (an English point).
      const int tenths = r.behind_best_ms / 100;
      // 3470 ms make 34 tenths, shown as 3,4 s. The division cuts off, so 40 ms behind reads 0,0
      // s.
      lines.push_back(Format(Tr("{1},{2} s langsamer als die Bestzeit"),
                             {std::to_string(tenths / 10), std::to_string(tenths % 10)}));
    } else if (r.behind_best_ms > 0) {
      lines.push_back(
          Format(Tr("{1} langsamer als die Bestzeit"), {FormatGameTime(r.behind_best_ms)}));
    }
    // A new best has already named the reason above, so this line is for the other wins.
    if (!r.new_best && !r.not_kept.empty())
      lines.push_back(Format(Tr("Bestzeiten nicht gespeichert: {1}"), {r.not_kept}));
  }
  return lines;
}

namespace {

// How far the picture is dimmed behind the message.
constexpr float kDimAlpha = 0.45f;

// "erneut spielen" is centred on this row; a menu button is 64 high.
constexpr int kButtonY = 512;
constexpr int kButtonBottom = kButtonY + 32;
// The results stand in the small font on one dark panel, centred in the gap
// between the button and the HUD.
constexpr int kLineStep = 22;
constexpr int kPanelPadX = 20, kPanelPadY = 7;
constexpr float kPanelAlpha = 0.65f;

void DrawResults(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  const TFont& font = *font_256;
  float widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, font.GetWidth(line));
  const int count = static_cast<int>(lines.size());
  // The width is rounded up so the widest line keeps its full padding: 300.2 pixels become 301,
  // and 341 with both sides.
  const int width = static_cast<int>(std::ceil(widest)) + 2 * kPanelPadX;
  const int height = count * kLineStep + 2 * kPanelPadY;
  // Three lines need 3 * 22 + 2 * 7 = 80 pixels; half of what the gap leaves over goes above the
  // panel.
  const int top = kButtonBottom + (kHudTop - kButtonBottom - height) / 2;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetColor(0, 0, 0);
  g.SetAlpha(kPanelAlpha);
  g.DrawRect(static_cast<float>(512 - width / 2), static_cast<float>(top),
             static_cast<float>(width), static_cast<float>(height));
  // The panel's alpha would otherwise carry over to the text.
  g.SetAlpha(1.0f);
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    // A new best time in yellow, the rest in white.
    g.SetColor(255, 255, line == Tr(kNewBestLine) ? 0 : 255);
    font.Draw(line, 512, top + kPanelPadY + kLineStep / 2 + i * kLineStep, 1, 1);
  }
}

class EndScreen : public Screen {
public:
  bool DrawBackdrop() override {
    Graphics& g = gfx();
    // Without a kept picture there is nothing to dim, and the caller learns from false that no
    // backdrop was drawn.
    if (!g.DrawKept(kFightPictureKey)) return false;
    g.SetBlend(kBlendAlpha);
    g.SetRotation(0);
    g.SetColor(0, 0, 0);
    g.SetAlpha(kDimAlpha);
    g.DrawRect(0, 0, kMapWidth, kMapHeight);
    return true;
  }

  InputClaim Claim() const override { return InputClaim::kMenuKeys; }

  void Show(const UiInput& in, Screens&) override {
    DrawTextBacking(Tr(end_message), 512, 320);
    Graphics& g = gfx();
    g.SetAlpha(1.0f);
    g.SetColor(255, 255, 255);
    font_512_bold->Draw(Tr(end_message), 512, 320, 1, 1);
    DrawResults(EndScreenLines(last_result));
    if (MenuButton(Tr("erneut spielen"), 512, kButtonY, menu_focus_shown != 0) || in.escape_hits) {
      game_state = kStateMenu;
    }
  }
};

}  // namespace

std::unique_ptr<Screen> MakeEndScreen() { return std::make_unique<EndScreen>(); }
