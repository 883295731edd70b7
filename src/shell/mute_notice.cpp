/*
 * Shows for a moment after a toggle whether the sound is on, timed by game_time and fading out at
 * the end.
 */
#include "shell/mute_notice.h"

#include "core/sound.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "shell/assets.h"
#include "shell/font.h"

namespace {
constexpr int kShowMs = 1500;
constexpr int kFadeMs = 500;  // the last part of it
}  // namespace

void DrawMuteNotice() {
  const long long shown = static_cast<long long>(game_time) - MuteToggledAt();
  if (shown < 0 || shown >= kShowMs) return;
  const long long left = kShowMs - shown;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  // With 250 ms left the alpha is 0.5.
  g.SetAlpha(left < kFadeMs ? static_cast<float>(left) / kFadeMs : 1.0f);
  g.SetColor(255, 255, 255);
  font_512_bold->Draw(Muted() ? "Ton aus" : "Ton an", 512, 24, 1, 1);
}
