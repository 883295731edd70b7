#pragma once

#include <array>

// Where things lie on the map. The game places its figures by these, and the
// asset generator paints the map (its walls, its spawn circles) to fit them.

// The map image covers the whole window.
inline constexpr int kMapWidth = 1024;
inline constexpr int kMapHeight = 768;

// Figures keep their centres inside the play area; the walls frame it.
inline constexpr float kPlayMinX = 48, kPlayMaxX = 975, kPlayMinY = 48, kPlayMaxY = 591;

// The HUD covers the window from this row down.
inline constexpr int kHudTop = 640;

// The three spawn points: centre, the radius their minions appear within
// (carved into the floor as a circle) and the size of their group.
struct TSpawnCircle {
  int x, y, maxcount;
};
inline constexpr int kSpawnRadius = 80;
inline constexpr std::array<TSpawnCircle, 3> kSpawnCircles{
    {{190, 160, 3}, {512, 330, 4}, {834, 500, 3}}};
