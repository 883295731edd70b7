// Ways to draw a fight's particles, each timed against the drawing layer's
// plain way (its quick quads off) in the same run, with the number of
// pixels where its picture differs from the plain way's. Particles are the game's flare (Flare.png)
// drawn additively, tinted, faded and scaled 0.5 to 1 (8 to 16 pixels), never rotated; 2,500 of
// them, as many as a busy fight keeps alive.
//
// Each way draws the same quads straight through OpenGL from one vertex
// array (the layer's own vertices), in its own texture and state, pushed
// and popped so the layer's record of OpenGL's state stays true. Only a way
// with 0 differing pixels could replace the layer's; the others show what
// the picture would cost. On llvmpipe a flare costs by the pixels it covers
// (the 4 × 4 blocks it touches, twice along the diagonal), not by its
// vertices. Counters: the plain layer's and the way's medians and
// 95th percentiles in milliseconds (finished with glFinish), way ÷ layer,
// and the differing pixels.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "gl_bench.h"
#include "platform/gl_graphics.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/window.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Flare {
  float x, y, scale, r, g, b, alpha;
};

std::vector<Flare> Flares() {
  SeedRnd(9);
  // The particle colours of the fight: attack, heavy, freeze, heal, mana.
  const float colours[][3] = {
      {255, 128, 0}, {255, 32, 0}, {0, 255, 255}, {128, 255, 0}, {0, 128, 255}};
  std::vector<Flare> out;
  for (int i = 0; i < 2500; ++i) {
    const float* c = colours[i % 5];
    out.push_back({static_cast<float>(Rnd(48, 975)), static_cast<float>(Rnd(48, 591)),
                   static_cast<float>(Rnd(0.5, 1.0)), c[0], c[1], c[2],
                   static_cast<float>(Rnd(0.05, 1.0))});
  }
  return out;
}

struct Scene {
  ImagePtr image;
  unsigned texture = 0;  // the ways' own copy of the flare
  std::vector<Flare> flares;
  std::vector<TexturedVertex> quads;    // four corners each, as the layer makes them
  std::vector<TexturedVertex> trimmed;  // the same, half a texel in from each edge
  std::vector<unsigned> triangles;      // two per quad
};

Scene& TheScene() {
  static Scene s = [] {
    Scene s;
    s.image = Image::Load(std::string(VENDRAL_GFX_DIR) + "/Flare.png");
    s.image->MidHandle();
    s.flares = Flares();
    const float w = static_cast<float>(s.image->Width()), h = static_cast<float>(s.image->Height());
    const float hx = s.image->HandleX(), hy = s.image->HandleY();
    for (const Flare& f : s.flares) {
      const float r = f.r / 255, g = f.g / 255, b = f.b / 255;
      const auto base = static_cast<unsigned>(s.quads.size());
      auto corner = [&](float px, float py, float u, float v, float inset_x, float inset_y) {
        s.quads.push_back({f.x + px * f.scale, f.y + py * f.scale, u, v, r, g, b, f.alpha});
        s.trimmed.push_back({f.x + (px + inset_x) * f.scale, f.y + (py + inset_y) * f.scale,
                             u + inset_x / w, v + inset_y / h, r, g, b, f.alpha});
      };
      corner(-hx, -hy, 0, 0, 0.5f, 0.5f);
      corner(w - hx, -hy, 1, 0, -0.5f, 0.5f);
      corner(w - hx, h - hy, 1, 1, -0.5f, -0.5f);
      corner(-hx, h - hy, 0, 1, 0.5f, -0.5f);
      for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) s.triangles.push_back(base + k);
    }
    // The flare's texture as the layer makes it: linear, clamped.
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.image->Width(), s.image->Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, s.image->Pixels().data());
    s.texture = name;
    return s;
  }();
  return s;
}

// The game's way: one image draw per particle through the layer, with or
// without its quick quads.
void DrawThroughLayer(bool quick) {
  Scene& s = TheScene();
  GLGraphics& g = dynamic_cast<GLGraphics&>(gfx());
  GLGraphics::Shortcuts shortcuts;
  shortcuts.quick_quads = quick;
  g.UseShortcuts(shortcuts);
  g.SetBlend(kBlendLight);
  for (const Flare& f : s.flares) {
    g.SetAlpha(f.alpha);
    g.SetColor(f.r, f.g, f.b);
    g.SetScale(f.scale, f.scale);
    g.DrawImage(*s.image, f.x, f.y, 0);
  }
  g.SetScale(1, 1);
  g.Flush();
  g.UseShortcuts({});
}

enum class Way {
  kLayer,              // the layer with its quick quads: kRepeatNoAlphaTest
  kQuads,              // the layer's own call: one array of quads
  kIndexed,            // indexed triangles, two per quad
  kOtherDiagonal,      // the quads split along their other diagonal
  kFlat,               // flat shading (every corner has the same colour), indexed triangles
  kFlatQuads,          // flat shading, quads (which the driver may split otherwise)
  kNoAlphaTest,        // alpha-0 fragments blended (adding nothing) instead of dropped
  kRepeat,             // the texture repeated instead of clamped (its edges are clear)
  kTrimmed,            // quads half a texel smaller on each side (the flare's edges are clear)
  kRepeatNoAlphaTest,  // the texture repeated, no alpha test
  kPoints,             // point sprites of one size, 12 pixels: the cost of one primitive each
};

