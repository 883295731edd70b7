#include "shell/screens/main_menu_screen.h"

#include <algorithm>
#include <array>

#include "core/assets.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "shell/profile/best_times.h"
#include "shell/profile/settings.h"
#include "shell/screens/best_times_screen.h"
#include "shell/screens/guide_screen.h"
#include "shell/screens/options_screen.h"
#include "shell/screens/replays_screen.h"
#include "shell/ui/menu.h"

namespace {

// The buttons as menu_focus numbers them ("Spiel starten" = 2, the pad's
// first choice), in the order the highlight moves through them: top to
// bottom on the screen.
constexpr std::array<int, 8> kFocusOrder{0, 1, 4, 2, 3, 7, 5, 6};

bool Focused(int button) { return menu_focus_shown && menu_focus == button; }

// The title stands above the first button: centred at (512, 48), it reaches
// from y 9 to 87 (the button's top is at 96) and from x 358 to 666.
constexpr float kTitleX = 512, kTitleY = 48;

void DrawTitle() {
  if (!img_title) return;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  g.DrawImage(*img_title, kTitleX, kTitleY, 0);
}

class MainMenuScreen : public Screen {
public:
  InputClaim Claim() const override { return InputClaim::kMenuKeys; }

  void Show(const UiInput& in, Screens& screens) override {
    DrawTitle();
    // The player's choices; the next game's start takes them.
    Settings& s = settings();
    if (MenuButton("Schwierigkeit: " + difficulty_names[s.difficulty], 512, 128, Focused(0))) {
      s.difficulty = (s.difficulty + 1) % 3;
    }
    if (MenuButton("Steuerung: " + control_mode_names[s.steering], 512, 224, Focused(1))) {
      s.steering = (s.steering + 1) % 2;
    }
    if (MenuButton("Optionen", 512, 320, Focused(4))) screens.Push(MakeOptionsScreen());
    if (MenuButton("Spiel starten", 512, 416, Focused(2))) screens.Ask().start_game = true;
    if (MenuButton("Spiel beenden", 512, 512, Focused(3)) || in.escape_hits) {
      screens.Ask().quit = true;
      return;
    }
    if (NarrowButton("Aufzeichnungen", 384, 584, 248, true, Focused(5))) {
      screens.Push(MakeReplaysScreen(PlayerDataFolder() / "replays"));
    }
    if (NarrowButton("Bestzeiten", 640, 584, 248, true, Focused(6))) {
      screens.Push(MakeBestTimesScreen(PlayerDataFolder()));
    }
    // Beside them, small: the guide.
    if (NarrowButton("?", 192, 584, 120, true, Focused(7))) screens.Push(MakeGuideScreen());
  }

  // The highlight wraps at both ends.
  void MoveFocus(int steps) override {
    const int n = static_cast<int>(kFocusOrder.size());
    const int at = static_cast<int>(std::find(kFocusOrder.begin(), kFocusOrder.end(), menu_focus) -
                                    kFocusOrder.begin());
    menu_focus = kFocusOrder[((at % n + steps) % n + n) % n];
  }
};

}  // namespace

std::unique_ptr<Screen> MakeMainMenuScreen() { return std::make_unique<MainMenuScreen>(); }
