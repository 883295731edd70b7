// Cost of the drawing layer: a frame of flare-like particles (16 × 16 soft
// glow, additive, tinted, scaled, rotated), on SDL's offscreen driver.
// The figure to quote is the real time per frame of 1000 draws; glFinish is
// included so the GPU's (here: llvmpipe's) share counts too.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "gl_bench.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/window.h"

namespace {

ImagePtr Flare() {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const double d = std::hypot(x - 7.5, y - 7.5) / 8;
      const auto a = static_cast<std::uint8_t>(255 * std::max(0.0, 1 - d) * std::max(0.0, 1 - d));
      px.insert(px.end(), {255, 255, 255, a});
    }
  }
  ImagePtr img = Image::FromPixels(16, 16, std::move(px));
  img->MidHandle();
  return img;
}

struct Particle {
  float x, y, r, g, b, alpha, scale, rotation;
};

std::vector<Particle> Particles(int n) {
  SeedRnd(7);
  std::vector<Particle> out;
  for (int i = 0; i < n; ++i) {
    out.push_back({static_cast<float>(Rnd(0, 1024)), static_cast<float>(Rnd(0, 768)),
                   static_cast<float>(Rnd(128, 255)), static_cast<float>(Rnd(0, 255)),
                   static_cast<float>(Rnd(0, 128)), static_cast<float>(Rnd(0.2, 1)),
                   static_cast<float>(Rnd(0.5, 2)), static_cast<float>(Rnd(0, 360))});
  }
  return out;
}

// One frame of particles; rotation and scale are put back afterwards, as the
// game's drawing routines do.
void FlareFrame(const Image& flare, const std::vector<Particle>& particles) {
  Graphics& g = gfx();
  g.SetBlend(kBlendLight);
  for (const Particle& p : particles) {
    g.SetColor(p.r, p.g, p.b);
    g.SetAlpha(p.alpha);
    g.SetScale(p.scale, p.scale);
    g.SetRotation(p.rotation);
    g.DrawImage(flare, p.x, p.y, 0);
  }
  g.SetRotation(0);
  g.SetScale(1, 1);
  g.Flush();
  glFinish();
}

// The first frame of a new combination of drawing state also pays for the
// driver compiling its shaders (on llvmpipe: tens of milliseconds), which a
// game pays once; each benchmark draws one frame before timing.
void BM_FlareFrame(benchmark::State& state) {
  const ImagePtr flare = Flare();
  const std::vector<Particle> particles = Particles(static_cast<int>(state.range(0)));
  FlareFrame(*flare, particles);
  for (auto _ : state) FlareFrame(*flare, particles);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlareFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame with the particles alternating with untextured rectangles,
// the worst case for state changes (texturing off and on for every draw).
void FlareAndRectFrame(const Image& flare, const std::vector<Particle>& particles) {
  Graphics& g = gfx();
  g.SetBlend(kBlendLight);
  for (const Particle& p : particles) {
    g.SetColor(p.r, p.g, p.b);
    g.SetAlpha(p.alpha);
    g.DrawImage(flare, p.x, p.y, 0);
    g.DrawRect(p.x, p.y, 4, 4);
  }
  g.Flush();
  glFinish();
}

void BM_FlareAndRectFrame(benchmark::State& state) {
  const ImagePtr flare = Flare();
  const std::vector<Particle> particles = Particles(static_cast<int>(state.range(0)));
  FlareAndRectFrame(*flare, particles);
  for (auto _ : state) FlareAndRectFrame(*flare, particles);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_FlareAndRectFrame)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunInOffscreenWindow(argc, argv, "Vendral drawing benchmark", "drawing_bench");
}