void DrawWay(Way way) {
  if (way == Way::kLayer) {
    DrawThroughLayer(true);
    return;
  }
  Scene& s = TheScene();
  gfx().Flush();
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT |
               GL_LIGHTING_BIT | GL_POINT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glBindTexture(GL_TEXTURE_2D, s.texture);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glAlphaFunc(GL_GREATER, 0.0f);
  glEnable(GL_ALPHA_TEST);
  const std::vector<TexturedVertex>& v = way == Way::kTrimmed ? s.trimmed : s.quads;
  constexpr GLsizei stride = sizeof(TexturedVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, stride, &v[0].x);
  glColorPointer(4, GL_FLOAT, stride, &v[0].r);
  glTexCoordPointer(2, GL_FLOAT, stride, &v[0].u);
  const auto count = static_cast<GLsizei>(v.size());
  switch (way) {
    case Way::kIndexed:
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.triangles.size()), GL_UNSIGNED_INT,
                     s.triangles.data());
      break;
    case Way::kOtherDiagonal: {
      static std::vector<unsigned> other;
      if (other.empty()) {
        for (unsigned q = 0; q < v.size(); q += 4)
          for (unsigned k : {0u, 1u, 3u, 1u, 2u, 3u}) other.push_back(q + k);
      }
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(other.size()), GL_UNSIGNED_INT,
                     other.data());
      break;
    }
    case Way::kFlatQuads:
      glShadeModel(GL_FLAT);
      glDrawArrays(GL_QUADS, 0, count);
      break;
    case Way::kFlat:
      glShadeModel(GL_FLAT);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.triangles.size()), GL_UNSIGNED_INT,
                     s.triangles.data());
      break;
    case Way::kNoAlphaTest:
      glDisable(GL_ALPHA_TEST);
      glDrawArrays(GL_QUADS, 0, count);
      break;
    case Way::kRepeatNoAlphaTest:
      glDisable(GL_ALPHA_TEST);
      [[fallthrough]];
    case Way::kRepeat:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      glDrawArrays(GL_QUADS, 0, count);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      break;
    case Way::kPoints: {
      // One vertex per flare: the first corner's colour at the centre.
      static std::vector<TexturedVertex> centres;
      if (centres.empty()) {
        for (std::size_t q = 0; q < s.quads.size(); q += 4) {
          TexturedVertex c = s.quads[q];
          c.x = (s.quads[q].x + s.quads[q + 2].x) / 2;
          c.y = (s.quads[q].y + s.quads[q + 2].y) / 2;
          centres.push_back(c);
        }
      }
      glVertexPointer(2, GL_FLOAT, stride, &centres[0].x);
      glColorPointer(4, GL_FLOAT, stride, &centres[0].r);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      glEnable(GL_POINT_SPRITE);
      glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
      glPointSize(12);
      glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(centres.size()));
      break;
    }
    case Way::kLayer:  // drawn through the layer above
    case Way::kQuads:
    case Way::kTrimmed:
      glDrawArrays(GL_QUADS, 0, count);
      break;
  }
  glPopClientAttrib();
  glPopAttrib();
}

void Clear() {
  glClearColor(0.15f, 0.1f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<std::uint8_t> Picture() {
  glFinish();
  std::vector<std::uint8_t> rgb(1024 * 768 * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

std::size_t DifferingPixels(const std::vector<std::uint8_t>& a,
                            const std::vector<std::uint8_t>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3)
    n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return n;
}

template <class F>
double TimeMs(F&& draw) {
  Clear();
  glFinish();
  const auto start = Clock::now();
  draw();
  glFinish();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_FlareWay(benchmark::State& state) {
  const auto way = static_cast<Way>(state.range(0));
  Clear();
  DrawThroughLayer(false);  // shaders compile outside the timing
  const auto layer_picture = Picture();
  Clear();
  DrawWay(way);
  const std::size_t differing = DifferingPixels(layer_picture, Picture());
  std::vector<double> layer, other;
  for (auto _ : state) {
    layer.push_back(TimeMs([] { DrawThroughLayer(false); }));
    other.push_back(TimeMs([way] { DrawWay(way); }));
    state.SetIterationTime(other.back() / 1000);
  }
  PercentileCounters(state, "layer", layer);
  PercentileCounters(state, "way", other);
  state.counters["ratio_p50"] = Percentile(other, 0.5) / Percentile(layer, 0.5);
  state.counters["differing_pixels"] = static_cast<double>(differing);
}
BENCHMARK(BM_FlareWay)
    ->ArgName("way")
    ->DenseRange(0, static_cast<int>(Way::kPoints))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  return RunInOffscreenWindow(argc, argv, "Vendral flare benchmark", "flare_ways_bench");
}
