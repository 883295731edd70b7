// vendral_assetgen OUTDIR
//
// Draws every image the game loads from gfx/, renders its two bitmap fonts
// and synthesises its sounds.
// The output is fully determined by this source: rerunning gives the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "assets.h"
#include "sound.h"

namespace {

const char* const kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Binary mode keeps each newline a single byte on every platform, so the metrics files come out
// identical everywhere. A failed open is not checked separately: it sets the stream's fail state,
// which the test at the end also sees.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Small texts sit in the stream's buffer until flushed; without this a full disk would show up
  // only in the destructor, which reports nothing.
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Run(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // An output folder that already exists is no error, so reruns overwrite in place.
  if (ec || !std::filesystem::is_directory(dir))
    throw std::runtime_error("cannot create output folder " + dir.string() +
                             (ec ? ": " + ec.message() : std::string()));

  auto png = [&](const char* name, const ag::TImage& img, bool alpha = true) {
    ag::WritePng((dir / name).string(), img, alpha);
    std::printf("wrote %s (%d x %d)\n", (dir / name).string().c_str(), img.Width(), img.Height());
  };
  // Writes a pair of files sharing one base name. The atlas is 16 cells wide and high, so 16 px
  // cells give a 256 x 256 image and 32 px cells 512 x 512.
  auto font = [&](const char* base, const char* ttf, int cell, int pixel_size, int spacing) {
    ag::TFontAtlas atlas = ag::MakeFont(ttf, cell, pixel_size, spacing);
    png((std::string(base) + ".png").c_str(), atlas.image);
    WriteText(dir / (std::string(base) + ".dat"), atlas.DatText());
    std::printf("wrote %s\n", (dir / (std::string(base) + ".dat")).string().c_str());
  };

  // fonts first: a missing font file should fail before the slow map
  font("font256", kFontRegular, 16, 12, 0);
  font("font512bold", kFontBold, 32, 22, 0);

  ag::TMapImages map = ag::MakeMap();
  // The floor texture is opaque at every pixel, while the light map keeps its relief in alpha, so
  // only this call passes false.
  png("txMap.png", map.texture, false);
  png("hmMap.png", map.light_map);

  png("HUD.png", ag::MakeHud());
  png("Icons.png", ag::MakeIcons());
  png("IconSelector.png", ag::MakeIconSelector());
  png("Bar.png", ag::MakeBar());
  png("Button.png", ag::MakeButton());
  png("Figures.png", ag::MakeFigures());
  png("FiguresOverlay.png", ag::MakeFiguresOverlay());
  png("Projectile.png", ag::MakeProjectile());
  png("Drop.png", ag::MakeDrop());
  png("Flare.png", ag::MakeFlare());
  png("Cursor.png", ag::MakeCursor());
  png("Icon.png", ag::MakeWindowIcon());
  png("FigureMarks.png", ag::MakeFigureMarks());
  png("ScreenEdge.png", ag::MakeScreenEdge());
  png("Title.png", ag::MakeTitle(kFontBold, "Vendral", 64));
  // The desktop's menus: the same art in the usual sizes, installed as
  // share/icons/hicolor/NxN/apps/vendral.png.
  std::filesystem::create_directories(dir / "icons");
  // These names contain a subfolder, which has to exist before the first icon is written.
  for (int size : ag::kDesktopIconSizes) {
    const std::string name = "icons/vendral-" + std::to_string(size) + ".png";
    png(name.c_str(), ag::MakeDesktopIcon(size));
  }

  sound::WriteSounds(dir);
}

}  // namespace

int main(int argc, char** argv) {
  // Exit status 2 means wrong usage, 1 a failed run.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argc > 0 ? argv[0] : "vendral_assetgen");
    return 2;
  }
  // Filesystem errors derive from std::exception too, so they also end here; files written before
  // the failure stay on disk.
  try {
    Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vendral_assetgen: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
