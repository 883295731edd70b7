/*
 * Builds small images, either as PNG files written to a temporary folder or as raw RGBA bytes
 * given to Image::FromPixels, and checks what Image reports about them. The first suite writes the
 * same two pixels in several PNG formats and compares the loaded RGBA values. The tests after it
 * cover the cell grid, the handle, the texture sides and the ids. The last suite damages or
 * withholds a file and expects an AssetError whose message carries the path. Tests share no images
 * or files, so their order does not matter.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "test_files.h"

namespace {

using Rgba = std::array<int, 4>;

// Pixels are stored row by row, four bytes each, so in an image 2 wide the pixel (1, 0) starts at
// byte 4. Nothing checks x and y: the caller must keep them inside the image.
Rgba PixelAt(const Image& img, int x, int y) {
  const auto& p = img.Pixels();
  const std::size_t i = (static_cast<std::size_t>(y) * img.Width() + x) * 4;
  return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

// A 2 × 1 image: a pure black pixel and a coloured one, stored in some PNG
// colour type. Only files without an alpha channel (and without a
// transparency chunk) key out the black.
struct ColourTypeCase {
  std::string name;
  friend void PrintTo(const ColourTypeCase& c, std::ostream* os) { *os << c.name; }
  // A PNG_FORMAT_ value of libpng. It fixes how the bytes in pixels are read: three per pixel for
  // RGB, two for grey with alpha, one index for a palette.
  std::uint32_t format;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> colormap;  // for palette images
  // The RGBA values expected after loading, black for x = 0 and colour for x = 1.
  Rgba black;
  Rgba colour;
};

class ColourTypes : public ::testing::TestWithParam<ColourTypeCase> {};

TEST_P(ColourTypes, LoadAsRgbaWithBlackKeyedOutOnlyWithoutAlpha) {
  const ColourTypeCase& c = GetParam();
  TempDir dir;
  const std::string path = dir / "img.png";
  // For a palette format the macro gives the channels of one palette entry: 6 bytes of RGB make 2
  // entries, and so do 8 bytes of RGBA. Without a palette the count is 0 and the pointer passed
  // below is null.
  const int entries = static_cast<int>(c.colormap.size() / PNG_IMAGE_SAMPLE_CHANNELS(c.format));
  testpng::Write(path, 2, 1, c.format, c.pixels, c.colormap.empty() ? nullptr : c.colormap.data(),
                 entries);
  const ImagePtr img = Image::Load(path);
  // The size checks are ASSERTs because PixelAt would read outside the pixels of a smaller image.
  ASSERT_EQ(img->Width(), 2);
  ASSERT_EQ(img->Height(), 1);
  EXPECT_EQ(PixelAt(*img, 0, 0), c.black);
  EXPECT_EQ(PixelAt(*img, 1, 0), c.colour);
}

// Splits 16-bit samples into bytes in the machine's own order, which is how libpng's simplified
// interface takes linear samples. Six values become 12 bytes, two RGB pixels. The case uses just 0
// and 65535, the ends of the scale, so converting from linear light gives exactly 0 and 255.
std::vector<std::uint8_t> Linear16(std::initializer_list<std::uint16_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::uint16_t v : values) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
    bytes.insert(bytes.end(), b, b + 2);
  }
  return bytes;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Image, ColourTypes, ::testing::Values(
    ColourTypeCase{"Rgb", PNG_FORMAT_RGB, {0, 0, 0, 1, 0, 0}, {}, {0, 0, 0, 0}, {1, 0, 0, 255}},
    ColourTypeCase{"RgbaOpaqueBlackStays", PNG_FORMAT_RGBA, {0, 0, 0, 255, 10, 20, 30, 128}, {}, {0, 0, 0, 255}, {10, 20, 30, 128}},
    ColourTypeCase{"Grey", PNG_FORMAT_GRAY, {0, 200}, {}, {0, 0, 0, 0}, {200, 200, 200, 255}},
    ColourTypeCase{"GreyAlpha", PNG_FORMAT_GA, {0, 255, 90, 40}, {}, {0, 0, 0, 255}, {90, 90, 90, 40}},
    ColourTypeCase{"Palette", PNG_FORMAT_RGB_COLORMAP, {0, 1}, {0, 0, 0, 0, 0, 7}, {0, 0, 0, 0}, {0, 0, 7, 255}},
    ColourTypeCase{"PaletteWithTransparencyChunk", PNG_FORMAT_RGBA_COLORMAP, {0, 1}, {0, 0, 0, 255, 50, 60, 70, 100}, {0, 0, 0, 255}, {50, 60, 70, 100}},
    ColourTypeCase{"SixteenBitRgb", PNG_FORMAT_LINEAR_RGB, Linear16({0, 0, 0, 65535, 65535, 65535}), {}, {0, 0, 0, 0}, {255, 255, 255, 255}}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST(Image, StripCellsAreRowMajorFromTheFirstCell) {
  // 3 × 2 cells of 4 × 2 pixels; starting at cell 1 leaves 5 cells, so a
  // request for 10 keeps 5.
  TempDir dir;
  testpng::WriteFilled(dir / "strip.png", 12, 4, 9, 9, 9, 255);
  const ImagePtr img = Image::LoadStrip(dir / "strip.png", 4, 2, 1, 10);
  EXPECT_EQ(img->CellWidth(), 4);
  EXPECT_EQ(img->CellHeight(), 2);
  EXPECT_EQ(img->Frames(), 5);
  // Frame f is cell f + 1 of a grid three cells wide: x is the cell modulo 3 times 4, y the cell
  // divided by 3 times 2. Frame 2 is cell 3, which starts the second row at (0, 2).
  const std::vector<std::pair<int, int>> expected = {{4, 0}, {8, 0}, {0, 2}, {4, 2}, {8, 2}};
  for (int f = 0; f < 5; ++f) {
    EXPECT_EQ(img->CellX(f), expected[f].first) << "frame " << f;
    EXPECT_EQ(img->CellY(f), expected[f].second) << "frame " << f;
  }
}

TEST(Image, CellsThatDoNotFitAreDropped) {
  // 10 × 5 pixels hold 2 × 1 whole cells of 4 × 4; the leftover pixels make no cell.
  const ImagePtr img =
      Image::FromPixels(10, 5, std::vector<std::uint8_t>(10 * 5 * 4), 4, 4, 0, 256);
  // 10 / 4 gives 2 columns and 5 / 4 gives 1 row, so the 256 frames asked for shrink to 2.
  EXPECT_EQ(img->Frames(), 2);
  EXPECT_EQ(img->CellX(1), 4);
  EXPECT_EQ(img->CellY(1), 0);
}

TEST(Image, PlainImageIsOneCellWithHandleTopLeftOrMid) {
  ImagePtr img = Image::FromPixels(6, 3, std::vector<std::uint8_t>(6 * 3 * 4));
  EXPECT_EQ(img->Frames(), 1);
  EXPECT_EQ(img->CellWidth(), 6);
  EXPECT_EQ(img->CellHeight(), 3);
  EXPECT_EQ(img->HandleX(), 0);
  EXPECT_EQ(img->HandleY(), 0);
  img->MidHandle();
  EXPECT_EQ(img->HandleX(), 3);
  // Half of an odd side keeps its fraction: 3 / 2 is 1.5, not 1.
  EXPECT_EQ(img->HandleY(), 1.5f);

  ImagePtr strip = Image::FromPixels(8, 4, std::vector<std::uint8_t>(8 * 4 * 4), 4, 4, 0, 2);
  strip->MidHandle();
  EXPECT_EQ(strip->HandleX(), 2);  // the centre of a cell, not of the strip
  EXPECT_EQ(strip->HandleY(), 2);
}

// Each side is rounded up on its own to the nearest power of two, and a side that already is one
// stays: 17 becomes 32, 1024 stays 1024, 1025 becomes 2048. The long side is tried once as width
// and once as height.
TEST(Image, TextureSidesArePowersOfTwo) {
  const std::vector<std::array<int, 2>> cases = {{1, 1},       {2, 2},       {3, 4},
                                                 {16, 16},     {17, 32},     {768, 1024},
                                                 {1000, 1024}, {1024, 1024}, {1025, 2048}};
  for (const auto& [side, pow2] : cases) {
    const ImagePtr w = Image::FromPixels(side, 1, std::vector<std::uint8_t>(side * 4));
    const ImagePtr h = Image::FromPixels(1, side, std::vector<std::uint8_t>(side * 4));
    EXPECT_EQ(w->TextureWidth(), pow2) << side;
    EXPECT_EQ(w->TextureHeight(), 1) << side;
    EXPECT_EQ(h->TextureHeight(), pow2) << side;
  }
}

TEST(Image, IdsAreUnique) {
  std::set<std::uint64_t> ids;
  // Keeps all 50 images alive, so the ids compared belong to images that exist at the same time.
  std::vector<ImagePtr> keep;
  for (int i = 0; i < 50; ++i) {
    keep.push_back(Image::FromPixels(1, 1, {0, 0, 0, 0}));
    ids.insert(keep.back()->Id());
  }
  EXPECT_EQ(ids.size(), 50u);
}

// Every failure names the file and says what is wrong.
struct LoadErrorCase {
  std::string name;
  friend void PrintTo(const LoadErrorCase& c, std::ostream* os) { *os << c.name; }
  std::function<void(const std::string& path)> make;  // prepares the file (or not)
  std::string reason;                                 // part of the message
  int cell = -1;                                      // LoadStrip cell size; -1: Load
};

class LoadErrors : public ::testing::TestWithParam<LoadErrorCase> {};

TEST_P(LoadErrors, ThrowAssetErrorNamingTheFile) {
  const LoadErrorCase& c = GetParam();
  TempDir dir;
  const std::string path = dir / "broken.png";
  c.make(path);
  try {
    // Zero must go to LoadStrip, since it is the bad cell size one case tests; just a negative
    // value selects Load.
    if (c.cell < 0) {
      Image::Load(path);
    } else {
      Image::LoadStrip(path, c.cell, c.cell, 0, 1);
    }
    // Reached when loading did not throw. An exception of another type is not caught here, and
    // gtest then reports the test as failed.
    FAIL() << "no error";
  } catch (const AssetError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find(path), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
    // Asks for at least three characters beyond the path, so a path followed by a colon and a
    // blank does not pass as a reason. This matters where the case gives an empty reason, which
    // the search above finds in any message.
    EXPECT_GT(msg.size(), path.size() + 2) << "no reason given: " << msg;
  }
}

// Gives the whole of a valid file for the cases below to damage. It is read in binary mode,
// because newline translation on some systems would already corrupt it.
std::string ValidPngBytes() {
  TempDir dir;
  testpng::WriteFilled(dir / "ok.png", 64, 64, 1, 2, 3, 255);
  std::ifstream in(dir / "ok.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

INSTANTIATE_TEST_SUITE_P(
    Image, LoadErrors,
    ::testing::Values(
        LoadErrorCase{"Missing", [](const std::string&) {}, "cannot open"},
        LoadErrorCase{"Empty", [](const std::string& p) { WriteText(p, ""); }, "not a PNG"},
        LoadErrorCase{"Text", [](const std::string& p) { WriteText(p, "width 12, height 3\n"); },
                      "not a PNG"},
        LoadErrorCase{"Truncated",
                      [](const std::string& p) {
                        const std::string png = ValidPngBytes();
                        // The first half still has the 8-byte PNG signature, so the error has to
                        // come from reading what follows it.
                        WriteText(p, png.substr(0, png.size() / 2));
                      },
                      ""},
        LoadErrorCase{"CorruptHeader",
                      [](const std::string& p) {
                        std::string png = ValidPngBytes();
                        // The signature, chunk length, chunk type and width fill bytes 0 to 19, so
                        // byte 20 is the top byte of the height.
                        png[20] ^= 0x55;  // inside IHDR: its checksum no longer matches
                        WriteText(p, png);
                      },
                      ""},
        LoadErrorCase{"CorruptImageData",
                      [](const std::string& p) {
                        std::string png = ValidPngBytes();
                        const auto idat = png.find("IDAT");
                        // The chunk data begins 4 bytes after the start of its type name. Its
                        // first two bytes, the zlib header, are kept, and the 24 bytes after them
                        // are overwritten, so the damage starts in the compressed stream itself.
                        for (std::size_t i = idat + 6; i < idat + 30; ++i) png[i] = '\x7f';
                        WriteText(p, png);
                      },
                      ""},
        LoadErrorCase{"ZeroCellSize",
                      [](const std::string& p) { testpng::WriteFilled(p, 4, 4, 0, 0, 0, 0); },
                      "cell size", 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
