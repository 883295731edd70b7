#pragma once

#include <memory>
#include <string>

#include "platform/image.h"

class TFont;

// The game's images and fonts, loaded once at start-up from the gfx folder.
extern std::shared_ptr<Image> img_map;
extern std::shared_ptr<Image> img_hmmap;
extern std::shared_ptr<Image> img_hud;
extern std::shared_ptr<Image> img_icons;
extern std::shared_ptr<Image> img_icon_selector;
extern std::shared_ptr<Image> img_bar;
extern std::shared_ptr<Image> img_button;
extern std::shared_ptr<Image> img_figures;
extern std::shared_ptr<Image> img_figures_overlay;
extern std::shared_ptr<Image> img_projectile;
extern std::shared_ptr<Image> img_drop;
extern std::shared_ptr<Image> img_flare;
extern std::shared_ptr<TFont> font_256;
extern std::shared_ptr<TFont> font_512_bold;
extern std::shared_ptr<Image> img_cursor;

// Loads every image and font from `gfx_dir`, in the game's order, and sets
// their handle points. Throws AssetError naming the file at fault, also when
// an image is smaller than the layout the game draws from it.
void LoadAssets(const std::string& gfx_dir);
// Throws AssetError naming the first loaded image whose padded texture has a
// side beyond `max_side` (the OpenGL limit, known once the window is open).
void CheckTextureSides(const std::string& gfx_dir, int max_side);
// Drops them all again (for tests).
void UnloadAssets();
