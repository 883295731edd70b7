#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/graphics.h"

// The drawing layer on OpenGL 1.x (compatibility context, current on this
// thread for the layer's whole life). Textures are made from an image's
// pixels on first use, padded to power-of-two sides with the image in the
// top-left corner, and kept until the layer goes.
class GLGraphics : public Graphics {
public:
  GLGraphics();
  ~GLGraphics() override;
  GLGraphics(const GLGraphics&) = delete;
  GLGraphics& operator=(const GLGraphics&) = delete;

  void DrawImage(const Image& image, float x, float y, int frame) override;
  void DrawImageRect(const Image& image, float x, float y, float w, float h, float sx, float sy,
                     float sw, float sh, float hx, float hy, int frame) override;
  void DrawRect(float x, float y, float w, float h) override;
  void DrawTriangles(std::span<const TexturedVertex> vertices, const Image* texture,
                     int blend) override;

private:
  // A quad given by its corners relative to the handle (before rotation and
  // scale) and its texture rectangle.
  struct Quad {
    float left, top, right, bottom;
    float u0, v0, u1, v1;
  };

  unsigned TextureOf(const Image& image);
  void UseTexture(unsigned texture);
  void UseNoTexture();
  void ApplyBlend(int mode);
  void Emit(float x, float y, const Quad& q, bool textured);

  std::unordered_map<std::uint64_t, unsigned> textures_;
  bool texturing_ = false;      // our record of GL_TEXTURE_2D
  unsigned bound_texture_ = 0;  // our record of the bound texture
  int applied_blend_ = -1;      // the blend mode GL is set to
};
