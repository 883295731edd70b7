/*
 * Holds the game's shared images and fonts, which start out empty, and lets go of them, together
 * with the sound clips, in one call.
 */
#include "core/assets.h"

#include "core/sound.h"

std::shared_ptr<Image> img_map;
std::shared_ptr<Image> img_hmmap;
std::shared_ptr<Image> img_hud;
std::shared_ptr<Image> img_icons;
std::shared_ptr<Image> img_icon_selector;
std::shared_ptr<Image> img_bar;
std::shared_ptr<Image> img_button;
std::shared_ptr<Image> img_figures;
std::shared_ptr<Image> img_figures_overlay;
std::shared_ptr<Image> img_projectile;
std::shared_ptr<Image> img_drop;
std::shared_ptr<Image> img_flare;
std::shared_ptr<TFont> font_256;
std::shared_ptr<TFont> font_512_bold;
std::shared_ptr<Image> img_cursor;
std::shared_ptr<Image> img_figure_marks;
std::shared_ptr<Image> img_screen_edge;
std::shared_ptr<Image> img_title;

// Gives up only these references: an image held elsewhere lives until that holder lets go too. A
// new asset needs its own reset here, or it stays loaded after this call.
void UnloadAssets() {
  img_map.reset();
  img_hmmap.reset();
  img_hud.reset();
  img_icons.reset();
  img_icon_selector.reset();
  img_bar.reset();
  img_button.reset();
  img_figures.reset();
  img_figures_overlay.reset();
  img_projectile.reset();
  img_drop.reset();
  img_flare.reset();
  font_256.reset();
  font_512_bold.reset();
  img_cursor.reset();
  img_figure_marks.reset();
  img_screen_edge.reset();
  img_title.reset();
  sound_clips = {};
}
