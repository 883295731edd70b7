#pragma once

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
// The lighting passes also need immediate-mode triangles and the raw
// texturing switch; those calls go straight to the back end and, like raw
// OpenGL, do not update the layer's record of the texturing switch.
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
  // Binds the image's texture and switches texturing on, keeping the layer's
  // record of both true.
  virtual void BindTexture(const Image& image) = 0;

  // Raw calls for the lighting passes (see the class comment). BeginTriangles
  // puts the layer's blend mode into force first.
  virtual void BeginTriangles() = 0;
  virtual void TexCoord(float u, float v) = 0;
  virtual void VertexColor(float r, float g, float b, float a) = 0;
  virtual void Vertex(double x, double y) = 0;
  virtual void EndTriangles() = 0;
  virtual void RawEnableTexturing() = 0;
  virtual void RawDisableTexturing() = 0;

  // The layer's own record of the texturing switch.
  virtual bool TexturingRecord() const = 0;

protected:
  int blend_ = kBlendAlpha;
  float color_[3] = {255, 255, 255};
  float alpha_ = 1;
  float rotation_ = 0;
  float scale_x_ = 1;
  float scale_y_ = 1;
};

// The drawing layer in use. Starts as a layer that draws nothing, so game
// logic runs without any window; the program and the render tests install
// the OpenGL one.
Graphics& gfx();
void SetGraphics(Graphics* graphics);  // nullptr restores the null layer
