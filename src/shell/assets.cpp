/*
 * Holds the shared images and fonts as globals, fills them from one folder and empties them again.
 * The pointers are null before LoadAssets runs and after UnloadAssets, so code that uses them
 * belongs between the two. Sounds are loaded last and dropped together with the images.
 */
#include "shell/assets.h"

#include "core/sound.h"
#include "shell/font.h"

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

namespace {
std::shared_ptr<TFont> LoadFont(const std::string& path) {
  auto font = std::make_shared<TFont>();
  font->Init(path);
  return font;
}

// Changes the handle on the image itself, not on a copy, and returns the same pointer so that it
// can wrap a load in one expression. The image must not be null.
std::shared_ptr<Image> Centred(std::shared_ptr<Image> image) {
  image->MidHandle();
  return image;
}
}  // namespace

// The globals are assigned one at a time, so an AssetError partway leaves the earlier ones already
// replaced.
void LoadAssets(const std::string& gfx_dir) {
  const std::string d = gfx_dir + "/";
  img_map = Image::Load(d + "txMap.png");
  img_hmmap = Image::Load(d + "hmMap.png");
  img_hud = Image::Load(d + "HUD.png");
  img_icons = Image::LoadStrip(d + "Icons.png", 64, 64, 0, 10);
  img_icon_selector = Image::Load(d + "IconSelector.png");
  img_bar = Image::LoadStrip(d + "Bar.png", 256, 16, 0, 3);
  img_button = Image::Load(d + "Button.png");
  img_figures = Centred(Image::LoadStrip(d + "Figures.png", 64, 64, 0, 3));
  img_figures_overlay = Centred(Image::LoadStrip(d + "FiguresOverlay.png", 64, 64, 0, 3));
  img_projectile = Centred(Image::Load(d + "Projectile.png"));
  img_drop = Centred(Image::Load(d + "Drop.png"));
  img_flare = Centred(Image::Load(d + "Flare.png"));
  font_256 = LoadFont(d + "font256");
  font_512_bold = LoadFont(d + "font512bold");
  img_cursor = Image::Load(d + "Cursor.png");
  // The pointer's tip is one pixel in from the corner.
  img_cursor->SetHandle(1, 1);
  LoadSounds(gfx_dir);
}

// Releases only the references held here; an image or font that other code still shares lives on
// until that reference goes too.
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
  sound_clips = {};
}
