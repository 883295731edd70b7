#include "shell/ui/fight_cues.h"

#include <algorithm>

#include "core/assets.h"
#include "core/layout.h"
#include "core/mathx.h"
#include "core/sound.h"
#include "core/tables.h"
#include "core/world.h"
#include "figures/figure.h"
#include "platform/graphics.h"

namespace {

// The heartbeat repeats this often while the health stays low.
constexpr int kHeartbeatMs = 1300;
// A hit's red edge fades over this long.
constexpr int kHitEdgeMs = 450;
// How far the cold and the red reach in from the edge, in pixels.
constexpr float kColdReach = 120;
constexpr float kHitReach = 150;

enum EdgeCell { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

// One edge of the arena (the window above the HUD), faded inwards over
// `reach` pixels, in the colour and alpha in force.
void DrawEdge(EdgeCell side, float reach) {
  const Image& fade = *img_screen_edge;
  const float w = kMapWidth, h = kHudTop;
  Graphics& g = gfx();
  switch (side) {
    case kLeft:
      g.DrawImageRect(fade, 0, 0, reach, h, 0, 0, 64, 64, 0, 0, kLeft);
      break;
    case kRight:
      g.DrawImageRect(fade, w - reach, 0, reach, h, 0, 0, 64, 64, 0, 0, kRight);
      break;
    case kTop:
      g.DrawImageRect(fade, 0, 0, w, reach, 0, 0, 64, 64, 0, 0, kTop);
      break;
    case kBottom:
      g.DrawImageRect(fade, 0, h - reach, w, reach, 0, 0, 64, 64, 0, 0, kBottom);
      break;
  }
}

void DrawColdEdges() {
  Graphics& g = gfx();
  g.SetColor(120, 210, 255);
  g.SetAlpha(0.55f + 0.15f * Pulse(game_time, 1800));
  for (EdgeCell side : {kLeft, kRight, kTop, kBottom}) DrawEdge(side, kColdReach);
}

// Red on the side the hit came from; a hit from no known side reddens all
// four edges a little.
void DrawHitEdges(float strength, Vec2f from) {
  Graphics& g = gfx();
  g.SetColor(230, 20, 10);
  const bool known = from.x != 0 || from.y != 0;
  const struct {
    EdgeCell side;
    float weight;
  } edges[] = {{kLeft, known ? -from.x : 0.5f},
               {kRight, known ? from.x : 0.5f},
               {kTop, known ? -from.y : 0.5f},
               {kBottom, known ? from.y : 0.5f}};
  for (const auto& e : edges) {
    if (e.weight <= 0.05f) continue;
    g.SetAlpha(0.7f * strength * std::min(e.weight, 1.0f));
    DrawEdge(e.side, kHitReach);
  }
}

}  // namespace

bool PlayerHealthLow() {
  return player && player->health > 0 &&
         static_cast<long long>(player->health) * 4 < player->healthmax;
}

void UpdateFightCues() {
  if (game_state != kStatePlaying || !PlayerHealthLow()) return;
  TFigureLook& look = player->look;
  if (static_cast<long long>(game_time) - look.warned_at < kHeartbeatMs) return;
  look.warned_at = game_time;
  PlaySound(Sfx::kLowHealth);
}

void DrawScreenEdgeCues() {
  if (!player || !img_screen_edge) return;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetRotation(0);
  if (player->buff == kBuffFrozen) DrawColdEdges();
  const long long age = static_cast<long long>(game_time) - player->look.hurt_at;
  if (age >= 0 && age < kHitEdgeMs)
    DrawHitEdges(1.0f - static_cast<float>(age) / kHitEdgeMs, player->look.hurt_from);
  g.SetColor(255, 255, 255);
  g.SetAlpha(1.0f);
}
