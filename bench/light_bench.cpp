// The lighting: building the shadow fans (against the plain recursion that
// works out every obstacle's shadow afresh in every recursive step, and
// against the yardstick of a point light casting 128 rays), and a whole
// lighting frame drawn offscreen with real OpenGL.
//
// After the table, the ratios plain / UpdateGeometry and ray caster /
// UpdateGeometry (CPU time) are printed for every scene.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/mathx.h"
#include "core/reset.h"
#include "core/tables.h"
#include "core/world.h"
#include "light/light_obstacle.h"
#include "light/light_source.h"
#include "light/light_trig.h"
#include "light/particle.h"
#include "light_geometry_reference.h"
#include "object_list_inspection.h"
#include "platform/graphics.h"
#include "platform/window.h"

namespace {

// Lights of a projectile's reach (150) and obstacles of figure size (radius
// 8..16), all spread evenly over the play area, the same scene every run.
void Scene(int lights, int obstacles) {
  ResetWorld();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> px(48, 975), py(48, 591);
  std::uniform_int_distribution<int> pr(8, 16);
  for (int i = 0; i < obstacles; ++i) {
    TLightObstacle::New()->Init(static_cast<int>(px(rng)), static_cast<int>(py(rng)), pr(rng),
                                nullptr, 0);
  }
  for (int i = 0; i < lights; ++i) {
    TLightSource& light = TLightSource::New()->Init(150, color_attack);
    light.x = px(rng);
    light.y = py(rng);
  }
}

void SceneCounters(benchmark::State& state) {
  std::size_t pieces = 0;
  for (const auto& light : Items(light_list)) pieces += light->geometry.size();
  state.counters["pieces"] = static_cast<double>(pieces);
}

void BM_UpdateGeometry(benchmark::State& state) {
  Scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    TLightSource::UpdateAll();
    benchmark::ClobberMemory();
  }
  SceneCounters(state);
}

void BM_PlainRecursion(benchmark::State& state) {
  Scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto lights = Items(light_list);
  for (auto _ : state) {
    for (const auto& light : lights) BuildReferenceGeometry(*light, light->geometry);
    benchmark::ClobberMemory();
  }
  SceneCounters(state);
}

// The yardstick: 128 rays from the light's centre, each ending at the
// nearest circle it hits or at the radius, done well: a circle only tests
// the rays inside its angular window. One triangle between neighbouring
// rays. It leaks light into shadows between rays; the fan does not.
class RayCaster {
public:
  static constexpr int kRays = 128;

  RayCaster() {
    for (int i = 0; i < kRays; ++i) {
      const double a = 2 * kPi * i / kRays;
      cos_[i] = static_cast<float>(std::cos(a));
      sin_[i] = static_cast<float>(std::sin(a));
    }
  }

  // Reads the obstacles from the same compact per-frame array the fans use.
  void Cast(const TLightSource& light, const std::vector<TObstacleCircle>& obstacles,
            std::vector<float>& xy) {
    std::fill(std::begin(reach_), std::end(reach_), light.radius);
    for (const TObstacleCircle& o : obstacles) {
      const float dx = o.x - light.x;
      const float dy = o.y - light.y;
      const float d2 = dx * dx + dy * dy;
      const float reach = light.radius + o.r;
      if (d2 >= reach * reach || d2 <= o.r * o.r) continue;
      const float d = std::sqrt(d2);
      const double centre = std::atan2(dy, dx);
      const double half = std::asin(o.r / d);
      const double step = 2 * kPi / kRays;
      const int first = static_cast<int>(std::ceil((centre - half) / step));
      const int last = static_cast<int>(std::floor((centre + half) / step));
      for (int k = first; k <= last; ++k) {
        const int ray = ((k % kRays) + kRays) % kRays;
        // Distance along the ray to the circle's near side.
        const float along = dx * cos_[ray] + dy * sin_[ray];
        const float across2 = d2 - along * along;
        const float hit = along - std::sqrt(std::max(0.0f, o.r * o.r - across2));
        if (hit > 0 && hit < reach_[ray]) reach_[ray] = hit;
      }
    }
    xy.clear();
    for (int i = 0; i < kRays; ++i) {
      const int j = (i + 1) % kRays;
      const float pts[6] = {light.x,
                            light.y,
                            light.x + cos_[i] * reach_[i],
                            light.y + sin_[i] * reach_[i],
                            light.x + cos_[j] * reach_[j],
                            light.y + sin_[j] * reach_[j]};
      xy.insert(xy.end(), std::begin(pts), std::end(pts));
    }
  }

private:
  float cos_[kRays];
  float sin_[kRays];
  float reach_[kRays];
};

void BM_RayCaster(benchmark::State& state) {
  Scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto lights = Items(light_list);
  RayCaster caster;
  std::vector<std::vector<float>> triangles(lights.size());
  for (auto _ : state) {
    const std::vector<TObstacleCircle> obstacles = ObstacleCircles();
    for (std::size_t i = 0; i < lights.size(); ++i)
      caster.Cast(*lights[i], obstacles, triangles[i]);
    benchmark::ClobberMemory();
  }
  state.counters["triangles"] = static_cast<double>(lights.size() * RayCaster::kRays);
}

