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

// Beyond the original set: what makes a fight readable and the menu's title.
// The figure marks hold a white silhouette of each figure skin (cells 0..2)
// and a white outline with a soft glow (cells 3..5), mid-handled like the
// figures; the screen edge holds four white fades, each opaque along one
// side of its cell: left, right, top, bottom.
inline constexpr int kFigureSkins = 3;
extern std::shared_ptr<Image> img_figure_marks;
extern std::shared_ptr<Image> img_screen_edge;
// The game's name as the menu shows it, mid-handled.
extern std::shared_ptr<Image> img_title;

// Drops them all again.
void UnloadAssets();
