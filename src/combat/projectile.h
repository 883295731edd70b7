#pragma once

#include <array>
#include <memory>

#include "core/color.h"

class TAction;
class TFigure;
class TLightSource;

// The visible missile of a missile action: flies straight, carries its own
// light, leaves a trail and runs its action's Hit on the first figure it
// touches.
class TProjectile : public std::enable_shared_from_this<TProjectile> {
public:
  TAction* action = nullptr;  // the spells' actions live for the whole run
  std::shared_ptr<TFigure> figure;  // the caster
  float posx = 0, posy = 0;
  float vx = 0, vy = 0;  // pixels per update tick
  const Color* color = nullptr;
  std::shared_ptr<TLightSource> light;
  std::shared_ptr<TFigure> prefigure;
  std::array<float, 2> prepoint{};

  static std::shared_ptr<TProjectile> New() { return std::make_shared<TProjectile>(); }
  TProjectile& Init(TAction& action, std::shared_ptr<TFigure> figure, float x, float y,
                    float angle, float distance, float speed, const Color& color);

  static void UpdateAll();
  int Update();
  int Predict();
  static void DrawAll();
  int Draw();
};

// The first figure that a ray from (x, y) along (dx, dy) passes within its
// radius + margin of; writes the point of the ray nearest to it into `hit`.
std::shared_ptr<TFigure> RayHitFigure(float x, float y, float dx, float dy, float margin,
                                      std::array<float, 2>& hit);
// Returns the length and scales (x, y) to unit length when it is positive.
float NormalizeVector(float& x, float& y);
