#include "shell/app/asset_loader.h"

#include <fstream>
#include <iterator>

#include "core/assets.h"
#include "core/sound.h"
#include "shell/ui/font.h"

namespace {

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// A single image the game draws at a fixed layout: the map must cover the
// window, the HUD its strip, the button its hit area.
std::shared_ptr<Image> LoadAtLeast(const std::string& path, int w, int h) {
  auto image = Image::Load(path);
  if (image->Width() < w || image->Height() < h)
    throw AssetError(path + ": " + Size(image->Width(), image->Height()) +
                     " pixels is too small; the game draws it at " + Size(w, h) +
                     " and needs at least that");
  return image;
}

// A strip must hold every cell the game draws from it.
std::shared_ptr<Image> LoadCells(const std::string& path, int cell_w, int cell_h, int count) {
  auto image = Image::LoadStrip(path, cell_w, cell_h, 0, count);
  if (image->Frames() < count)
    throw AssetError(path + ": " + Size(image->Width(), image->Height()) + " pixels hold " +
                     std::to_string(image->Frames()) + " of the " + std::to_string(count) +
                     " cells of " + Size(cell_w, cell_h) + " the game draws; it needs " +
                     Size(cell_w * count, cell_h) + " (or the cells in more rows)");
  return image;
}

std::shared_ptr<TFont> LoadFont(const std::string& path) {
  auto font = std::make_shared<TFont>();
  font->Init(path);
  return font;
}

std::shared_ptr<Image> Centred(std::shared_ptr<Image> image) {
  image->MidHandle();
  return image;
}
}  // namespace

void LoadAssets(const std::string& gfx_dir) {
  const std::string d = gfx_dir + "/";
  // The map and its light map cover the window, the HUD its bottom strip.
  img_map = LoadAtLeast(d + "txMap.png", 1024, 768);
  img_hmmap = LoadAtLeast(d + "hmMap.png", 1024, 768);
  img_hud = LoadAtLeast(d + "HUD.png", 1024, 128);
  img_icons = LoadCells(d + "Icons.png", 64, 64, 10);
  img_icon_selector = LoadAtLeast(d + "IconSelector.png", 64, 64);
  img_bar = LoadCells(d + "Bar.png", 256, 16, 3);
  img_button = LoadAtLeast(d + "Button.png", 512, 64);
  img_figures = Centred(LoadCells(d + "Figures.png", 64, 64, 3));
  img_figures_overlay = Centred(LoadCells(d + "FiguresOverlay.png", 64, 64, 3));
  img_projectile = Centred(Image::Load(d + "Projectile.png"));
  img_drop = Centred(Image::Load(d + "Drop.png"));
  img_flare = Centred(Image::Load(d + "Flare.png"));
  font_256 = LoadFont(d + "font256");
  font_512_bold = LoadFont(d + "font512bold");
  img_cursor = Image::Load(d + "Cursor.png");
  // The pointer's tip is one pixel in from the corner.
  img_cursor->SetHandle(1, 1);
  img_figure_marks = Centred(LoadCells(d + "FigureMarks.png", 64, 64, 2 * kFigureSkins));
  img_screen_edge = LoadCells(d + "ScreenEdge.png", 64, 64, 4);
  img_title = Centred(Image::Load(d + "Title.png"));
  LoadSounds(gfx_dir);
}

void CheckTextureSides(const std::string& gfx_dir, int max_side) {
  const struct {
    const char* file;
    const Image* image;
  } images[] = {{"txMap.png", img_map.get()},
                {"hmMap.png", img_hmmap.get()},
                {"HUD.png", img_hud.get()},
                {"Icons.png", img_icons.get()},
                {"IconSelector.png", img_icon_selector.get()},
                {"Bar.png", img_bar.get()},
                {"Button.png", img_button.get()},
                {"Figures.png", img_figures.get()},
                {"FiguresOverlay.png", img_figures_overlay.get()},
                {"Projectile.png", img_projectile.get()},
                {"Drop.png", img_drop.get()},
                {"Flare.png", img_flare.get()},
                {"font256.png", font_256 ? font_256->image.get() : nullptr},
                {"font512bold.png", font_512_bold ? font_512_bold->image.get() : nullptr},
                {"Cursor.png", img_cursor.get()},
                {"FigureMarks.png", img_figure_marks.get()},
                {"ScreenEdge.png", img_screen_edge.get()},
                {"Title.png", img_title.get()}};
  for (const auto& i : images) {
    if (!i.image) continue;
    const int w = i.image->TextureWidth();
    const int h = i.image->TextureHeight();
    if (w > max_side || h > max_side)
      throw AssetError(gfx_dir + "/" + i.file + ": needs a texture of " + Size(w, h) +
                       "; this machine's OpenGL takes at most " + std::to_string(max_side) +
                       " pixels a side");
  }
}

std::uint64_t HashRuleFiles(const std::string& gfx_dir) {
  // The rules' tables are in the code (core/tables.cpp); of gfx/ they take
  // the map's shape, the height map that raises walls and pillars. A replay
  // recorded on another map is not the same game to watch, even where the
  // figures would walk alike.
  static constexpr const char* kRuleFiles[] = {"hmMap.png"};
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char* name : kRuleFiles) {
    std::ifstream file(gfx_dir + "/" + name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ull;
    h = (h ^ 0xff) * 0x100000001b3ull;  // the end of a file
  }
  return h;
}
