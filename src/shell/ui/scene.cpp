#include "shell/ui/scene.h"

#include "combat/drop.h"
#include "combat/projectile.h"
#include "core/assets.h"
#include "core/layout.h"
#include "core/tables.h"
#include "core/world.h"
#include "figures/figure.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "platform/graphics.h"
#include "shell/ui/fight_cues.h"
#include "shell/ui/hud.h"

namespace {

constexpr float kAmbientAlpha = 0.7f;

// The map and the ambient pass over it never change: they are drawn once,
// kept by the drawing layer and shown again in every later frame, as long as
// the same images are in use.
void DrawStaticLayer() {
  Graphics& g = gfx();
  const std::uint64_t key = img_map->Id() << 32 | (light_map ? light_map->Id() : 0);
  if (g.DrawKept(key)) {
    // The drawing state the ambient pass leaves behind.
    g.SetBlend(kBlendLight);
    g.SetAlpha(kAmbientAlpha);
    g.SetColor(static_cast<float>(color_grey[0]), static_cast<float>(color_grey[1]),
               static_cast<float>(color_grey[2]));
    return;
  }
  // The map covers the whole window; the frame buffer is never cleared.
  g.SetBlend(kBlendSolid);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  g.DrawImage(*img_map, 0, 0, 0);
  DrawAmbientLight(90.0f, 0.7f, kAmbientAlpha);
  g.KeepWindow(key);
}

}  // namespace

// What the HUD strip hides is not drawn.
void DrawFight() {
  Graphics& g = gfx();
  if (HudHidesStrip()) g.SetClip(PixelRect{0, 0, kMapWidth, kHudTop});
  DrawStaticLayer();
  TLightSource::DrawAll();
  TDrop::DrawAll();
  TFigure::DrawAll();
  TParticle::DrawAll();
  TProjectile::DrawAll();
  DrawScreenEdgeCues();
  g.SetClip(std::nullopt);
  DrawHUD();
}

void KeepFightPicture() {
  DrawFight();
  gfx().KeepWindow(kFightPictureKey);
}

void FightPresentation::AfterTicks() { UpdateFightCues(); }

void FightPresentation::BeforeGameEnds() { KeepFightPicture(); }
