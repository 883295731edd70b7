/*
 * Each draw call becomes one Call: Make copies the current blend, colour, alpha, rotation and
 * scale, the drawing method adds its own arguments, and Push stores the result if recording is on.
 * Images are kept as bare pointers, so an image must outlive any look at it through a recorded
 * call.
 */
#include "platform/recording_graphics.h"

RecordingGraphics::Call RecordingGraphics::Make(Kind kind) const {
  Call c;
  c.kind = kind;
  c.blend = blend_;
  c.r = color_[0];
  c.g = color_[1];
  c.b = color_[2];
  c.alpha = alpha_;
  c.rotation = rotation_;
  c.scale_x = scale_x_;
  c.scale_y = scale_y_;
  return c;
}

void RecordingGraphics::DrawImage(const Image& image, float x, float y, int frame) {
  Call c = Make(Kind::Image);
  c.image = &image;
  c.frame = frame;
  c.x = x;
  c.y = y;
  Push(c);
}

void RecordingGraphics::DrawImageRect(const Image& image, float x, float y, float w, float h,
                                      float sx, float sy, float sw, float sh, float hx, float hy,
                                      int frame) {
  Call c = Make(Kind::ImageRect);
  c.image = &image;
  c.frame = frame;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.sx = sx;
  c.sy = sy;
  c.sw = sw;
  c.sh = sh;
  c.hx = hx;
  c.hy = hy;
  Push(c);
}

void RecordingGraphics::DrawRect(float x, float y, float w, float h) {
  Call c = Make(Kind::Rect);
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  Push(c);
}

void RecordingGraphics::DrawTriangles(std::span<const TexturedVertex> vertices,
                                      const Image* texture, int blend) {
  // Push would drop the call anyway; leaving here spares copying the vertices.
  if (!record_) return;
  Call c = Make(Kind::Triangles);
  c.image = texture;
  c.blend = blend;
  c.vertices.assign(vertices.begin(), vertices.end());
  Push(c);
}
