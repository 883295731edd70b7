#include "shell/ui/settings_notice.h"

#include <deque>

#include "core/assets.h"
#include "core/world.h"
#include "platform/file_words.h"
#include "platform/graphics.h"
#include "shell/ui/font.h"

namespace {

constexpr int kShowMs = 9000;
constexpr int kFadeMs = 1000;  // the last part of it

struct Notices {
  std::deque<std::string> texts;
  bool started = false;
  int shown_at = 0;
};
Notices notices;

// Takes what the game has to tell about the player's files; drops the
// notice on show once its time is up; starts the next one's.
void Advance() {
  for (std::string& text : TakeToBeTold()) notices.texts.push_back(std::move(text));
  if (notices.texts.empty()) return;
  if (!notices.started) {
    notices.started = true;
    notices.shown_at = game_time;
  }
  if (static_cast<long long>(game_time) - notices.shown_at < kShowMs) return;
  notices.texts.pop_front();
  notices.started = false;
  Advance();
}

}  // namespace

void PostSettingsNotice(const std::string& text) {
  if (!text.empty()) notices.texts.push_back(text);
}

bool SettingsNoticeShowing() {
  Advance();
  return !notices.texts.empty();
}

void DrawSettingsNotice() {
  if (!SettingsNoticeShowing()) return;
  const long long left = kShowMs - (static_cast<long long>(game_time) - notices.shown_at);
  const float alpha = left < kFadeMs ? static_cast<float>(left) / kFadeMs : 1.0f;
  const std::string& text = notices.texts.front();
  // Along the bottom wall, between the buttons and the HUD.
  constexpr int kY = 628;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetColor(0, 0, 0);
  g.SetAlpha(0.75f * alpha);
  const float width = font_256->GetWidth(text) + 32;
  g.DrawRect(512 - width / 2, kY - 11, width, 22);
  g.SetAlpha(alpha);
  g.SetColor(255, 220, 120);
  font_256->Draw(text, 512, kY, 1, 1);
  g.SetAlpha(1.0f);
}

void ClearSettingsNotices() {
  notices = Notices{};
  TakeToBeTold();
}
