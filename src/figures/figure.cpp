#include "figures/figure.h"

#include <algorithm>
#include <cmath>

#include "core/assets.h"
#include "core/mathx.h"
#include "core/world.h"
#include "light/light_obstacle.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {
// The play area for figures.
constexpr float kMinX = 48, kMaxX = 975, kMinY = 48, kMaxY = 591;
// Figures keep this much room between their bodies.
constexpr float kBodyGap = 5;
}  // namespace

std::shared_ptr<TFigure> TFigure::New() {
  auto figure = std::make_shared<TFigure>(Key{});
  figure_list.Add(figure);
  return figure;
}

int TFigure::Init(int skin_, const FigureSettings& settings, int x, int y) {
  skin = skin_;
  radius = static_cast<float>(settings[0]);
  speed = static_cast<float>(settings[1]) / 100.0f;
  healthmax = settings[2];
  health = healthmax;
  healthreg = settings[3];
  manamax = settings[4];
  mana = manamax;
  manareg = settings[5];
  energymax = settings[6];
  energy = energymax;
  energyreg = settings[7];
  itemcount = {settings[8], settings[9], settings[10]};
  posx = static_cast<float>(x);
  posy = static_cast<float>(y);
  obstacle = TLightObstacle::New();
  obstacle->Init(Trunc(posx), Trunc(posy), Trunc(radius), img_figures_overlay, skin);
  return 0;
}

void TFigure::UpdateAll() {
  figure_list.ForEach([](TFigure& f) { f.Update(); });
}

// A weakened figure gets back half its mana rate and an eighth of its energy
// rate. A value above its maximum drops to it; one below 0 just grows.
int TFigure::Update() {
  int m = manareg;
  int e = energyreg;
  if (buff == kBuffWeakened) {
    m = Trunc(m * 0.5);
    e = Trunc(e * 0.125);
  }
  health = std::min(health + healthreg, healthmax);
  mana = std::min(mana + m, manamax);
  energy = std::min(energy + e, energymax);
  return 0;
}

int TFigure::Move(int forward, int backward, int left, int right, int relative) {
  if (buff == kBuffFrozen) {
    EmitStatusParticle(color_freeze);
    return 0;
  }
  const int dx = forward - backward;
  const int dy = right - left;
  if (dx != 0 || dy != 0) Step(dx, dy, relative);
  if (buff == kBuffWeakened) EmitStatusParticle(color_weaken);
  return 0;
}

// The step is a pixel along the facing and shortens the further it turns
// away from it, down to 0.7 px straight backwards. A step that would bring
// the figure too close to another one is cancelled whole: no sliding.
void TFigure::Step(int dx, int dy, int relative) {
  const double a = ATan2(dy, dx);
  double m;
  double l;
  if (relative != 0) {
    m = rotation + a;
    l = a;
  } else {
    // The keys' direction on screen: forward is up.
    m = std::fmod(a + 270.0, 360.0);
    l = AngleDiff(rotation, static_cast<float>(m));
  }
  const double w = 1.0 - 0.3 * l * l / 32400.0;
  float cx = std::clamp(static_cast<float>(posx + Cos(m) * w), kMinX, kMaxX);
  float cy = std::clamp(static_cast<float>(posy + Sin(m) * w), kMinY, kMaxY);

  bool blocked = false;
  figure_list.ForEach([&](TFigure& g) {
    if (blocked || &g == this) return;
    const float ddx = cx - g.posx;
    const float ddy = cy - g.posy;
    if (std::sqrt(ddx * ddx + ddy * ddy) < radius + g.radius + kBodyGap) blocked = true;
  });
  if (blocked) return;

  posx = cx;
  posy = cy;
  if (obstacle) {
    obstacle->x = posx;
    obstacle->y = posy;
  }
}

void TFigure::EmitStatusParticle(const Color& color) const {
  const double scale = Rnd(0.4 * radius, 0.8 * radius);
  EmitParticle(posx, posy, 0, 0, static_cast<float>(scale), color, 50, 0.2f);
}

void TFigure::DrawAll() {
  figure_list.ForEach([](TFigure& f) { f.Draw(); });
  gfx().SetRotation(0);
  figure_list.ForEach([](TFigure& f) { f.DrawUI(); });
  TLightObstacle::DrawAll();
}

int TFigure::Draw() {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  g.SetRotation(rotation);
  if (img_figures) g.DrawImage(*img_figures, posx, posy, skin);
  return 0;
}

int TFigure::DrawUI() { return 0; }
