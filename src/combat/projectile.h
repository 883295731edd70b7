#pragma once

#include <memory>

#include "core/color.h"
#include "core/vec2.h"

class TAction;
class TFigure;
class TLightSource;

// The visible missile of a missile action: flies straight, carries its own
// light, leaves a trail and runs its action's Hit on the first figure it
// touches. Every tick it also predicts the first figure on its path, so
// computer figures can step aside.
class TProjectile : public std::enable_shared_from_this<TProjectile> {
public:
  TAction* action = nullptr;        // the spells' actions live for the whole run
  std::shared_ptr<TFigure> figure;  // the caster
  float posx = 0, posy = 0;
  float vx = 0, vy = 0;  // pixels per update tick
  const Color* color = nullptr;
  std::shared_ptr<TLightSource> light;
  std::shared_ptr<TFigure> prefigure;  // first figure on the path ahead, or none
  Vec2f prepoint;                      // the path's point nearest to prefigure's centre

  static std::shared_ptr<TProjectile> New() { return std::make_shared<TProjectile>(); }
  // Starts `distance` px from (x, y) along `angle` (degrees), with its own
  // light, and joins projectile_list.
  TProjectile& Init(TAction& action, std::shared_ptr<TFigure> figure, float x, float y, float angle,
                    float distance, float speed, const Color& color);

  // Each projectile flies, then predicts, unless its flight ended it.
  static void UpdateAll();
  int Update();
  int Predict();
  static void DrawAll();
  int Draw();

private:
  // Puts out the light and leaves projectile_list.
  void End();
};
