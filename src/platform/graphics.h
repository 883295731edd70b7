#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/display_fit.h"
#include "platform/image.h"

// The game's blend modes, by the numbers the game uses.
enum BlendMode : int {
  kBlendSolid = 2,  // no blending
  kBlendAlpha = 3,  // source × alpha + destination × (1 − alpha)
  kBlendLight = 4,  // source × alpha + destination (additive light)
};

// The 2D drawing layer the game talks to. Its state (blend mode, colour,
// alpha, rotation, scale) persists between calls. Rotation and scale apply to
// images and rectangles: a point (px, py) relative to the handle is placed at
// (x + px·cos·sx − py·sin·sy, y + px·sin·sx + py·cos·sy).
//
// Besides images and rectangles the layer draws arrays of coloured, textured
// triangles (the lighting passes hand over their fans that way). Each call
// names its texture and blend mode; the back end keeps whatever state it
// needs, so nothing a caller does can put it out of step.
// One corner of a triangle: window position, texture coordinate and colour,
// all components fractions 0..1 (alpha too), colour modulating the texture.
struct TexturedVertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  float r = 0, g = 0, b = 0, a = 0;
};

class Graphics {
public:
  virtual ~Graphics() = default;

  void SetBlend(int mode) { blend_ = mode; }
  // Colour components 0..255, clamped; modulates the texture colour.
  void SetColor(float r, float g, float b);
  // Alpha 0..1, clamped.
  void SetAlpha(float a);
  void SetRotation(float degrees) { rotation_ = degrees; }
  void SetScale(float sx, float sy) {
    scale_x_ = sx;
    scale_y_ = sy;
  }

  int Blend() const { return blend_; }
  float ColorR() const { return color_[0]; }
  float ColorG() const { return color_[1]; }
  float ColorB() const { return color_[2]; }
  float Alpha() const { return alpha_; }
  float Rotation() const { return rotation_; }
  float ScaleX() const { return scale_x_; }
  float ScaleY() const { return scale_y_; }

  // Draws cell `frame` of the image with its handle on (x, y). A frame the
  // image does not have draws nothing.
  virtual void DrawImage(const Image& image, float x, float y, int frame) = 0;
  // Stretches the source rectangle (sx, sy, sw, sh) of cell `frame` (in pixels
  // relative to the cell) to w × h at (x, y); (hx, hy) is the handle in source
  // pixels relative to the rectangle: source pixel (sx + hx, sy + hy) lands on
  // (x, y). An empty source rectangle draws nothing.
  virtual void DrawImageRect(const Image& image, float x, float y, float w, float h, float sx,
                             float sy, float sw, float sh, float hx, float hy, int frame) = 0;
  // A filled rectangle with its top-left corner (before rotation) at (x, y).
  virtual void DrawRect(float x, float y, float w, float h) = 0;
  // Draws triangles, three vertices each, with `texture` (frame-independent:
  // texture coordinates address the whole padded texture) or untextured when
  // it is null, in blend mode `blend`. Positions are window pixels; the
  // layer's colour, alpha, rotation and scale do not apply, each vertex
  // carries its own colour. The layer's blend mode is left as it is.
  virtual void DrawTriangles(std::span<const TexturedVertex> vertices, const Image* texture,
                             int blend) = 0;

  // Keeps all drawing inside a rectangle of the picture (picture pixels, y
  // down) until it is lifted with nullopt; the rectangle counts whole
  // pixels, so a back end drawing a scaled picture may draw slightly beyond
  // it, never less of it. For drawing that something opaque drawn later
  // hides in part: what would be hidden is not drawn.
  void SetClip(std::optional<PixelRect> clip) {
    if (clip == clip_) return;
    clip_ = clip;
    ClipChanged();
  }
  std::optional<PixelRect> Clip() const { return clip_; }

  // A picture of the whole window kept for reuse, for what lies under every
  // frame unchanged. KeepWindow keeps the window's current picture, named by
  // `key` (what it shows); DrawKept draws it back pixel for pixel and returns
  // true when a picture of that name is kept and still fits the window. Both
  // heed the clip: under a clip only that part of the window is kept, and a
  // picture kept so draws back only under a clip that lies inside it. A back
  // end without a window keeps nothing and always returns false.
  virtual void KeepWindow(std::uint64_t /*key*/) {}
  virtual bool DrawKept(std::uint64_t /*key*/) { return false; }
  // Hands everything drawn so far to the renderer without waiting for it. A
  // back end may hold images and rectangles back to draw runs of them
  // together; whoever reads or draws the picture past the layer calls this
  // first. Presenting the frame hands it over anyway.
  virtual void Flush() {}

protected:
  // Called after the clip changed; Clip() is the new one.
  virtual void ClipChanged() {}

  int blend_ = kBlendAlpha;
  float color_[3] = {255, 255, 255};
  float alpha_ = 1;
  float rotation_ = 0;
  float scale_x_ = 1;
  float scale_y_ = 1;
  std::optional<PixelRect> clip_;
};

// The drawing layer in use. Starts as a layer that draws nothing, so game
// logic runs without any window; the program and the render tests install
// the OpenGL one.
Graphics& gfx();
void SetGraphics(Graphics* graphics);  // nullptr restores the null layer
