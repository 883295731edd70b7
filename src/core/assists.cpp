/*
 * Holds the current game's assists, checks a set of them against the offered choices and tests map
 * points against the light map's alpha.
 */
#include "core/assists.h"

#include <algorithm>
#include <iterator>

#include "core/world.h"

Assists assists;

bool ValidAssists(const Assists& a) {
  return std::find(std::begin(kWearOffChoices), std::end(kWearOffChoices), a.status_wears_off_s) !=
             std::end(kWearOffChoices) &&
         std::find(std::begin(kSpeedChoices), std::end(kSpeedChoices), a.speed_percent) !=
             std::end(kSpeedChoices);
}

bool RaisedAt(float x, float y) {
  // Written as !(x >= 0) so that NaN fails too; it must precede the casts, which would turn −0.5
  // into column 0.
  if (!light_map || !(x >= 0) || !(y >= 0)) return false;
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  if (px >= light_map->Width() || py >= light_map->Height()) return false;
  const auto& rgba = light_map->Pixels();
  const std::size_t alpha = (static_cast<std::size_t>(py) * light_map->Width() + px) * 4 + 3;
  return alpha < rgba.size() && rgba[alpha] >= 128;
}
