// Broken files in the gfx folder: each stops the start-up with an AssetError
// naming the file and what is wrong with it, before anything large is
// allocated and without running with invisible or misplaced pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/assets.h"
#include "platform/image.h"
#include "shell/app/asset_loader.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 255);
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutChunk(std::string& out, const std::string& type, const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  PutU32(out, Crc32(body));
}

// A PNG of a few dozen bytes whose header declares width × height RGBA
// pixels; its image data is a few bytes that could never fill them.
std::string HugeHeaderPng(std::uint32_t width, std::uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  PutU32(ihdr, width);
  PutU32(ihdr, height);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bit RGBA, no interlace
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  PutChunk(png, "IEND", "");
  return png;
}

struct BrokenCase {
  std::string name;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
  std::string file;  // in gfx/, replaced by what `make` writes
  std::function<void(const std::string& path)> make;
  std::string reason;  // part of the message
};

class BrokenGfx : public ::testing::TestWithParam<BrokenCase> {
protected:
  void TearDown() override { UnloadAssets(); }
};

TEST_P(BrokenGfx, StopsTheStartUpNamingTheFileAndTheFault) {
  const BrokenCase& c = GetParam();
  TempDir dir;
  const std::string gfx = dir / "gfx";
  fs::copy(VENDRAL_GFX_DIR, gfx);
  const std::string path = gfx + "/" + c.file;
  fs::remove(path);
  c.make(path);
  try {
    LoadAssets(gfx);
    FAIL() << "no error";
  } catch (const AssetError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find(path), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
  }
}

auto Huge(std::uint32_t w, std::uint32_t h) {
  return [=](const std::string& p) { WriteText(p, HugeHeaderPng(w, h)); };
}
auto Filled(int w, int h) {
  return [=](const std::string& p) { testpng::WriteFilled(p, w, h, 90, 90, 90, 255); };
}
void Folder(const std::string& p) { fs::create_directory(p); }
auto Dat(const std::string& numbers_after_widths) {
  return [=](const std::string& p) {
    std::string dat;
    for (int c = 0; c < 256; ++c) dat += "8 ";
    WriteText(p, dat + numbers_after_widths);
  };
}

INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenGfx,
    ::testing::Values(
        // Declared sizes are checked before the pixels are allocated.
        BrokenCase{"HugeHeader100000", "txMap.png", Huge(100000, 100000),
                   "100000 x 100000 pixels is too large (at most 4096"},
        BrokenCase{"HugeHeader30000", "Flare.png", Huge(30000, 30000), "30000 x 30000"},
        BrokenCase{"OneSideTooLong", "HUD.png", Huge(1024, 5000), "too large"},
        BrokenCase{"TheLargestHeaderPngAllows", "Drop.png", Huge(0x7FFFFFFF, 0x7FFFFFFF),
                   "Drop.png"},
        // Strips must hold every cell the game draws.
        BrokenCase{
            "FiguresOnePixel", "Figures.png", Filled(1, 1),
            "1 x 1 pixels hold 0 of the 3 cells of 64 x 64 the game draws; it needs 192 x 64"},
        BrokenCase{"FiguresTwoCells", "Figures.png", Filled(128, 64), "hold 2 of the 3 cells"},
        BrokenCase{"OverlayOnePixel", "FiguresOverlay.png", Filled(1, 1), "needs 192 x 64"},
        BrokenCase{"IconsOnePixel", "Icons.png", Filled(1, 1), "needs 640 x 64"},
        BrokenCase{"IconsNineCells", "Icons.png", Filled(576, 64), "hold 9 of the 10"},
        BrokenCase{"BarOnePixel", "Bar.png", Filled(1, 1), "needs 768 x 16"},
        // Single images must cover the layout they are drawn at.
        BrokenCase{"MapOnePixel", "txMap.png", Filled(1, 1),
                   "1 x 1 pixels is too small; the game draws it at 1024 x 768"},
        BrokenCase{"LightMapOnePixel", "hmMap.png", Filled(1, 1), "1024 x 768"},
        BrokenCase{"LightMapOneRowShort", "hmMap.png", Filled(1024, 767), "1024 x 768"},
        BrokenCase{"HudTooLow", "HUD.png", Filled(1024, 64), "1024 x 128"},
        BrokenCase{"ButtonOnePixel", "Button.png", Filled(1, 1), "512 x 64"},
        BrokenCase{"SelectorTooSmall", "IconSelector.png", Filled(32, 32), "64 x 64"},
        // Fonts: metrics within the cell, the image holding all cells.
        BrokenCase{"FontCellsizeHuge", "font256.dat", Dat("100000 2 12 1 9"),
                   "glyph cells of cellsize 100000"},
        BrokenCase{"FontOffsetNearTheIntLimit", "font512bold.dat", Dat("32 2147483647 23 0 16"),
                   "offset_x 2147483647 does not fit a glyph cell of cellsize 32"},
        // A folder where a file should be.
        BrokenCase{"ImageIsAFolder", "Flare.png", Folder, "is a folder"},
        BrokenCase{"DatIsAFolder", "font256.dat", Folder, "is a folder"},
        BrokenCase{"FontImageIsAFolder", "font512bold.png", Folder, "is a folder"}),
    [](const auto& info) { return info.param.name; });

TEST(Assets, TheGameFilesPassEveryCheck) {
  ASSERT_NO_THROW(LoadAssets(VENDRAL_GFX_DIR));
  EXPECT_NO_THROW(CheckTextureSides(VENDRAL_GFX_DIR, 1024));
  UnloadAssets();
}

TEST(Assets, ATextureBeyondTheOpenGLLimitIsNamed) {
  LoadAssets(VENDRAL_GFX_DIR);
  try {
    // txMap.png is 1024 × 768: its padded texture is 1024 × 1024.
    CheckTextureSides("gfx", 512);
    FAIL() << "no error";
  } catch (const AssetError& e) {
    EXPECT_STREQ(e.what(),
                 "gfx/txMap.png: needs a texture of 1024 x 1024; this machine's OpenGL takes at "
                 "most 512 pixels a side");
  }
  UnloadAssets();
}

}  // namespace
