#pragma once

#include <memory>

#include "platform/image.h"

// A circle that blocks light. Every figure carries one; it cuts the light
// fans and draws a rim-light overlay on its figure for every light in reach.
class TLightObstacle : public std::enable_shared_from_this<TLightObstacle> {
public:
  float r = 0;
  float x = 0;
  float y = 0;
  std::shared_ptr<Image> img_overlay;
  int img_overlay_frame = 0;

  static std::shared_ptr<TLightObstacle> New() { return std::make_shared<TLightObstacle>(); }
  // Note the order: position first, radius third. Joins obstacle_list.
  TLightObstacle& Init(int x, int y, int r, std::shared_ptr<Image> img_overlay,
                       int img_overlay_frame);

  static void DrawAll();
  void Draw();
};
