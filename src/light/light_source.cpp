#include "light/light_source.h"

#include "core/world.h"

TLightSource& TLightSource::Init(float radius_, const Color& color_) {
  radius = radius_;
  for (int i = 0; i < 3; ++i) color[i] = static_cast<float>(color_[i]) / 255.0f;
  light_list.Add(shared_from_this());
  return *this;
}
