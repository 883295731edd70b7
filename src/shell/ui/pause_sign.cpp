#include "shell/ui/pause_sign.h"

#include <string>

#include "core/assets.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "platform/input_names.h"
#include "shell/input/bindings.h"
#include "shell/profile/settings.h"
#include "shell/ui/font.h"
#include "shell/ui/menu.h"

namespace {

// "Weiter mit P", with the key the player bound to pause.
std::string ResumeText() {
  for (int slot = 0; slot < kSlots; ++slot) {
    const InputId id = bindings().At(kPauseAction, slot);
    if (id) return "Weiter mit " + InputLabel(id);
  }
  return "Weiter mit einer Taste für Pause";
}

}  // namespace

void DrawPauseSign() {
  // A darker band under the texts keeps them readable over the figures: the
  // same dimming twice (its order does not matter).
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetColor(0, 0, 0);
  g.SetAlpha(0.5f);
  g.DrawRect(0, 280, 1024, 112);
  DrawDarkPanel("Pause", 320, 0.5f);
  g.SetColor(255, 255, 0);
  font_256->Draw(pause_state == kPausedByFocus ? "Weiter mit einer beliebigen Taste" : ResumeText(),
                 512, 368, 1, 1);
}
