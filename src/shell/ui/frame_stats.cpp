/*
 * Smooths the real time between frames and draws it as a text line with light and particle counts.
 * Each update needs the clock stored by the one before, so the first update after a reset only
 * records it. Measuring goes on while the overlay is hidden.
 */
#include "shell/ui/frame_stats.h"

#include <cstdio>

#include "core/assets.h"
#include "core/world.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "platform/graphics.h"
#include "shell/game/command.h"
#include "shell/game/session.h"
#include "shell/profile/settings.h"
#include "shell/ui/font.h"

namespace {
// Weight of the newest frame in the average: steady enough to read, yet a
// slow patch shows within a few dozen frames.
constexpr float kNewestWeight = 0.1f;
}  // namespace

int frame_stats_clock = -1;
float frame_stats_ms = 0;

void ResetFrameStats() {
  frame_stats_clock = -1;
  frame_stats_ms = 0;
}

void UpdateFrameStats(const UiInput& in) {
  // An even number of presses within one frame cancels out.
  if (in.stats_hits % 2) settings().overlay = !settings().overlay;
  if (frame_stats_clock >= 0 && in.clock >= frame_stats_clock) {
    const auto between = static_cast<float>(in.clock - frame_stats_clock);
    // The first gap seeds the average directly, so it needn't climb from 0. Later, 16 ms followed
    // by a 26 ms gap gives 16 + 0.1 * 10 = 17.
    frame_stats_ms =
        frame_stats_ms > 0 ? frame_stats_ms + kNewestWeight * (between - frame_stats_ms) : between;
  }
  frame_stats_clock = in.clock;
}

std::string FrameStatsText() {
  // Adding 0.5 rounds to nearest: 16.7 ms gives 59.9, shown as 60. Zero means nothing measured and
  // avoids the division.
  const int fps = frame_stats_ms > 0 ? static_cast<int>(1000.0f / frame_stats_ms + 0.5f) : 0;
  char line[96];
  const std::size_t lights = light_list.Size();
  // "Partikel" is the same in the singular.
  std::snprintf(line, sizeof line, "%d fps  %.1f ms  %zu %s  %zu Partikel", fps,
                static_cast<double>(frame_stats_ms), lights, lights == 1 ? "Licht" : "Lichter",
                particle_list.Size());
  return line;
}

void DrawFrameStats() {
  if (!settings().overlay) return;
  Graphics& g = gfx();
  const std::string text = FrameStatsText();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(0.6f);
  g.SetColor(0, 0, 0);
  g.DrawRect(4, 4, font_256->GetWidth(text) + 8, font_256->GetHeight(text) + 8);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  font_256->Draw(text, 8, 6, 0, 0);
}