#define GEOMETRY_SCENES ->Args({1, 12})->Args({24, 12})->Args({100, 32})->Args({100, 128})
BENCHMARK(BM_UpdateGeometry) GEOMETRY_SCENES;
BENCHMARK(BM_PlainRecursion) GEOMETRY_SCENES;
BENCHMARK(BM_RayCaster) GEOMETRY_SCENES;

std::shared_ptr<Image> MakeImage(int w, int h, auto&& pixel) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixel(x, y, &rgba[(static_cast<std::size_t>(y) * w + x) * 4]);
  }
  return Image::FromPixels(w, h, std::move(rgba));
}

// Stand-ins for the game's map, light map, flare and rim-light overlays, of
// the same sizes: a stone grey map, a light map with a raised block every
// 128 px, a round soft flare.
void LoadLightingImages() {
  img_map = MakeImage(1024, 768, [](int x, int y, std::uint8_t* p) {
    p[0] = p[1] = p[2] = static_cast<std::uint8_t>(60 + (x * 7 + y * 13) % 40);
    p[3] = 255;
  });
  SetLightMap(MakeImage(1024, 768, [](int x, int y, std::uint8_t* p) {
    const bool raised = x % 128 < 40 && y % 128 < 40;
    p[0] = p[1] = p[2] = 200;
    p[3] = raised ? 255 : 0;
  }));
  img_flare = MakeImage(64, 64, [](int x, int y, std::uint8_t* p) {
    const double r = std::hypot(x - 31.5, y - 31.5) / 32;
    p[0] = p[1] = p[2] = 255;
    p[3] = static_cast<std::uint8_t>(255 * std::max(0.0, 1 - r));
  });
  img_flare->MidHandle();
  auto overlay = MakeImage(64, 64, [](int x, int, std::uint8_t* p) {
    p[0] = p[1] = p[2] = 255;
    p[3] = x >= 40 ? 255 : 0;
  });
  img_figures_overlay = overlay;
  img_figures_overlay->MidHandle();
}

// The lighting of one frame as the game draws it: the map under it, the
// ambient pass, three projectile lights cut by a dozen figures, the rim
// lights on those figures and 500 particles. glFinish makes the time include
// the rasterising.
void BM_LightingFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto window = Window::Open("Vendral benchmark", 1024, 768);
  Scene(3, 0);
  SetGraphics(&window->graphics());
  LoadLightingImages();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> px(48, 975), py(48, 591), scale(0.5f, 1.0f);
  for (int i = 0; i < 12; ++i) {
    TLightObstacle::New()->Init(static_cast<int>(px(rng)), static_cast<int>(py(rng)), 10,
                                img_figures_overlay, i % 3);
  }
  game_time = 1000;
  for (int i = 0; i < 500; ++i) {
    // Standing still and never expiring, so every frame draws the same.
    EmitParticle(px(rng), py(rng), 0, 0, scale(rng), color_bomb, 1 << 30, 1.0f);
  }

  Graphics& g = gfx();
  for (auto _ : state) {
    g.SetBlend(kBlendSolid);
    g.SetAlpha(1);
    g.SetColor(255, 255, 255);
    g.DrawImage(*img_map, 0, 0, 0);
    TLightSource::UpdateAll();
    TParticle::UpdateAll();
    DrawAmbientLight(90, 0.7f, 0.7f);
    TLightSource::DrawAll();
    TLightObstacle::DrawAll();
    TParticle::DrawAll();
    g.Flush();
    glFinish();
  }

  ResetWorld();
}
BENCHMARK(BM_LightingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the CPU time of every run by name (the median, when repeated) to
// print the ratios after the table: CPU time, because the machines here are
// shared and the fans are built on one thread.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Colours only on a terminal, so a saved report reads as plain text.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration;
      if (run.error_occurred || !(single || run.aggregate_name == "median")) continue;
      times[run.run_name.str()] = run.GetAdjustedCPUTime();
    }
  }
  std::map<std::string, double> times;
};

// --trig-lanes=2 or 4: the width of the trig batches' vectors, to time one
// against the other in the same build (the default is the widest the
// processor has).
void TakeTrigLanes(int& argc, char** argv) {
  const std::string flag = "--trig-lanes=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(flag, 0) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    const int lanes = std::atoi(arg.c_str() + flag.size());
    SetTrigLanes(lanes);
    if (TrigLanes() != lanes) {
      std::fprintf(stderr, "light_bench: %d lanes are not possible here; using %d\n", lanes,
                   TrigLanes());
    }
  }
  argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
  TakeTrigLanes(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, plain] : reporter.times) {
    const std::string prefix = "BM_PlainRecursion/";
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string scene = name.substr(prefix.size());
    const auto fast = reporter.times.find("BM_UpdateGeometry/" + scene);
    if (fast == reporter.times.end() || fast->second <= 0) continue;
    std::printf("plain recursion / UpdateGeometry, lights/obstacles %s: %.2fx CPU time\n",
                scene.c_str(), plain / fast->second);
    const auto rays = reporter.times.find("BM_RayCaster/" + scene);
    if (rays != reporter.times.end()) {
      std::printf("ray caster / UpdateGeometry, lights/obstacles %s: %.2fx CPU time\n",
                  scene.c_str(), rays->second / fast->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
