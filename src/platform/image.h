#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown when a game file is missing or cannot be decoded; the message names
// the file and what is wrong with it.
class AssetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The longest side an image file may declare. The game's largest image is
// 1024 pixels wide; the limit keeps a corrupt or hostile header from making
// the loader allocate gigabytes (4096 × 4096 RGBA is 64 MiB) and fits the
// texture size of any OpenGL the game runs on.
inline constexpr int kMaxImageSide = 4096;

// An RGBA image in memory, optionally cut into equally sized cells
// (an animation strip, cells numbered row-major from the top-left).
// The texture side of it lives in the graphics back end and is made on
// first use, so images can be loaded before the window exists.
class Image {
public:
  // Loads a PNG. An image without an alpha channel gets its pure black
  // pixels made fully transparent. Throws AssetError naming the file, also
  // when its header declares a side beyond kMaxImageSide (checked before
  // anything is allocated for the pixels).
  static std::shared_ptr<Image> Load(const std::string& path);
  // Loads a PNG as a strip of `count` cells of cell_w × cell_h, starting at
  // cell `first`. Cells that do not fit in the image are dropped.
  static std::shared_ptr<Image> LoadStrip(const std::string& path, int cell_w, int cell_h,
                                          int first, int count);
  // An image from RGBA pixels (rows top to bottom), one cell or a strip.
  static std::shared_ptr<Image> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                           int cell_w = 0, int cell_h = 0, int first = 0,
                                           int count = 1);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int CellWidth() const { return cell_w_; }
  int CellHeight() const { return cell_h_; }
  int Frames() const { return frames_; }
  // Top-left pixel of cell `frame` within the image.
  int CellX(int frame) const;
  int CellY(int frame) const;

  // The handle point lands on the drawing position (top-left by default).
  float HandleX() const { return handle_x_; }
  float HandleY() const { return handle_y_; }
  void SetHandle(float x, float y) {
    handle_x_ = x;
    handle_y_ = y;
  }
  void MidHandle() { SetHandle(cell_w_ * 0.5f, cell_h_ * 0.5f); }

  // Texture sides padded up to powers of two, the image in the top-left corner.
  int TextureWidth() const;
  int TextureHeight() const;

  const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
  // Whether every pixel has full alpha: drawn at alpha 1 with alpha blending,
  // the image hides what lies under it.
  bool Opaque() const { return opaque_; }
  // A process-unique number, so a back end can key its textures by image.
  std::uint64_t Id() const { return id_; }

private:
  // Only the factories above make images (the key keeps std::make_shared usable).
  struct Key {
    explicit Key() = default;
  };

public:
  Image(Key, int width, int height, std::vector<std::uint8_t> rgba, int cell_w, int cell_h,
        int first, int count);

private:
  int width_ = 0;
  int height_ = 0;
  int cell_w_ = 0;
  int cell_h_ = 0;
  int first_ = 0;
  int frames_ = 0;
  float handle_x_ = 0;
  float handle_y_ = 0;
  std::vector<std::uint8_t> rgba_;
  bool opaque_ = false;
  std::uint64_t id_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;
