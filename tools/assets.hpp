// Generators for every file in gfx/.
#pragma once

#include "canvas.hpp"

#include <string>
#include <vector>

namespace ag {

// --- map (map.cpp)

// Raised features standing on the floor; the game has no collision with them,
// they only catch light through the light map.
struct Pillar {
    V2 centre;
    float radius;     // column top
    float plinth;     // half size of the square base
    float plinthTurn; // rotation of the base in radians
};
struct Rock {
    V2 centre;
    float radius;
    uint32_t seed;
};

const std::vector<Pillar>& mapPillars();
const std::vector<Rock>& mapRocks();

struct MapImages {
    Image texture;  // txMap.png, opaque
    Image lightMap; // hmMap.png, alpha marks raised stone
};
MapImages makeMap();

// --- interface (ui.cpp)
Image makeHud();
Image makeButton();
Image makeBar();
Image makeIconSelector();
Image makeCursor();

// --- sprites (sprites.cpp)
Image makeIcons();
Image makeFigures();
Image makeFiguresOverlay();
Image makeProjectile();
Image makeDrop();
Image makeFlare();
Image makeWindowIcon();

// --- fonts (font.cpp)
struct FontMetrics {
    int cellSize = 0;
    int offsetX = 0;
    int offsetY = 0;
    int spacing = 0;
    int fontHeight = 0;
};
struct FontAtlas {
    Image image;
    std::vector<int> widths; // 256 entries
    FontMetrics metrics;
    std::string datText() const;
};
// Renders Latin-1 codes 0..255 into a 16 x 16 grid of cells.
FontAtlas makeFont(const std::string& ttfPath, int cellSize, int pixelSize, int spacing);

// Shared look: the stone used by the map walls, the HUD and the button.
// Returns a brightness multiplier around 1 for a stone surface at p.
float stoneGrain(V2 p, uint32_t seed);

} // namespace ag
