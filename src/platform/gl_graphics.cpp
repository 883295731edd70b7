#include "platform/gl_graphics.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

GLGraphics::GLGraphics(int picture_w, int picture_h) {
  fit_.picture_w = picture_w;
  fit_.picture_h = picture_h;
  FitToDrawable(picture_w, picture_h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glShadeModel(GL_SMOOTH);
  ApplyBlend(blend_);
}

GLGraphics::~GLGraphics() {
  for (const auto& [id, texture] : textures_) {
    const GLuint name = texture;
    glDeleteTextures(1, &name);
  }
  if (kept_.texture != 0) {
    const GLuint name = kept_.texture;
    glDeleteTextures(1, &name);
  }
}

namespace {

// WebGL 1 takes only unsized texture formats, and the browser's canvas has
// no alpha to copy the window's picture from.
#ifdef __EMSCRIPTEN__
constexpr GLint kImageTextureFormat = GL_RGBA;
constexpr GLint kKeptTextureFormat = GL_RGB;
constexpr GLenum kKeptPixelFormat = GL_RGB;
#else
constexpr GLint kImageTextureFormat = GL_RGBA8;
constexpr GLint kKeptTextureFormat = GL_RGBA8;
constexpr GLenum kKeptPixelFormat = GL_RGBA;
#endif

int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

bool Whole(float v) { return std::floor(v) == v; }

}  // namespace

void GLGraphics::FitToDrawable(int drawable_w, int drawable_h) {
  DrawBatch();
  fit_.drawable_w = drawable_w;
  fit_.drawable_h = drawable_h;
  const PixelRect r = fit_.Picture();
  // OpenGL counts rows from the bottom.
  glViewport(r.x, drawable_h - r.y - r.h, r.w, r.h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, fit_.picture_w, fit_.picture_h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void GLGraphics::ClearBars() {
  DrawBatch();
  const PixelRect r = fit_.Picture();
  const int dw = fit_.drawable_w, dh = fit_.drawable_h;
  if (r.w <= 0 || r.h <= 0 || (r.w == dw && r.h == dh)) return;
  // Bars left and right, or above and below, in OpenGL's rows.
  const PixelRect bars[2] = {{0, 0, r.x, dh}, {r.x + r.w, 0, dw - r.x - r.w, dh}};
  const PixelRect rows[2] = {{0, dh - r.y, dw, r.y}, {0, 0, dw, dh - r.y - r.h}};
  glClearColor(0, 0, 0, 1);
  glEnable(GL_SCISSOR_TEST);
  for (const PixelRect& b : r.w < dw ? bars : rows) {
    if (b.w <= 0 || b.h <= 0) continue;
    glScissor(b.x, b.y, b.w, b.h);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

unsigned GLGraphics::TextureOf(const Image& image) {
  if (auto it = textures_.find(image.Id()); it != textures_.end()) return it->second;

  const int tw = image.TextureWidth();
  const int th = image.TextureHeight();
  const int w = image.Width();
  // The image in the top-left corner, transparent padding around it.
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(tw) * th * 4, 0);
  const auto& src = image.Pixels();
  for (int row = 0; row < image.Height(); ++row) {
    std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(row) * w * 4, w * 4,
                padded.begin() + static_cast<std::ptrdiff_t>(row) * tw * 4);
  }

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  bound_texture_ = texture;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, kImageTextureFormat, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               padded.data());
  textures_.emplace(image.Id(), texture);
  return texture;
}

void GLGraphics::UseTexture(unsigned texture) {
  if (bound_texture_ != texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    bound_texture_ = texture;
  }
  if (!texturing_) {
    glEnable(GL_TEXTURE_2D);
    texturing_ = true;
  }
}

// Nearest filtering where an image lands texel on pixel: there it shows the
// same pixels as linear filtering, for less work in a software renderer.
void GLGraphics::UseFilter(unsigned texture, bool nearest) {
  auto [it, added] = nearest_.try_emplace(texture, false);
  if (!added && it->second == nearest) return;
  if (added && !nearest) return;  // made linear
  const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  it->second = nearest;
}

// Unrotated, unscaled, its top-left corner on a pixel corner, and window
// pixels one to one with the frame buffer's.
bool GLGraphics::OneToOne(const Image& image, float x, float y) const {
  if (rotation_ != 0 || scale_x_ != 1 || scale_y_ != 1) return false;
  if (!Whole(x - image.HandleX()) || !Whole(y - image.HandleY())) return false;
  // Texel on pixel only while the picture is shown at its own size: the
  // layer sets the viewport and projection itself (FitToDrawable).
  const PixelRect r = fit_.Picture();
  return r.w == fit_.picture_w && r.h == fit_.picture_h;
}

void GLGraphics::UseNoTexture() {
  if (texturing_) {
    glDisable(GL_TEXTURE_2D);
    texturing_ = false;
  }
}

void GLGraphics::ApplyBlend(int mode) {
  if (applied_blend_ == mode) return;
  switch (mode) {
    case kBlendSolid:
      glDisable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      break;
    case kBlendLight:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    default:  // kBlendAlpha, and whatever else is passed
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  // Both blended modes leave the destination exactly as it was where alpha
  // is 0, so such fragments are dropped before blending.
  if (mode != kBlendSolid) {
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_ALPHA_TEST);
  }
  applied_blend_ = mode;
}

void GLGraphics::Emit(float x, float y, const Quad& q, const BatchState& state) {
  if (!batch_.empty() && !(state == batch_state_)) DrawBatch();
  batch_state_ = state;
  const double radians = rotation_ * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  // Columns of the placement: (px, py) → (x + px·ax − py·bx, y + px·ay + py·by).
  const float ax = c * scale_x_, ay = s * scale_x_;
  const float bx = s * scale_y_, by = c * scale_y_;
  const float r = color_[0] / 255.0f, g = color_[1] / 255.0f, b = color_[2] / 255.0f;
  auto vertex = [&](float px, float py, float u, float v) {
    return TexturedVertex{x + px * ax - py * bx, y + px * ay + py * by, u, v, r, g, b, alpha_};
  };
  const TexturedVertex top_left = vertex(q.left, q.top, q.u0, q.v0);
  const TexturedVertex top_right = vertex(q.right, q.top, q.u1, q.v0);
  const TexturedVertex bottom_right = vertex(q.right, q.bottom, q.u1, q.v1);
  const TexturedVertex bottom_left = vertex(q.left, q.bottom, q.u0, q.v1);
  batch_.insert(batch_.end(), {top_left, top_right, bottom_right, bottom_left});
  ++counts_.quads;
}

void GLGraphics::DrawBatch() {
  if (batch_.empty()) return;
  if (batch_state_.texture != 0) {
    UseTexture(batch_state_.texture);
    UseFilter(batch_state_.texture, batch_state_.nearest);
  } else {
    UseNoTexture();
  }
  ApplyBlend(batch_state_.blend);
  DrawArrays(batch_, batch_state_.texture != 0, GL_QUADS);
  ++counts_.batches;
  batch_.clear();
}

void GLGraphics::DrawArrays(std::span<const TexturedVertex> vertices, bool textured,
                            unsigned primitive) {
  const std::size_t per = primitive == GL_QUADS ? 4 : 3;
  if (vertices.size() < per) return;
  constexpr GLsizei stride = sizeof(TexturedVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, stride, &vertices[0].x);
  glColorPointer(4, GL_FLOAT, stride, &vertices[0].r);
  if (textured) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, &vertices[0].u);
  }
  ++counts_.calls;
  glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices.size() / per * per));
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void GLGraphics::DrawImage(const Image& image, float x, float y, int frame) {
  if (frame < 0 || frame >= image.Frames()) return;
  const BatchState state{TextureOf(image), OneToOne(image, x, y), blend_};
  const float tw = static_cast<float>(image.TextureWidth());
  const float th = static_cast<float>(image.TextureHeight());
  const float cx = static_cast<float>(image.CellX(frame));
  const float cy = static_cast<float>(image.CellY(frame));
  const float cw = static_cast<float>(image.CellWidth());
  const float ch = static_cast<float>(image.CellHeight());
  const Quad q{-image.HandleX(), -image.HandleY(), cw - image.HandleX(), ch - image.HandleY(),
               cx / tw,          cy / th,          (cx + cw) / tw,       (cy + ch) / th};
  Emit(x, y, q, state);
}

