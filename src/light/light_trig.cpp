#include "light/light_trig.h"

#include <array>
#include <cmath>

#include "core/mathx.h"

namespace light_trig {

const std::array<TWholeDegree, 721> kWholeDegrees = [] {
  std::array<TWholeDegree, 721> table;
  for (int k = -360; k <= 360; ++k) table[k + 360] = {Cos(k), Sin(k)};
  return table;
}();

const std::array<double, 17> kAtanSteps = [] {
  std::array<double, 17> steps;
  for (int k = 0; k <= 16; ++k) steps[k] = std::atan(k / 16.0);
  return steps;
}();

float CosAsFloatByLibrary(float deg) { return static_cast<float>(Cos(deg)); }

float DirectionDegreesByLibrary(float dy, float dx) {
  return static_cast<float>(Wrap360(ATan2(dy, dx) + 360.0));
}

}  // namespace light_trig
