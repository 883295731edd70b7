// vendral_assetgen OUTDIR
//
// Draws every image the game loads from gfx/, renders its two bitmap fonts
// and synthesises its sounds.
// The output is fully determined by this source: rerunning gives the same bytes.
#include "assets.hpp"
#include "sound.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

const char* const kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.flush();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void run(const std::filesystem::path& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        throw std::runtime_error("cannot create output folder " + dir.string() +
                                 (ec ? ": " + ec.message() : std::string()));

    auto png = [&](const char* name, const ag::Image& img, bool alpha = true) {
        ag::writePng((dir / name).string(), img, alpha);
        std::printf("wrote %s (%d x %d)\n", (dir / name).string().c_str(), img.width(), img.height());
    };
    auto font = [&](const char* base, const char* ttf, int cell, int pixelSize, int spacing) {
        ag::FontAtlas atlas = ag::makeFont(ttf, cell, pixelSize, spacing);
        png((std::string(base) + ".png").c_str(), atlas.image);
        writeText(dir / (std::string(base) + ".dat"), atlas.datText());
        std::printf("wrote %s\n", (dir / (std::string(base) + ".dat")).string().c_str());
    };

    // fonts first: a missing font file should fail before the slow map
    font("font256", kFontRegular, 16, 12, 0);
    font("font512bold", kFontBold, 32, 22, 0);

    ag::MapImages map = ag::makeMap();
    png("txMap.png", map.texture, false);
    png("hmMap.png", map.lightMap);

    png("HUD.png", ag::makeHud());
    png("Icons.png", ag::makeIcons());
    png("IconSelector.png", ag::makeIconSelector());
    png("Bar.png", ag::makeBar());
    png("Button.png", ag::makeButton());
    png("Figures.png", ag::makeFigures());
    png("FiguresOverlay.png", ag::makeFiguresOverlay());
    png("Projectile.png", ag::makeProjectile());
    png("Drop.png", ag::makeDrop());
    png("Flare.png", ag::makeFlare());
    png("Cursor.png", ag::makeCursor());
    png("Icon.png", ag::makeWindowIcon());

    sound::WriteSounds(dir);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argc > 0 ? argv[0] : "vendral_assetgen");
        return 2;
    }
    try {
        run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vendral_assetgen: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
