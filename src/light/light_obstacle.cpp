/*
 * Enters light-blocking circles in obstacle_list and, for each one, draws its overlay image once
 * per light in reach, turned towards that light.
 */
#include "light/light_obstacle.h"

#include <cmath>

#include "core/mathx.h"
#include "core/world.h"
#include "light/light_source.h"
#include "platform/graphics.h"

TLightObstacle& TLightObstacle::Init(int x_, int y_, int r_, std::shared_ptr<Image> img,
                                     int frame) {
  x = static_cast<float>(x_);
  y = static_cast<float>(y_);
  r = static_cast<float>(r_);
  img_overlay = std::move(img);
  img_overlay_frame = frame;
  // shared_from_this needs a shared_ptr to own the obstacle already, as New provides.
  obstacle_list.Add(shared_from_this());
  return *this;
}

void TLightObstacle::DrawAll() {
  gfx().SetBlend(kBlendLight);
  obstacle_list.ForEach([](TLightObstacle& o) { o.Draw(); });
  // Draw leaves the last light's rotation set, which would turn later images.
  gfx().SetRotation(0);
}

void TLightObstacle::Draw() {
  light_list.ForEach([this](TLightSource& light) {
    float dx = light.x - x;
    float dy = light.y - y;
    float d = std::sqrt(dx * dx + dy * dy);
    // Beyond the radius the alpha below would go negative; at 50 of 200 it is 0.75.
    if (d > light.radius) return;
    // The rim faces the light and fades out towards the edge of its reach.
    gfx().SetColor(light.color[0] * 255.0f, light.color[1] * 255.0f, light.color[2] * 255.0f);
    gfx().SetAlpha(1.0f - d / light.radius);
    gfx().SetRotation(static_cast<float>(LibraryATan2(dy, dx)));
    if (img_overlay) gfx().DrawImage(*img_overlay, x, y, img_overlay_frame);
  });
}
