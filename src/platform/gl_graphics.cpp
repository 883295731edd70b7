/*
 * Draws images, rectangles and triangles with fixed-function OpenGL. Images and rectangles pass
 * through Emit, which places their corners and queues them; DrawBatch sends the queue once the
 * state changes or something else needs the pixels drawn. Whatever alters the viewport, the clip
 * or the frame buffer outside the queue therefore calls DrawBatch first. The bound texture,
 * texturing, blend mode and alpha test are mirrored in members to skip repeated calls, so a change
 * made to them behind this class goes unnoticed. KeepWindow and DrawKept copy the frame into a
 * texture and back.
 */
#include "platform/gl_graphics.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Needs a current OpenGL context. The drawable counts as being of the picture's size until
// FitToDrawable reports another.
GLGraphics::GLGraphics(int picture_w, int picture_h) {
  fit_.picture_w = picture_w;
  fit_.picture_h = picture_h;
  FitToDrawable(picture_w, picture_h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glShadeModel(GL_SMOOTH);
  // The test function is set once; ApplyBlend only switches the test on and off.
  glAlphaFunc(GL_GREATER, 0.0f);
  glDisable(GL_ALPHA_TEST);
  ApplyBlend(blend_);
}

// The context must still be current, since the textures are deleted through it.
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

// 800 gives 1024; 1 and below give 1.
int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

bool Whole(float v) { return std::floor(v) == v; }

// Rectangles that do not meet give a width or height of 0, never a negative one.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x), right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::max(a.y, b.y), top = std::min(a.y + a.h, b.y + b.h);
  return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

// Whether a texture's first and last rows are alike, and so its first and
// last columns: sampled beyond an edge, a repeated texture then gives what
// a clamped one gives.
bool EdgesMatch(const std::vector<std::uint8_t>& rgba, int w, int h) {
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  if (!std::equal(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(row),
                  rgba.end() - static_cast<std::ptrdiff_t>(row)))
    return false;
  // The pixels are four bytes wide: the first of each row is compared with the last.
  for (int y = 0; y < h; ++y) {
    const auto first = rgba.begin() + static_cast<std::ptrdiff_t>(y * row);
    if (!std::equal(first, first + 4, first + static_cast<std::ptrdiff_t>(row) - 4)) return false;
  }
  return true;
}

bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// An empty rectangle lies inside everything, so a clip that shows nothing is covered by whatever
// was kept.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return Empty(inner) || Intersection(inner, outer) == inner;
}

}  // namespace

