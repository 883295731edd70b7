// Fuzzes the PNG loader: decoding, the black colour key, the power-of-two
// padding and the cutting into cells, as a single image and in the cell
// layouts the game uses. ASan and UBSan judge; the asserts state what a
// loaded image promises.

#include <cstdlib>

#include "fuzz_files.h"
#include "platform/image.h"

namespace {

void CheckImage(const Image& image) {
  const int w = image.Width();
  const int h = image.Height();
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) std::abort();
  if (image.Pixels().size() != static_cast<std::size_t>(w) * h * 4) std::abort();
  if (image.TextureWidth() < w || image.TextureHeight() < h) std::abort();
  if (image.TextureWidth() & (image.TextureWidth() - 1)) std::abort();
  if (image.TextureHeight() & (image.TextureHeight() - 1)) std::abort();
  for (int f = 0; f < image.Frames(); ++f) {
    if (image.CellX(f) < 0 || image.CellX(f) + image.CellWidth() > w) std::abort();
    if (image.CellY(f) < 0 || image.CellY(f) + image.CellHeight() > h) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = ScratchPath("image.png");
  WriteBytes(path, data, size);

  const struct {
    int cell_w, cell_h, count;
  } layouts[] = {{0, 0, 1}, {64, 64, 10}, {256, 16, 3}, {16, 16, 256}, {1, 1, 7}};
  const auto& layout = layouts[size % std::size(layouts)];
  try {
    auto image = layout.cell_w == 0
                     ? Image::Load(path)
                     : Image::LoadStrip(path, layout.cell_w, layout.cell_h, 0, layout.count);
    CheckImage(*image);
    if (image->Frames() > layout.count) std::abort();
  } catch (const AssetError&) {
  }
  return 0;
}
