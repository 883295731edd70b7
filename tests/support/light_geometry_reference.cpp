/*
 * Splits the light's circle into 24 sectors of 15 degrees and cuts each against the obstacles
 * whose centres lie within its radius. The recursion takes one obstacle per level and emits a
 * piece once none is left. Covered parts go on shortened, so later obstacles are tested against
 * the new length.
 */
#include "light_geometry_reference.h"

#include <cmath>
#include <cstddef>

#include "core/mathx.h"
#include "core/world.h"
#include "light/light_obstacle.h"

namespace {

struct Builder {
  const TLightSource& light;
  const std::vector<TLightObstacle*>& candidates;
  std::vector<TLightGeometry>& pieces;

  void Add(float a0, float a1, float len, float alpha, std::size_t index) {
    if (index >= candidates.size()) {
      pieces.emplace_back().Init(light.x, light.y, a0, a1, len, len, alpha, alpha);
      return;
    }
    const TLightObstacle& o = *candidates[index];
    const float dx = o.x - light.x;
    const float dy = o.y - light.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float ang = static_cast<float>(std::fmod(LibraryATan2(dy, dx) + 360.0, 360.0));
    const float half = static_cast<float>(LibraryASin(o.r / d));
    // fmod keeps the sign, so 360 is added first: 5 - 10 becomes 355.
    const float s0 = std::fmod(ang - half + 360.0f, 360.0f);
    const float s1 = std::fmod(ang + half, 360.0f);
    if (!(d < len && AngleDiff(a0, s1) > 0 && AngleDiff(a1, s0) < 0)) {
      Add(a0, a1, len, alpha, index + 1);
      return;
    }
    if (AngleDiff(a0, s0) > 0) Add(a0, s0, len, alpha, index + 1);
    const float tangent = d * static_cast<float>(LibraryCos(half));
    // Alpha stays 1 - len / radius through repeated cuts: with radius 150, a tangent of 75 gives
    // 0.5, then one of 30 gives 1 - 0.5 * 30 / 75 = 0.8.
    Add(AngleMax(a0, s0), AngleMin(a1, s1), tangent, 1 - (1 - alpha) * tangent / len, index + 1);
    if (AngleDiff(a1, s1) < 0) Add(s1, a1, len, alpha, index + 1);
  }
};

}  // namespace

void BuildReferenceGeometry(const TLightSource& light, std::vector<TLightGeometry>& pieces) {
  std::vector<TLightObstacle*> candidates;
  obstacle_list.ForEach([&](TLightObstacle& o) {
    const float dx = o.x - light.x;
    const float dy = o.y - light.y;
    if (std::sqrt(dx * dx + dy * dy) < light.radius) candidates.push_back(&o);
  });
  pieces.clear();
  Builder builder{light, candidates, pieces};
  for (int i = 0; i < 24; ++i) {
    builder.Add(static_cast<float>(15 * i), static_cast<float>(15 * i + 15), light.radius, 0.0f, 0);
  }
}
