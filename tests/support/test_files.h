#pragma once

// Files for tests: a temporary folder that cleans up after itself, small
// PNGs in the colour types the loader must handle, and text files.

#include <png.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vendral_test_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

inline void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

namespace testpng {

// Writes `pixels` (rows top to bottom, `format` a PNG_FORMAT_* of the
// simplified libpng API, e.g. PNG_FORMAT_RGB, PNG_FORMAT_GA).
inline void Write(const std::string& path, int width, int height, std::uint32_t format,
                  const std::vector<std::uint8_t>& pixels, const void* colormap = nullptr,
                  int colormap_entries = 0) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = format;
  png.colormap_entries = static_cast<png_uint_32>(colormap_entries);
  if (!png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, colormap))
    throw std::runtime_error("cannot write test PNG " + path + ": " + png.message);
}

// An RGBA image with every pixel the same colour.
inline void WriteFilled(const std::string& path, int width, int height, std::uint8_t r,
                        std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  std::vector<std::uint8_t> px;
  for (int i = 0; i < width * height; ++i) px.insert(px.end(), {r, g, b, a});
  Write(path, width, height, PNG_FORMAT_RGBA, px);
}

}  // namespace testpng
