/*
 * Draws the guide's text line by line, reading each line's layout from its characters: a leading #
 * makes a heading, tabs make a three-column spell row, anything else is plain text. The lines come
 * from GuideLines on each call, both for drawing and for the key.
 */
#include "shell/screens/guide_screen.h"

#include "core/assets.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "platform/language.h"
#include "shell/ui/font.h"
#include "shell/ui/guide_text.h"
#include "shell/ui/menu.h"

namespace {

constexpr int kLeft = 70, kTop = 100, kLineStep = 21, kHeadingGap = 8;
constexpr int kKeyColumn = 150, kNeedsColumn = 780;

class GuideScreen : public Screen {
public:
  void Show(const UiInput& in, Screens& screens) override {
    DrawDarkPanel(Tr("So wird gespielt"), 50, 0.88f);
    Graphics& g = gfx();
    const TFont& font = *font_256;
    int y = kTop;
    for (const std::string& line : GuideLines()) {
      if (line.starts_with('#')) {
        // A heading gets 8 pixels more above it, on top of the step after the previous line.
        y += kHeadingGap;
        g.SetColor(255, 255, 0);
        font.Draw(line.substr(1), kLeft, y, 0, 1);
      } else if (const auto tab = line.find('\t'); tab != std::string::npos) {
        // A spell: key, what it does, what it costs.
        const auto second = line.find('\t', tab + 1);
        // Such a line needs two tabs: without the second, the last column would start again at the
        // line's beginning.
        g.SetColor(255, 255, 0);
        font.Draw(line.substr(0, tab), kLeft + 10, y, 0, 1);
        g.SetColor(255, 255, 255);
        font.Draw(line.substr(tab + 1, second - tab - 1), kKeyColumn, y, 0, 1);
        g.SetColor(200, 200, 200);
        font.Draw(line.substr(second + 1), kNeedsColumn, y, 0, 1);
      } else {
        g.SetColor(255, 255, 255);
        font.Draw(line, kLeft, y, 0, 1);
      }
      y += kLineStep;
    }
    if (MenuButton(Tr("Los geht's"), 512, 704, menu_focus_shown != 0) || in.escape_hits ||
        in.back_hits)
      screens.Pop();
  }

  std::string StillKey() const override {
    // The whole text goes into the key, so a change in any line changes the key.
    std::string key = "guide";
    for (const std::string& line : GuideLines()) key += "/" + line;
    return key;
  }
};

}  // namespace

std::unique_ptr<Screen> MakeGuideScreen() { return std::make_unique<GuideScreen>(); }
