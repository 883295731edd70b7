/*
 * Fills the global image and font pointers from the files of one folder. Each file is loaded and
 * assigned in turn, so an exception part-way leaves the earlier pointers already replaced. Handle
 * points are set on the loaded images themselves, so every holder of the pointer sees them.
 */
#include "shell/asset_loader.h"

#include "core/assets.h"
#include "shell/font.h"

namespace {
std::shared_ptr<TFont> LoadFont(const std::string& path) {
  auto font = std::make_shared<TFont>();
  font->Init(path);
  return font;
}

// Changes the image in place and returns the same pointer, so it can wrap a load call.
std::shared_ptr<Image> Centred(std::shared_ptr<Image> image) {
  image->MidHandle();
  return image;
}
}  // namespace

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
}
