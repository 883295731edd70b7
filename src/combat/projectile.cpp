#include "combat/projectile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/action.h"
#include "combat/burst.h"
#include "core/assets.h"
#include "core/assists.h"
#include "core/mathx.h"
#include "core/world.h"
#include "figures/figure.h"
#include "figures/figure_queries.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {
constexpr float kLightRadius = 150.0f;
constexpr float kTouchMargin = 3.0f;  // a projectile touches a figure this far outside its body
// Beyond these the projectile is gone; a centre exactly on a limit stays.
constexpr float kMinX = -200, kMaxX = 1224, kMinY = -200, kMaxY = 868;

bool OutOfBounds(float x, float y) { return x < kMinX || x > kMaxX || y < kMinY || y > kMaxY; }
}  // namespace

TProjectile& TProjectile::Init(TAction& action_, std::shared_ptr<TFigure> figure_, float x, float y,
                               float angle, float distance, float speed, const Color& color_) {
  action = &action_;
  figure = std::move(figure_);
  posx = static_cast<float>(x + Cos(angle) * distance);
  posy = static_cast<float>(y + Sin(angle) * distance);
  vx = static_cast<float>(Cos(angle) * speed);
  vy = static_cast<float>(Sin(angle) * speed);
  color = &color_;
  light = TLightSource::New();
  light->Init(kLightRadius, color_);
  light->x = posx;
  light->y = posy;
  projectile_list.Add(shared_from_this());
  return *this;
}

void TProjectile::UpdateAll() {
  projectile_list.ForEach([](TProjectile& p) {
    p.Update();
    if (projectile_list.Contains(&p)) p.Predict();
  });
}

// Flies in sub-steps of less than a pixel per axis, so that even the fastest
// projectile cannot pass through a figure, and leaves one trail particle per
// sub-step.
int TProjectile::Update() {
  const auto keep = shared_from_this();  // ending removes it from its list
  const int n = Trunc(std::max(std::fabs(vx), std::fabs(vy))) + 1;
  const float stepx = vx / static_cast<float>(n);
  const float stepy = vy / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    posx += stepx;
    posy += stepy;
    if (OutOfBounds(posx, posy)) {
      End();
      return 0;
    }
    if (TFigure* f = FigureTouching({posx, posy}, kTouchMargin)) {
      EmitImpactBurst(posx, posy, *color);
      Vec2f from{-vx, -vy};
      NormalizeVector(from);
      f->look.struck_from = from;
      if (figure && figure.get() == player.get()) game_stats.hits += 1;
      if (f == player.get()) game_stats.hits_taken += 1;
      action->Hit(*f);
      End();
      return 0;
    }
    // With the assist the map's raised parts are cover: the bolt bursts on
    // them and hits nobody.
    if (assists.pillars_stop_bolts && RaisedAt(posx, posy)) {
      EmitImpactBurst(posx, posy, *color);
      End();
      return 0;
    }
    const double trail_vx = Rnd(-0.5, 0.5);
    const double trail_vy = Rnd(-0.5, 0.5);
    EmitParticle(posx, posy, static_cast<float>(trail_vx), static_cast<float>(trail_vy), 0.5f,
                 *color, 400, 1.0f);
  }
  light->x = posx;
  light->y = posy;
  return 0;
}

int TProjectile::Predict() {
  prefigure = RayHitFigure({posx, posy}, {vx, vy}, kTouchMargin, prepoint);
  return 0;
}

void TProjectile::End() {
  light_list.Remove(light.get());
  projectile_list.Remove(this);
}

void TProjectile::DrawAll() {
  projectile_list.ForEach([](TProjectile& p) { p.Draw(); });
}

// Untinted: the projectile's colour shows in its light and its trail.
int TProjectile::Draw() {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  if (img_projectile) g.DrawImage(*img_projectile, posx, posy, 0);
  return 0;
}
