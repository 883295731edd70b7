#pragma once

#include <memory>

#include "platform/image.h"

class TFont;

// The game's images and fonts, loaded once at start-up from the gfx folder by
// LoadAssets (shell/asset_loader.h); empty until then.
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

// Drops them all again.
void UnloadAssets();
