// Generators for every file in gfx/.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace ag {

// --- map (map.cpp)

// TRaised features standing on the floor; the game has no collision with them,
// they only catch light through the light map.
struct TPillar {
  TV2 centre;
  float radius;       // column top
  float plinth;       // half size of the square base
  float plinth_turn;  // rotation of the base in radians
};
struct TRock {
  TV2 centre;
  float radius;
  uint32_t seed;
};

const std::vector<TPillar>& MapPillars();
const std::vector<TRock>& MapRocks();

struct TMapImages {
  TImage texture;    // txMap.png, opaque
  TImage light_map;  // hmMap.png, alpha marks raised stone
};
TMapImages MakeMap();

// --- interface (ui.cpp)
TImage MakeHud();
TImage MakeButton();
TImage MakeBar();
TImage MakeIconSelector();
TImage MakeCursor();
TImage MakeScreenEdge();

// --- sprites (sprites.cpp)
TImage MakeIcons();
TImage MakeFigures();
TImage MakeFiguresOverlay();
TImage MakeFigureMarks();
TImage MakeProjectile();
TImage MakeDrop();
TImage MakeFlare();
TImage MakeWindowIcon();
// The window icon's art at `size` x `size` pixels, for the desktop's menus.
TImage MakeDesktopIcon(int size);
inline constexpr int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// --- fonts (font.cpp)
struct TFontMetrics {
  int cell_size = 0;
  int offset_x = 0;
  int offset_y = 0;
  int spacing = 0;
  int font_height = 0;
};
struct TFontAtlas {
  TImage image;
  std::vector<int> widths;  // 256 entries
  TFontMetrics metrics;
  std::string DatText() const;
};
// Renders Latin-1 codes 0..255 into a 16 x 16 grid of cells.
TFontAtlas MakeFont(const std::string& ttf_path, int cell_size, int pixel_size, int spacing);
// A line of text set large as the menu's title.
TImage MakeTitle(const std::string& ttf_path, const std::string& text, int pixel_size);

// Shared look: the stone used by the map walls, the HUD and the button.
// Returns a brightness multiplier around 1 for a stone surface at p.
float StoneGrain(TV2 p, uint32_t seed);

}  // namespace ag
