// Fuzzes a font's .dat reader and the checks of its metrics against the glyph
// image, then measures and draws with every font that loads, at scales taken
// from the input. ASan and UBSan judge; the asserts state what a loaded font
// promises.

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_files.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/ui/font.h"

namespace {

// A 256 × 256 glyph image: 16 × 16 cells of 16 pixels.
void WriteGlyphImage(const std::string& path) {
  std::vector<std::uint8_t> px(256 * 256 * 4, 255);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = 256;
  png.height = 256;
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, px.data(), 0, nullptr)) std::abort();
}

float ScaleFrom(const std::uint8_t* data, std::size_t size, std::size_t at) {
  float s = 1;
  if (size >= at + sizeof s) std::memcpy(&s, data + size - at - sizeof s, sizeof s);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string base = [] {
    const std::string b = ScratchPath("font");
    WriteGlyphImage(b + ".png");
    return b;
  }();
  WriteBytes(base + ".dat", data, size);

  // The reader alone: any metrics it accepts can be measured.
  try {
    TFont plain;
    plain.ReadMetrics(base + ".dat");
    (void)plain.GetWidth(
        "Schw\xC3\xA4"
        "cht das Ziel");
  } catch (const AssetError&) {
  }

  TFont font;
  try {
    font.Init(base);
  } catch (const AssetError&) {
    return 0;
  }
  if (!font.image || font.image->Frames() != 256 || font.cellsize <= 0) std::abort();
  for (int w : font.widths) {
    if (w > font.cellsize) std::abort();
  }
  // Any scale, however odd, draws without undefined behaviour.
  gfx().SetScale(ScaleFrom(data, size, 0), ScaleFrom(data, size, 4));
  for (int align = 0; align < 3; ++align) {
    font.Draw("Spiel beenden \xC3\xA4\xC3\xBC", 512, 320, align, align);
  }
  gfx().SetScale(1, 1);
  return 0;
}
