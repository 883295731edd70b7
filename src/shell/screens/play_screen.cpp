#include "shell/screens/play_screen.h"

#include "core/world.h"
#include "platform/language.h"
#include "shell/screens/options_screen.h"
#include "shell/ui/menu.h"
#include "shell/ui/pause_sign.h"

namespace {

class PlayScreen : public Screen {
public:
  // In play every key is the player's; the pause sign's button is clicked.
  InputClaim Claim() const override {
    return pause_state == kRunning ? InputClaim::kNothing : InputClaim::kPointer;
  }

  void Show(const UiInput&, Screens& screens) override {
    if (pause_state == kRunning) return;
    DrawPauseSign();
    if (MenuButton(Tr("Optionen"), 512, 464, menu_focus_shown != 0))
      screens.Push(MakeOptionsScreen());
  }
};

}  // namespace

std::unique_ptr<Screen> MakePlayScreen() { return std::make_unique<PlayScreen>(); }
