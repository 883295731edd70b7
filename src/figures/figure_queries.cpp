#include "figures/figure_queries.h"

#include <cmath>

#include "core/mathx.h"
#include "core/world.h"
#include "figures/figure.h"

TFigure* FigureTouching(Vec2f p, float margin) {
  return figure_list.FindFirst(
      [&](const TFigure& f) { return (f.Position() - p).Length() < f.radius + margin; });
}

std::shared_ptr<TFigure> RayHitFigure(Vec2f from, Vec2f dir, float margin, Vec2f& hit) {
  const float len = dir.Length();
  if (len == 0) return nullptr;  // no direction, no ray
  std::shared_ptr<TFigure> result;
  // Whole pixels along the ray: a later figure wins only when it lies a
  // whole pixel nearer, so the earlier one in the list wins ties.
  int best = -1;
  figure_list.ForEach([&](TFigure& f) {
    const Vec2f r = f.Position() - from;
    const float p = std::fabs(r.Cross(dir)) / len;
    if (p >= f.radius + margin) return;
    const float t = dir.Dot(r) / len;
    if (t > 0 && (t < static_cast<float>(best) || best == -1)) {
      result = f.shared_from_this();
      best = Trunc(t);
      hit = from + dir * t / len;
    }
  });
  return result;
}
