#include "shell/ui/mute_notice.h"

#include "core/assets.h"
#include "core/sound.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "platform/language.h"
#include "shell/ui/font.h"

namespace {
constexpr int kShowMs = 1500;
constexpr int kFadeMs = 500;      // the last part of it
constexpr int kX = 848, kY = 18;  // its centre

long long ShownFor() { return static_cast<long long>(game_time) - MuteToggledAt(); }
}  // namespace

bool MuteNoticeShowing() {
  const long long shown = ShownFor();
  return shown >= 0 && shown < kShowMs;
}

void DrawMuteNotice() {
  if (!MuteNoticeShowing()) return;
  const long long shown = ShownFor();
  const long long left = kShowMs - shown;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  const float alpha = left < kFadeMs ? static_cast<float>(left) / kFadeMs : 1.0f;
  const char* text = Muted() ? Tr("Ton aus") : Tr("Ton an");
  // On the top wall right of the menus' titles, where no screen draws
  // anything; a dark shadow keeps it readable on the light stone.
  g.SetAlpha(0.7f * alpha);
  g.SetColor(0, 0, 0);
  font_512_bold->Draw(text, kX + 2, kY + 2, 1, 1);
  g.SetAlpha(alpha);
  g.SetColor(255, 255, 255);
  font_512_bold->Draw(text, kX, kY, 1, 1);
}
