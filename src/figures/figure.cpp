#include "figures/figure.h"

#include <algorithm>
#include <cmath>

#include "core/assets.h"
#include "core/layout.h"
#include "core/mathx.h"
#include "core/world.h"
#include "light/light_obstacle.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {
// Figures keep this much room between their bodies.
constexpr float kBodyGap = 5;

// A hurt figure flashes white for about nine frames.
constexpr int kFlashMs = 150;
// The health bar shows what was lost for a moment, then lets it shrink away.
constexpr int kLostHoldMs = 300;
constexpr int kLostShrinkMs = 300;

// The marks image holds a white silhouette of each figure in its first row
// and a white outline with a soft glow in its second.
int SilhouetteCell(int skin) { return skin; }
int OutlineCell(int skin) { return kFigureSkins + skin; }
}  // namespace

void TFigureLook::Hurt(int before, int now) {
  lost_from = LostTop(before, now);
  lost_at = now;
  hurt_at = now;
  hurt_from = struck_from;
}

int TFigureLook::LostTop(int health, int now) const {
  const long long age = static_cast<long long>(now) - lost_at;
  if (age < 0 || lost_from <= health || age >= kLostHoldMs + kLostShrinkMs) return health;
  if (age < kLostHoldMs) return lost_from;
  const double left = 1.0 - static_cast<double>(age - kLostHoldMs) / kLostShrinkMs;
  return health + static_cast<int>(std::lround((lost_from - health) * left));
}

float TFigureLook::Flash(int now) const {
  const long long age = static_cast<long long>(now) - hurt_at;
  if (age < 0 || age >= kFlashMs) return 0;
  return 1.0f - static_cast<float>(age) / kFlashMs;
}

std::shared_ptr<TFigure> TFigure::New() {
  auto figure = std::make_shared<TFigure>(Key{});
  figure_list.Add(figure);
  return figure;
}

int TFigure::Init(int skin_, const FigureSettings& settings, int x, int y) {
  skin = skin_;
  // The speed setting plays no part: movement uses a fixed step.
  radius = static_cast<float>(settings[kSettingRadius]);
  healthmax = settings[kSettingHealthmax];
  health = healthmax;
  healthreg = settings[kSettingHealthreg];
  manamax = settings[kSettingManamax];
  mana = manamax;
  manareg = settings[kSettingManareg];
  energymax = settings[kSettingEnergymax];
  energy = energymax;
  energyreg = settings[kSettingEnergyreg];
  itemcount = {settings[kSettingItems], settings[kSettingItems + 1], settings[kSettingItems + 2]};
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
  float cx = std::clamp(static_cast<float>(posx + Cos(m) * w), kPlayMinX, kPlayMaxX);
  float cy = std::clamp(static_cast<float>(posy + Sin(m) * w), kPlayMinY, kPlayMaxY);

  bool blocked = false;
  figure_list.ForEach([&](TFigure& g) {
    if (blocked || &g == this) return;
    if (ComesTooClose(cx, cy, g)) blocked = true;
  });
  if (blocked) return;

  posx = cx;
  posy = cy;
  if (obstacle) {
    obstacle->x = posx;
    obstacle->y = posy;
  }
}

// A step may not end closer than both radii plus the gap to another figure,
// unless it does not bring the figure any closer to it: figures that spawned
// inside each other's limit, or were left there, can always walk apart.
bool TFigure::ComesTooClose(float cx, float cy, const TFigure& g) const {
  const float limit = radius + g.radius + kBodyGap;
  const float after = Hypot(cx - g.posx, cy - g.posy);
  const float before = Hypot(posx - g.posx, posy - g.posy);
  return after < limit && after < before;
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
  DrawCues();
  return 0;
}

// Frozen: an icy glaze and a bright cold outline that stand out on any
// floor, lit or dark. Weakened: a sickly green outline breathing slowly. A
// hurt figure flashes white over everything. Drawn with the figure's own
// rotation; the drawing state is left as Draw leaves it.
void TFigure::DrawCues() const {
  if (!img_figure_marks) return;
  const float flash = look.Flash(game_time);
  if (buff != kBuffFrozen && buff != kBuffWeakened && flash <= 0) return;
  Graphics& g = gfx();
  const Image& marks = *img_figure_marks;
  if (buff == kBuffFrozen) {
    g.SetColor(110, 195, 255);
    g.SetAlpha(0.42f);
    g.DrawImage(marks, posx, posy, SilhouetteCell(skin));
    g.SetBlend(kBlendLight);
    g.SetColor(static_cast<float>(color_freeze[0]), static_cast<float>(color_freeze[1]),
               static_cast<float>(color_freeze[2]));
    g.SetAlpha(0.7f + 0.3f * Pulse(game_time, 900));
    g.DrawImage(marks, posx, posy, OutlineCell(skin));
    g.SetBlend(kBlendAlpha);
    g.SetColor(190, 240, 255);
    g.SetAlpha(0.8f);
    g.DrawImage(marks, posx, posy, OutlineCell(skin));
  } else if (buff == kBuffWeakened) {
    g.SetBlend(kBlendLight);
    g.SetColor(static_cast<float>(color_weaken[0]), static_cast<float>(color_weaken[1]),
               static_cast<float>(color_weaken[2]));
    g.SetAlpha(0.35f + 0.4f * Pulse(game_time, 1400));
    g.DrawImage(marks, posx, posy, OutlineCell(skin));
    g.SetBlend(kBlendAlpha);
  }
  if (flash > 0) {
    g.SetColor(255, 255, 255);
    g.SetAlpha(0.9f * flash);
    g.DrawImage(marks, posx, posy, SilhouetteCell(skin));
  }
  g.SetColor(255, 255, 255);
  g.SetAlpha(1.0f);
}

int TFigure::DrawUI() { return 0; }

// The green bar as it always was: 2 × radius × health / healthmax wide, 4
// high, 10 pixels above the body, in the blend mode, alpha and rotation
// DrawAll leaves. The track and the lost part are the HUD's bar fill,
// darkened and lightened, so the bars match the HUD's.
void TFigure::DrawHealthBar() const {
  Graphics& g = gfx();
  const float left = posx - radius, top = posy - radius - 10;
  const float full = 2 * radius;
  const int width = Trunc(2 * radius * static_cast<double>(health) / healthmax);
  if (img_bar && health < healthmax) {
    g.SetColor(0, 0, 0);
    g.SetAlpha(0.7f);
    g.DrawImageRect(*img_bar, left, top, full, 4, 0, 0, 256, 16, 0, 0, 0);
    g.SetAlpha(1.0f);
    const int lost_top = look.LostTop(health, game_time);
    const int shown = std::max(width, 0);
    const int lost = std::min(Trunc(full * static_cast<double>(lost_top) / healthmax), Trunc(full));
    if (lost > shown) {
      g.SetColor(255, 240, 170);
      g.DrawImageRect(*img_bar, left + static_cast<float>(shown), top,
                      static_cast<float>(lost - shown), 4, 0, 0, 256, 16, 0, 0, 0);
    }
  }
  g.SetColor(0, 255, 0);
  g.DrawRect(left, top, static_cast<float>(width), 4);
}