// Source pixel (sx + hx, sy + hy) of the cell lands on (x, y); the source
// rectangle is stretched by w / sw and h / sh around it.
void GLGraphics::DrawImageRect(const Image& image, float x, float y, float w, float h, float sx,
                               float sy, float sw, float sh, float hx, float hy, int frame) {
  if (frame < 0 || frame >= image.Frames() || sw == 0 || sh == 0) return;
  const BatchState state{TextureOf(image), false, blend_};
  const float tw = static_cast<float>(image.TextureWidth());
  const float th = static_cast<float>(image.TextureHeight());
  const float u = static_cast<float>(image.CellX(frame)) + sx;
  const float v = static_cast<float>(image.CellY(frame)) + sy;
  const float kx = w / sw;
  const float ky = h / sh;
  const Quad q{-hx * kx, -hy * ky, (sw - hx) * kx, (sh - hy) * ky,
               u / tw,   v / th,   (u + sw) / tw,  (v + sh) / th};
  Emit(x, y, q, state);
}

void GLGraphics::DrawRect(float x, float y, float w, float h) {
  Emit(x, y, Quad{0, 0, w, h, 0, 0, 0, 0}, BatchState{0, false, blend_});
}

void GLGraphics::DrawTriangles(std::span<const TexturedVertex> vertices, const Image* texture,
                               int blend) {
  DrawBatch();
  if (texture) {
    const unsigned name = TextureOf(*texture);
    UseTexture(name);
    UseFilter(name, false);
  } else {
    UseNoTexture();
  }
  ApplyBlend(blend);
  DrawArrays(vertices, texture != nullptr, GL_TRIANGLES);
}

