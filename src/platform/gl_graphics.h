#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/display_fit.h"
#include "platform/graphics.h"

// The drawing layer on OpenGL 1.x (compatibility context, current on this
// thread for the layer's whole life). Textures are made from an image's
// pixels on first use, padded to power-of-two sides with the image in the
// top-left corner, and kept until the layer goes.
//
// The game draws a picture of a fixed size; the layer alone knows the
// window's drawable and fits the picture into it.
class GLGraphics : public Graphics {
public:
  GLGraphics(int picture_w, int picture_h);
  ~GLGraphics() override;
  GLGraphics(const GLGraphics&) = delete;
  GLGraphics& operator=(const GLGraphics&) = delete;

  void DrawImage(const Image& image, float x, float y, int frame) override;
  void DrawImageRect(const Image& image, float x, float y, float w, float h, float sx, float sy,
                     float sw, float sh, float hx, float hy, int frame) override;
  void DrawRect(float x, float y, float w, float h) override;
  void DrawTriangles(std::span<const TexturedVertex> vertices, const Image* texture,
                     int blend) override;
  void KeepWindow(std::uint64_t key) override;
  bool DrawKept(std::uint64_t key) override;
  void Flush() override;
  // Hands everything drawn so far to the renderer and waits until it has
  // drawn it all.
  void Finish();

  // Ways to the same picture with less work. Each can be turned off, so
  // that a benchmark can time it against the plain way in one run and a
  // test can draw the plain picture to compare with; all are on by default.
  struct Shortcuts {
    bool clip = true;          // the clip heeded (off: everything drawn)
    bool replace_kept = true;  // the kept picture drawn back as its texels
                               // (off: modulated by opaque white)
    // Images with their textures repeated where the opposite edges match
    // (so the texels sampled beyond an edge are the same), and additive
    // images and rectangles without dropping their clear fragments (which
    // add nothing). Off: textures clamped, clear fragments dropped.
    bool quick_quads = true;
    bool operator==(const Shortcuts&) const = default;
  };
  void UseShortcuts(const Shortcuts& shortcuts);
  Shortcuts InUse() const { return shortcuts_; }

  // Places the picture in a drawable of this many pixels: the viewport is
  // the picture's rectangle (DisplayFit), the projection maps picture pixels
  // one to one onto it, y down.
  void FitToDrawable(int drawable_w, int drawable_h);
  // Counts since the layer was made: draw calls handed to OpenGL, those of
  // them that drew batched images and rectangles, and how many of these
  // there were (each once a call of its own).
  struct DrawCounts {
    std::size_t calls = 0;
    std::size_t batches = 0;
    std::size_t quads = 0;
  };
  DrawCounts Counts() const { return counts_; }

  // Paints the bars beside the picture black, leaving the picture alone. The
  // game never clears, so this runs before every flip.
  void ClearBars();

private:
  // A quad given by its corners relative to the handle (before rotation and
  // scale) and its texture rectangle.
  struct Quad {
    float left, top, right, bottom;
    float u0, v0, u1, v1;
  };

  // The window's picture kept by KeepWindow: its texture, its name, the
  // viewport it was copied from and the part of the drawable it holds (in
  // OpenGL's rows: y up), at the texture's origin.
  struct KeptPicture {
    unsigned texture = 0;
    std::uint64_t key = 0;
    int viewport[4] = {0, 0, 0, 0};
    PixelRect held;
    int texture_w = 0, texture_h = 0;
  };

  unsigned TextureOf(const Image& image);
  // Filtering and wrapping of the bound texture.
  void UseSampling(unsigned texture, bool nearest, bool repeat);
  void UseTexture(unsigned texture);
  void UseNoTexture();
  // The blend mode; in both blended modes fragments of alpha 0 are dropped
  // unless `keep_clear`.
  void ApplyBlend(int mode, bool keep_clear = false);
  // What a run of quads must share to go to OpenGL in one call: the texture
  // (0 for none), its filtering, the blend mode, and whether the quads keep
  // inside the texture (so that repeating it changes nothing).
  struct BatchState {
    unsigned texture = 0;
    bool nearest = false;
    int blend = kBlendAlpha;
    bool inside = true;
    bool operator==(const BatchState&) const = default;
  };

  // Adds the quad, placed by the layer's rotation and scale and tinted by its
  // colour and alpha, to the batch; a batch of another state is drawn first.
  void Emit(float x, float y, const Quad& q, const BatchState& state);
  // Draws the quads batched so far. Everything else that draws, reads or
  // changes the picture calls this first, so the order of drawing holds.
  void DrawBatch();
  void DrawArrays(std::span<const TexturedVertex> vertices, bool textured, unsigned primitive);
  bool OneToOne(const Image& image, float x, float y) const;
  void ClipChanged() override;
  // The scissor box for the clip in force, or none.
  void ApplyClip();
  // What drawing reaches now, in OpenGL's rows: the picture's rectangle, cut
  // to the clip in force.
  PixelRect Reach() const;

  DisplayFit fit_;
  std::unordered_map<std::uint64_t, unsigned> textures_;
  // What is known of a texture: whether its opposite edges match, and how
  // it is sampled now.
  struct TextureInfo {
    bool edges_match = false;
    bool nearest = false;
    bool repeat = false;
  };
  std::unordered_map<unsigned, TextureInfo> texture_info_;
  KeptPicture kept_;
  std::vector<TexturedVertex> batch_;
  DrawCounts counts_;
  Shortcuts shortcuts_;
  BatchState batch_state_;
  bool texturing_ = false;      // our record of GL_TEXTURE_2D
  unsigned bound_texture_ = 0;  // our record of the bound texture
  int applied_blend_ = -1;      // the blend mode GL is set to
  bool alpha_testing_ = false;  // our record of GL_ALPHA_TEST
};
