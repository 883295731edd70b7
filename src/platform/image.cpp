/*
 * Turns PNG files or raw pixels into images cut into cells. Both loaders go through Decode, which
 * reads the file, decodes it to RGBA, keys out black where there was no alpha and passes the
 * result to FromPixels. That checks the sizes and settles the cell arguments before the
 * constructor divides by them. Trouble with a file is thrown as AssetError, bad arguments to
 * FromPixels as std::invalid_argument.
 */
#include "platform/image.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/utf8_path.h"

namespace {

// Atomic, so that images made on different threads still get different numbers.
std::atomic<std::uint64_t> next_image_id{1};

// The smallest power of two not below n: 100 gives 128, 64 stays 64.
int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::error_code ec;
  // The path is UTF-8: on Windows opened by its wide name, not through the
  // code page.
  const std::filesystem::path file = PathFromUtf8(path);
  // Some systems open a folder as a stream and fail only on reading, so it is caught here. If the
  // check itself fails it counts as no folder, and the open below reports the trouble.
  if (std::filesystem::is_directory(file, ec)) throw AssetError(path + ": is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(path + ": cannot open");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) throw AssetError(path + ": cannot read");
  return bytes;
}

// The decoded image: RGBA8, rows top to bottom.
struct Decoded {
  int width = 0;
  int height = 0;
  bool has_alpha = false;  // an alpha channel or a transparency chunk
  std::vector<std::uint8_t> rgba;
};

// Decodes with libpng's simplified reader, which keeps libpng's longjmp
// error handling inside libpng and frees its own state on every failure.
Decoded DecodePng(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The length is tested first because png_sig_cmp reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    throw AssetError(path + ": not a PNG");

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    throw AssetError(path + ": " + png.message);

  if (png.width > kMaxImageSide || png.height > kMaxImageSide) {
    // From a successful begin_read until finish_read, png holds libpng's read state, so every
    // early exit between them must free it.
    png_image_free(&png);
    throw AssetError(path + ": " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                     " pixels is too large (at most " + std::to_string(kMaxImageSide) +
                     " pixels a side)");
  }

  Decoded out;
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  // Must be read before the next line sets the format to RGBA, which has the alpha flag whatever
  // the file held.
  out.has_alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = PNG_FORMAT_RGBA;
  try {
    out.rgba.resize(PNG_IMAGE_SIZE(png));
  } catch (...) {
    png_image_free(&png);
    throw AssetError(path + ": image too large");
  }
  if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr))
    throw AssetError(path + ": " + png.message);  // finish_read has freed png
  return out;
}

// Without an alpha channel, pure black is the game's colour key.
void KeyOutBlack(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0) rgba[i + 3] = 0;
  }
}

std::shared_ptr<Image> Decode(const std::string& path, int cell_w, int cell_h, int first,
                              int count) {
  Decoded d = DecodePng(path, ReadFile(path));
  if (!d.has_alpha) KeyOutBlack(d.rgba);
  return Image::FromPixels(d.width, d.height, std::move(d.rgba), cell_w, cell_h, first, count);
}

}  // namespace

// Needs positive cell sizes and a `first` of at least 0. For example, 100 x 64 pixels in 32 x 32
// cells give 3 per row and 2 rows; `first` 4 leaves 2 cells, so a count of 5 becomes 2 frames.
Image::Image(Key, int width, int height, std::vector<std::uint8_t> rgba, int cell_w, int cell_h,
             int first, int count)
    : width_(width),
      height_(height),
      cell_w_(cell_w),
      cell_h_(cell_h),
      first_(first),
      rgba_(std::move(rgba)),
      id_(next_image_id++) {
  const int per_row = width_ / cell_w_;
  const int rows = height_ / cell_h_;
  const int available = per_row * rows - first_;
  frames_ = std::clamp(count, 0, std::max(available, 0));
  opaque_ = true;
  for (std::size_t i = 3; i < rgba_.size(); i += 4) {
    if (rgba_[i] != 255) {
      opaque_ = false;
      break;
    }
  }
}

std::shared_ptr<Image> Image::Load(const std::string& path) { return Decode(path, 0, 0, 0, 1); }

std::shared_ptr<Image> Image::LoadStrip(const std::string& path, int cell_w, int cell_h, int first,
                                        int count) {
  // Refused here because FromPixels would take such a size to mean one cell covering the whole
  // image.
  if (cell_w <= 0 || cell_h <= 0)
    throw AssetError(path + ": cell size " + std::to_string(cell_w) + " x " +
                     std::to_string(cell_h) + " is not positive");
  return Decode(path, cell_w, cell_h, first, count);
}

std::shared_ptr<Image> Image::FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                         int cell_w, int cell_h, int first, int count) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("Image::FromPixels: empty image");
  // The cast comes first so that the product is computed in std::size_t, not int.
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
    throw std::invalid_argument("Image::FromPixels: pixel count does not match the size");
  if (cell_w <= 0 || cell_h <= 0) {
    // One cell: the whole image.
    cell_w = width;
    cell_h = height;
    first = 0;
    count = 1;
  }
  first = std::max(first, 0);
  return std::make_shared<Image>(Key{}, width, height, std::move(rgba), cell_w, cell_h, first,
                                 count);
}

// With 3 cells of 32 pixels per row and `first_` 4, frame 1 is cell 5: column 2, so x is 64. The
// minimum of 1 avoids dividing by zero when a cell is wider than the image; `frame` is not checked
// against Frames().
int Image::CellX(int frame) const {
  const int per_row = std::max(width_ / cell_w_, 1);
  return ((first_ + frame) % per_row) * cell_w_;
}

int Image::CellY(int frame) const {
  const int per_row = std::max(width_ / cell_w_, 1);
  return ((first_ + frame) / per_row) * cell_h_;
}

int Image::TextureWidth() const { return NextPowerOfTwo(width_); }
int Image::TextureHeight() const { return NextPowerOfTwo(height_); }
