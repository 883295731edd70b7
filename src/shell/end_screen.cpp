#include "shell/end_screen.h"

#include <cstdint>

#include "core/assets.h"
#include "core/layout.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "shell/font.h"
#include "shell/menu.h"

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