// The queued quads were placed for the old viewport, so they go out before it changes.
void GLGraphics::FitToDrawable(int drawable_w, int drawable_h) {
  DrawBatch();
  fit_.drawable_w = drawable_w;
  fit_.drawable_h = drawable_h;
  const PixelRect r = fit_.Picture();
  // OpenGL counts rows from the bottom.
  glViewport(r.x, drawable_h - r.y - r.h, r.w, r.h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom and top are swapped, so that y runs down from the picture's top-left corner in picture
  // pixels.
  glOrtho(0, fit_.picture_w, fit_.picture_h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  ApplyClip();
}

// DrawBatch reads the shortcuts, so quads queued under the old ones are drawn first.
void GLGraphics::UseShortcuts(const Shortcuts& shortcuts) {
  DrawBatch();
  shortcuts_ = shortcuts;
  ApplyClip();
}

// OpenGL keeps the old scissor rectangle until ApplyClip replaces it, so the queued quads are
// still cut by the clip they were drawn under.
void GLGraphics::ClipChanged() {
  DrawBatch();
  ApplyClip();
}

// The drawable pixels that drawing can touch: the picture's rectangle, narrowed by the clip where
// that shortcut is on, in OpenGL's rows.
PixelRect GLGraphics::Reach() const {
  const PixelRect r = fit_.Picture();
  PixelRect d = r;
  if (clip_ && shortcuts_.clip) {
    // Every drawable pixel the clip touches, so that a scaled picture keeps
    // all of it.
    const PixelRect& c = *clip_;
    // A picture 640 wide shown 960 wide has kx = 1.5: a clip from x = 3 to 6 covers 4.5 to 9, so
    // columns 4 to 8 are kept.
    const double kx = static_cast<double>(r.w) / fit_.picture_w;
    const double ky = static_cast<double>(r.h) / fit_.picture_h;
    auto at = [](int origin, double v, int lo, int hi) {
      return std::clamp(origin + static_cast<int>(v), lo, hi);
    };
    const int left = at(r.x, std::floor(c.x * kx), r.x, r.x + r.w);
    // Clamping from left upwards keeps the width at 0 or more for a clip beside the picture.
    const int right = at(r.x, std::ceil((c.x + c.w) * kx), left, r.x + r.w);
    const int top = at(r.y, std::floor(c.y * ky), r.y, r.y + r.h);
    const int bottom = at(r.y, std::ceil((c.y + c.h) * ky), top, r.y + r.h);
    d = {left, top, right - left, bottom - top};
  }
  // OpenGL counts rows from the bottom.
  return {d.x, fit_.drawable_h - d.y - d.h, d.w, d.h};
}

void GLGraphics::ApplyClip() {
  if (!clip_ || !shortcuts_.clip) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const PixelRect d = Reach();
  glScissor(d.x, d.y, d.w, d.h);
  glEnable(GL_SCISSOR_TEST);
}

void GLGraphics::ClearBars() {
  DrawBatch();
  const PixelRect r = fit_.Picture();
  const int dw = fit_.drawable_w, dh = fit_.drawable_h;
  if (r.w <= 0 || r.h <= 0 || (r.w == dw && r.h == dh)) return;
  // Bars left and right, or above and below, in OpenGL's rows.
  const PixelRect bars[2] = {{0, 0, r.x, dh}, {r.x + r.w, 0, dw - r.x - r.w, dh}};
  // A picture 800 × 600 in a drawable 800 × 700 has r.y = 50: the upper bar starts at row 650, the
  // lower one at row 0, both 50 high.
  const PixelRect rows[2] = {{0, dh - r.y, dw, r.y}, {0, 0, dw, dh - r.y - r.h}};
  glClearColor(0, 0, 0, 1);
  // glClear ignores the viewport and obeys the scissor, so the scissor cuts out each bar.
  // ApplyClip puts the clip's own back afterwards.
  glEnable(GL_SCISSOR_TEST);
  // The picture fills the drawable in at least one direction, so one pair of bars is enough.
  for (const PixelRect& b : r.w < dw ? bars : rows) {
    if (b.w <= 0 || b.h <= 0) continue;
    glScissor(b.x, b.y, b.w, b.h);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  ApplyClip();
}

// An image is uploaded on first use and found by its Id() from then on; pixels changed later under
// the same Id() would not reach the texture.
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
  // Binding here does not disturb the queued quads: DrawBatch binds their texture again from the
  // state stored with them.
  bound_texture_ = texture;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // UseSampling sets only what differs from texture_info_, so the filter and wrap chosen here must
  // agree with the values of a new entry there.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
  textures_.emplace(image.Id(), texture);
  // Compared with the padding included, since wrapping happens at the texture's edges, not the
  // image's.
  texture_info_[texture].edges_match = EdgesMatch(padded, tw, th);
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
// Repeating is cheaper to sample than clamping, too.
void GLGraphics::UseSampling(unsigned texture, bool nearest, bool repeat) {
  TextureInfo& info = texture_info_[texture];
  // With unlike edges the texture stays clamped whatever is asked; repeating would blend the
  // opposite edge into the border when filtering linearly.
  repeat = repeat && info.edges_match;
  if (info.nearest != nearest) {
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    info.nearest = nearest;
  }
  if (info.repeat != repeat) {
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    info.repeat = repeat;
  }
}

// Unrotated, unscaled, its top-left corner on a pixel corner, and window
// pixels one to one with the frame buffer's.
bool GLGraphics::OneToOne(const Image& image, float x, float y) const {
  if (rotation_ != 0 || scale_x_ != 1 || scale_y_ != 1) return false;
  // The corner counts, not the position: x = 100.5 with a handle at 16.5 puts the corner on 84 and
  // passes, x = 100 does not.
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

void GLGraphics::ApplyBlend(int mode, bool keep_clear) {
  if (applied_blend_ != mode) {
    switch (mode) {
      case kBlendSolid:
        glDisable(GL_BLEND);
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
    applied_blend_ = mode;
  }
  // Both blended modes leave the destination exactly as it was where alpha
  // is 0, so such fragments may be dropped before blending.
  const bool drop_clear = mode != kBlendSolid && !keep_clear;
  // Kept apart from the mode, since the same mode can come with another keep_clear. Solid drawing
  // is never tested: there a clear fragment overwrites what lies below.
  if (alpha_testing_ != drop_clear) {
    if (drop_clear) {
      glEnable(GL_ALPHA_TEST);
    } else {
      glDisable(GL_ALPHA_TEST);
    }
    alpha_testing_ = drop_clear;
  }
}

// Queues one quad around (x, y), drawing the queue first if its state differs. Rotation, scale,
// colour and alpha go into the vertices, so changing those does not break up a batch; another
// texture, filter or blend mode does.
void GLGraphics::Emit(float x, float y, const Quad& q, const BatchState& state) {
  if (!batch_.empty() && !(state == batch_state_)) DrawBatch();
  batch_state_ = state;
  const double radians = rotation_ * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  // Columns of the placement: (px, py) → (x + px·ax − py·bx, y + px·ay + py·by).
  const float ax = c * scale_x_, ay = s * scale_x_;
  // Scaled first, then rotated, clockwise on screen as y runs down: at 90° and a scale of 2 the
  // point (10, 0) lands on (x, y + 20).
  const float bx = s * scale_y_, by = c * scale_y_;
  const float r = color_[0] / 255.0f, g = color_[1] / 255.0f, b = color_[2] / 255.0f;
  auto vertex = [&](float px, float py, float u, float v) {
    return TexturedVertex{x + px * ax - py * bx, y + px * ay + py * by, u, v, r, g, b, alpha_};
  };
  const TexturedVertex top_left = vertex(q.left, q.top, q.u0, q.v0);
  const TexturedVertex top_right = vertex(q.right, q.top, q.u1, q.v0);
  const TexturedVertex bottom_right = vertex(q.right, q.bottom, q.u1, q.v1);
  const TexturedVertex bottom_left = vertex(q.left, q.bottom, q.u0, q.v1);
  // In order around the outline, as GL_QUADS needs.
  batch_.insert(batch_.end(), {top_left, top_right, bottom_right, bottom_left});
  ++counts_.quads;
}

// Works from the state stored with the quads, not from blend_, which may have changed since they
// were queued.
void GLGraphics::DrawBatch() {
  if (batch_.empty()) return;
  const bool quick = shortcuts_.quick_quads;
  if (batch_state_.texture != 0) {
    UseTexture(batch_state_.texture);
    // Repeating is asked for only if the batch is marked as sampling inside its texture; beyond
    // the edges it would show the image again instead of the border.
    UseSampling(batch_state_.texture, batch_state_.nearest, quick && batch_state_.inside);
  } else {
    UseNoTexture();
  }
  // Blending additively, a clear fragment costs less to add than to drop
  // (the flares of particles are a third clear).
  ApplyBlend(batch_state_.blend, quick && batch_state_.blend == kBlendLight);
  DrawArrays(batch_, batch_state_.texture != 0, GL_QUADS);
  ++counts_.batches;
  batch_.clear();
}

void GLGraphics::DrawArrays(std::span<const TexturedVertex> vertices, bool textured,
                            unsigned primitive) {
  // Vertices that do not fill a last primitive are left out: 7 vertices drawn as triangles use 6.
  // Fewer than one primitive returns before vertices[0] is touched.
  const std::size_t per = primitive == GL_QUADS ? 4 : 3;
  if (vertices.size() < per) return;
  constexpr GLsizei stride = sizeof(TexturedVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // OpenGL reads the vertices through these pointers during glDrawArrays, so they must stay in
  // place until it returns.
  glVertexPointer(2, GL_FLOAT, stride, &vertices[0].x);
  glColorPointer(4, GL_FLOAT, stride, &vertices[0].r);
  if (textured) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, &vertices[0].u);
  }
  ++counts_.calls;
  glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices.size() / per * per));
  // Switched off even after an untextured draw, so that no later draw reads coordinates through an
  // old pointer.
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
  // Relative to the handle, which lands on (x, y). A cell 32 wide at CellX 32 with its handle at
  // 16 spans −16 to 16, and in a texture 128 wide takes u from 0.25 to 0.5. The division is by the
  // padded texture's size, not the image's.
  const Quad q{-image.HandleX(), -image.HandleY(), cw - image.HandleX(), ch - image.HandleY(),
               cx / tw,          cy / th,          (cx + cw) / tw,       (cy + ch) / th};
  Emit(x, y, q, state);
}

// Source pixel (sx + hx, sy + hy) of the cell lands on (x, y); the source
// rectangle is stretched by w / sw and h / sh around it.
void GLGraphics::DrawImageRect(const Image& image, float x, float y, float w, float h, float sx,
                               float sy, float sw, float sh, float hx, float hy, int frame) {
  // The scale divides by sw and sh, so a source without width or height draws nothing.
  if (frame < 0 || frame >= image.Frames() || sw == 0 || sh == 0) return;
  const float tw = static_cast<float>(image.TextureWidth());
  const float th = static_cast<float>(image.TextureHeight());
  const float u = static_cast<float>(image.CellX(frame)) + sx;
  const float v = static_cast<float>(image.CellY(frame)) + sy;
  // Measured against the whole texture, not the cell: a source rectangle reaching past its cell
  // shows the neighbouring one. min and max allow for a negative sw or sh.
  const bool inside = std::min(u, u + sw) >= 0 && std::max(u, u + sw) <= tw &&
                      std::min(v, v + sh) >= 0 && std::max(v, v + sh) <= th;
  const BatchState state{TextureOf(image), false, blend_, inside};
  const float kx = w / sw;
  const float ky = h / sh;
  // With w = 64, sw = 32 and hx = 16, kx is 2 and the quad spans −32 to 32 around x.
  const Quad q{-hx * kx, -hy * ky, (sw - hx) * kx, (sh - hy) * ky,
               u / tw,   v / th,   (u + sw) / tw,  (v + sh) / th};
  Emit(x, y, q, state);
}

void GLGraphics::DrawRect(float x, float y, float w, float h) {
  // Texture 0 makes DrawBatch switch texturing off. Rotation and scale turn on the rectangle's
  // top-left corner.
  Emit(x, y, Quad{0, 0, w, h, 0, 0, 0, 0}, BatchState{0, false, blend_});
}

void GLGraphics::DrawTriangles(std::span<const TexturedVertex> vertices, const Image* texture,
                               int blend) {
  // The triangles bypass the queue, so what was queued earlier must be drawn first to stay beneath
  // them. Their vertices are used as given, without the current rotation, scale, colour or alpha,
  // and the blend mode is the argument, not blend_.
  DrawBatch();
  if (texture) {
    const unsigned name = TextureOf(*texture);
    UseTexture(name);
    UseSampling(name, false, false);
  } else {
    UseNoTexture();
  }
  ApplyBlend(blend);
  DrawArrays(vertices, texture != nullptr, GL_TRIANGLES);
}

// Copies what is drawn so far into a texture and notes under which key, viewport and area. There
// is one such copy, so a new one replaces the last.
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
  // Storage is made anew only when the rounded size changes; a window growing from 800 to 1000
  // wide stays at 1024.
  if (kept_.texture_w != tw || kept_.texture_h != th) {
    // Drawn back texel on pixel: nearest filtering shows it unchanged.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    kept_.texture_w = tw;
    kept_.texture_h = th;
  }
  // Only pixels that drawing can reach are copied. held stays in window coordinates, while in the
  // texture its lower left corner is at 0, 0.
  const PixelRect held =
      Intersection(Reach(), PixelRect{viewport[0], viewport[1], viewport[2], viewport[3]});
  // Must run before the buffers are swapped, as a swap leaves the back buffer's content undefined.
  glReadBuffer(GL_BACK);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, held.x, held.y, held.w, held.h);
  kept_.key = key;
  kept_.held = held;
  std::copy_n(viewport, 4, kept_.viewport);
}

