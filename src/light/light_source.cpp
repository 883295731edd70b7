#include "light/light_source.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/mathx.h"
#include "core/world.h"
#include "light/light_obstacle.h"

void SetLightMap(std::shared_ptr<Image> image) {
  light_map = std::move(image);
  light_map_tex_w = static_cast<float>(light_map->Width());
  light_map_tex_h = static_cast<float>(light_map->Width());
}

float AngleDiff(float a, float b) {
  float d = b - a;
  if (!(d >= -180.0f)) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float AngleMax(float a, float b) { return AngleDiff(a, b) > 0 ? b : a; }

float AngleMin(float a, float b) { return AngleDiff(a, b) >= 0 ? a : b; }

TLightDirection TLightDirection::Of(float angle) { return {angle, Cos(angle), Sin(angle)}; }

TLightGeometry& TLightGeometry::Init(float xc_, float yc_, float angle0, float angle1,
                                     float length0, float length1, float alpha0_, float alpha1_) {
  return Init(xc_, yc_, TLightDirection::Of(angle0), TLightDirection::Of(angle1), length0, length1,
              alpha0_, alpha1_);
}

TLightGeometry& TLightGeometry::Init(float xc_, float yc_, const TLightDirection& dir0,
                                     const TLightDirection& dir1, float length0, float length1,
                                     float alpha0_, float alpha1_) {
  xc = xc_;
  yc = yc_;
  dx0 = static_cast<float>(dir0.cos * length0);
  dy0 = static_cast<float>(dir0.sin * length0);
  dx1 = static_cast<float>(dir1.cos * length1);
  dy1 = static_cast<float>(dir1.sin * length1);
  x0 = xc + dx0;
  y0 = yc + dy0;
  x1 = xc + dx1;
  y1 = yc + dy1;
  uc = xc / light_map_tex_w;
  vc = yc / light_map_tex_h;
  u0 = dx0 / light_map_tex_w;
  v0 = dy0 / light_map_tex_h;
  u1 = dx1 / light_map_tex_w;
  v1 = dy1 / light_map_tex_h;
  alpha0 = alpha0_;
  alpha1 = alpha1_;
  return *this;
}

namespace {

// The remainder of t / 360 for t in [0, 720]: the same value as std::fmod
// (the subtraction is exact there), without the library call.
template <class F>
F Wrap360(F t) {
  if (t >= F(720)) return t - F(720);
  return t >= F(360) ? t - F(360) : t;
}

}  // namespace

std::vector<TObstacleCircle> ObstacleCircles() {
  std::vector<TObstacleCircle> circles;
  circles.reserve(obstacle_list.Size());
  obstacle_list.ForEach([&](TLightObstacle& o) { circles.push_back({o.x, o.y, o.r}); });
  return circles;
}

TObstacleShadow TObstacleShadow::Of(const TLightSource& light, const TObstacleCircle& obstacle) {
  TObstacleShadow s;
  const float dx = obstacle.x - light.x;
  const float dy = obstacle.y - light.y;
  s.dist = std::sqrt(dx * dx + dy * dy);
  const float ang = static_cast<float>(Wrap360(ATan2(dy, dx) + 360.0));
  // NaN when the circle holds the centre (r / d > 1, or d = 0).
  s.half = static_cast<float>(ASin(obstacle.r / s.dist));
  if (!s.Defined()) return s;
  s.start = TLightDirection::Of(Wrap360(ang - s.half + 360.0f));
  s.end = TLightDirection::Of(Wrap360(ang + s.half));
  s.tangent = s.dist * static_cast<float>(Cos(s.half));
  return s;
}

namespace {

// The edges of the 24 sectors of 15 degrees: 0, 15, …, 360.
const std::array<TLightDirection, 25> kSectorEdges = [] {
  std::array<TLightDirection, 25> edges;
  for (int i = 0; i < 25; ++i) edges[i] = TLightDirection::Of(static_cast<float>(15 * i));
  return edges;
}();

// AngleMax and AngleMin for directions: the same choice between the two.
const TLightDirection& Later(const TLightDirection& a, const TLightDirection& b) {
  return AngleDiff(a.angle, b.angle) > 0 ? b : a;
}
const TLightDirection& Earlier(const TLightDirection& a, const TLightDirection& b) {
  return AngleDiff(a.angle, b.angle) >= 0 ? a : b;
}

}  // namespace

TLightSource& TLightSource::Init(float radius_, const Color& color_) {
  radius = radius_;
  for (int i = 0; i < 3; ++i) color[i] = static_cast<float>(color_[i]) / 255.0f;
  light_list.Add(shared_from_this());
  return *this;
}

void TLightSource::UpdateAll() {
  const std::vector<TObstacleCircle> obstacles = ObstacleCircles();
  light_list.ForEach([&](TLightSource& light) { light.UpdateGeometry(obstacles); });
}

namespace {

// Sub-pieces of a sector never leave its 15 degrees: each cut happens at a
// tangent direction that lies within the piece being cut. A shadow narrower
// than this, seen from the light, can therefore only pass the overlap test
// in the sectors its directions reach; wider ones could pass it elsewhere
// through the wrap-around of the angle difference, so a light with one of
// those tests every shadow in every sector.
constexpr double kNarrowShadow = 150.0;
// Slack for the rounding of the tangent angles, in degrees.
constexpr double kSectorSlack = 0.01;

// Calls f(sector) for every sector whose 15 degrees the shadow's directions
// come near. Both tangent angles lie in [0, 360].
template <class F>
void ForEachSectorReached(const TObstacleShadow& s, F&& f) {
  const double width = Wrap360(static_cast<double>(s.end.angle) - s.start.angle + 360.0);
  const double from = s.start.angle - kSectorSlack;
  const double to = s.start.angle + width + kSectorSlack;
  const int first = static_cast<int>(std::floor(from / 15.0));
  const int last = std::min(static_cast<int>(std::floor(to / 15.0)), first + 23);
  for (int k = first; k <= last; ++k) f((k % 24 + 24) % 24);
}

}  // namespace

void TLightSource::UpdateGeometry() { UpdateGeometry(ObstacleCircles()); }

void TLightSource::UpdateGeometry(const std::vector<TObstacleCircle>& obstacles) {
  // Only obstacles whose centre lies within reach can cut the fan; their own
  // radius plays no part in that.
  std::vector<TObstacleShadow> shadows;
  bool all_narrow = true;
  for (const TObstacleCircle& o : obstacles) {
    const float dx = o.x - x;
    const float dy = o.y - y;
    if (!(std::sqrt(dx * dx + dy * dy) < radius)) continue;
    const TObstacleShadow s = TObstacleShadow::Of(*this, o);
    // An obstacle around the light's centre never passes the overlap test.
    if (!s.Defined()) continue;
    shadows.push_back(s);
    if (!(2.0 * s.half < kNarrowShadow)) all_narrow = false;
  }
  geometry.clear();
  if (!all_narrow) {
    for (int i = 0; i < 24; ++i)
      AddGeometry(kSectorEdges[i], kSectorEdges[i + 1], radius, 0, shadows, 0);
    return;
  }
  // Each sector is cut by the shadows that reach it, still in obstacle_list
  // order: the others would pass its pieces on unchanged. Bucketed by sector
  // in two passes: count, then place.
  std::array<std::size_t, 25> start{};
  for (const TObstacleShadow& sh : shadows)
    ForEachSectorReached(sh, [&](int i) { ++start[i + 1]; });
  for (int i = 0; i < 24; ++i) start[i + 1] += start[i];
  std::vector<const TObstacleShadow*> bucketed(start[24]);
  std::array<std::size_t, 24> fill{};
  for (const TObstacleShadow& sh : shadows)
    ForEachSectorReached(sh, [&](int i) { bucketed[start[i] + fill[i]++] = &sh; });
  std::vector<TObstacleShadow> reaching;
  reaching.reserve(shadows.size());
  for (int i = 0; i < 24; ++i) {
    reaching.clear();
    for (std::size_t k = start[i]; k < start[i + 1]; ++k) reaching.push_back(*bucketed[k]);
    AddGeometry(kSectorEdges[i], kSectorEdges[i + 1], radius, 0, reaching, 0);
  }
}

void TLightSource::AddGeometry(const TLightDirection& a0, const TLightDirection& a1, float len,
                               float alpha, const std::vector<TObstacleShadow>& shadows,
                               std::size_t index) {
  // Shadows that miss this part pass it on unchanged to the next one.
  for (; index < shadows.size(); ++index) {
    const TObstacleShadow& s = shadows[index];
    if (s.dist < len && AngleDiff(a0.angle, s.end.angle) > 0 &&
        AngleDiff(a1.angle, s.start.angle) < 0)
      break;
  }
  if (index >= shadows.size()) {
    geometry.emplace_back().Init(x, y, a0, a1, len, len, alpha, alpha);
    return;
  }
  const TObstacleShadow& s = shadows[index];
  if (AngleDiff(a0.angle, s.start.angle) > 0)
    AddGeometry(a0, s.start, len, alpha, shadows, index + 1);
  // The shortened part keeps the fade of the unobstructed light: its outer
  // alpha is what the fade from 1 at the centre to `alpha` at `len` has at
  // the tangent points.
  AddGeometry(Later(a0, s.start), Earlier(a1, s.end), s.tangent, 1 - (1 - alpha) * s.tangent / len,
              shadows, index + 1);
  if (AngleDiff(a1.angle, s.end.angle) < 0) AddGeometry(s.end, a1, len, alpha, shadows, index + 1);
}