void GLGraphics::KeepWindow(std::uint64_t key) {
  DrawBatch();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int tw = PowerOfTwoAtLeast(viewport[2]);
  const int th = PowerOfTwoAtLeast(viewport[3]);
  if (kept_.texture == 0) {
    GLuint name = 0;
    glGenTextures(1, &name);
    kept_.texture = name;
  }
  UseTexture(kept_.texture);
  if (kept_.texture_w != tw || kept_.texture_h != th) {
    // Drawn back texel on pixel: nearest filtering shows it unchanged.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, kKeptTextureFormat, tw, th, 0, kKeptPixelFormat,
                 GL_UNSIGNED_BYTE, nullptr);
    kept_.texture_w = tw;
    kept_.texture_h = th;
  }
#ifndef __EMSCRIPTEN__
  glReadBuffer(GL_BACK);
#endif
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], viewport[2], viewport[3]);
  kept_.key = key;
  std::copy_n(viewport, 4, kept_.viewport);
}

bool GLGraphics::DrawKept(std::uint64_t key) {
  DrawBatch();
  if (kept_.texture == 0 || kept_.key != key) return false;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!std::equal(viewport, viewport + 4, kept_.viewport)) return false;

  UseTexture(kept_.texture);
  ApplyBlend(kBlendSolid);
  // The picture covers the viewport exactly, whatever the projection.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const float u = static_cast<float>(viewport[2]) / static_cast<float>(kept_.texture_w);
  const float v = static_cast<float>(viewport[3]) / static_cast<float>(kept_.texture_h);
  glColor4f(1, 1, 1, 1);
  ++counts_.calls;
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(-1, -1);
  glTexCoord2f(u, 0);
  glVertex2f(1, -1);
  glTexCoord2f(u, v);
  glVertex2f(1, 1);
  glTexCoord2f(0, v);
  glVertex2f(-1, 1);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return true;
}

void GLGraphics::Flush() {
  DrawBatch();
  glFlush();
}