// Returns false, with nothing of the copy drawn, when it does not fit: another key, another
// viewport, or a reach now larger than the area held. The caller then has to draw the content
// itself.
bool GLGraphics::DrawKept(std::uint64_t key) {
  DrawBatch();
  if (kept_.texture == 0 || kept_.key != key) return false;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!std::equal(viewport, viewport + 4, kept_.viewport)) return false;
  const PixelRect& held = kept_.held;
  if (!Inside(Intersection(Reach(), PixelRect{viewport[0], viewport[1], viewport[2], viewport[3]}),
              held))
    return false;

  UseTexture(kept_.texture);
  // Solid switches off the alpha test as well as blending, so kept pixels with alpha 0 are written
  // too.
  ApplyBlend(kBlendSolid);
  // Opaque white modulating the texels shows them unchanged; replacing skips
  // the multiplication.
  if (shortcuts_.replace_kept) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // Drawable pixels of the viewport, y up, whatever the projection.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const auto x0 = static_cast<float>(held.x - viewport[0]);
  const auto y0 = static_cast<float>(held.y - viewport[1]);
  const float x1 = x0 + static_cast<float>(held.w), y1 = y0 + static_cast<float>(held.h);
  // Only the used part of the texture is shown: 800 pixels held in 1024 give u = 0.78125.
  const float u = static_cast<float>(held.w) / static_cast<float>(kept_.texture_w);
  const float v = static_cast<float>(held.h) / static_cast<float>(kept_.texture_h);
  // Drawing with a colour array leaves OpenGL's current colour undefined, so white has to be set
  // here.
  glColor4f(1, 1, 1, 1);
  ++counts_.calls;
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(x0, y0);
  glTexCoord2f(u, 0);
  glVertex2f(x1, y0);
  glTexCoord2f(u, v);
  glVertex2f(x1, y1);
  glTexCoord2f(0, v);
  glVertex2f(x0, y1);
  glEnd();
  // Both matrices are restored and the mode ends on GL_MODELVIEW, as FitToDrawable left it;
  // otherwise later quads would be placed in drawable pixels.
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  // Left on GL_REPLACE, later images would ignore their colour and alpha.
  if (shortcuts_.replace_kept) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  return true;
}

// Hands the queued quads and all earlier commands to OpenGL without waiting for them; Finish
// returns only once they are carried out.
void GLGraphics::Flush() {
  DrawBatch();
  glFlush();
}

void GLGraphics::Finish() {
  DrawBatch();
  glFinish();
}
