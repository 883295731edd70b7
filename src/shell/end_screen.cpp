#include "shell/end_screen.h"

#include "core/assets.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "shell/font.h"
#include "shell/menu.h"

namespace {

class EndScreen : public Screen {
public:
  FrameResult Show(const FrameInput&, Screens&) override {
    DrawTextBacking(end_message, 512, 320);
    Graphics& g = gfx();
    g.SetAlpha(1.0f);
    g.SetColor(255, 255, 255);
    font_512_bold->Draw(end_message, 512, 320, 1, 1);
    if (MenuButton("erneut spielen", 512, 512, menu_focus_shown != 0) || escape_hit) {
      game_state = kStateMenu;
    }
    return FrameResult::kContinue;
  }
};

}  // namespace

std::unique_ptr<Screen> MakeEndScreen() { return std::make_unique<EndScreen>(); }
