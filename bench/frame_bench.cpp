// Whole frames of the game, drawn offscreen with real OpenGL (Mesa's
// llvmpipe here). Every frame is finished (glFinish after the flip) before
// its time is taken: the software renderer works behind the call, so a frame
// that is only handed over looks cheap while the work piles up untimed.
//
// The busiest fight is timed frame by frame next to the minimal frame (the
// map, the HUD and the flip: the least any frame needs), the two alternating
// in the same run so the machine's load falls on both alike. The counters
// give the medians, the 95th percentiles and their ratios, in milliseconds.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/assets.h"
#include "core/reset.h"
#include "core/tables.h"
#include "core/world.h"
#include "gl_bench.h"
#include "light/light_source.h"
#include "light/particle.h"
#include "minds/figure_ai.h"
#include "minds/figure_human.h"
#include "minds/spawnpoint.h"
#include "mouse_input.h"
#include "platform/gl_graphics.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/ui/hud.h"

namespace {

using Clock = std::chrono::steady_clock;

Window& BenchWindow() {
  static std::unique_ptr<Window> window = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return Window::Open("Vendral benchmark", 1024, 768);
  }();
  return *window;
}

GLGraphics& Layer() { return dynamic_cast<GLGraphics&>(BenchWindow().graphics()); }

void Fresh() {
  ResetWorld();
  SetGraphics(&BenchWindow().graphics());
  SeedRnd(42);
  StartUp(VENDRAL_GFX_DIR);
}

// Flips and waits until the renderer has drawn everything.
void FinishFrame() {
  BenchWindow().Flip();
  glFinish();
}

// Milliseconds a step takes, finished.
template <class F>
double TimeMs(F&& step) {
  const auto start = Clock::now();
  step();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The least a frame needs: the map, the HUD strip and the flip.
void MinimalFrame() {
  Graphics& g = gfx();
  g.SetBlend(kBlendSolid);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  g.DrawImage(*img_map, 0, 0, 0);
  DrawHUD();
  FinishFrame();
}

void BM_MenuFrame(benchmark::State& state) {
  Fresh();
  RunFrame(MouseAt(984, 400, 300), 1);  // shaders compile outside the timing
  FinishFrame();
  int t = 1000;
  std::vector<double> menu;
  for (auto _ : state) {
    const double ms = TimeMs([&] {
      RunFrame(MouseAt(t, 400 + t % 200, 300), 1);
      FinishFrame();
    });
    state.SetIterationTime(ms / 1000);
    menu.push_back(ms);
    t += 16;
  }
  PercentileCounters(state, "menu", menu);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

// Keeps the fight at its busiest: every group full, the boss, a dozen
// projectiles (each with its light) and a thousand particles that neither
// move nor fade. Nobody dies.
void FillFight() {
  while (projectile_list.Size() < 12) {
    auto p = TProjectile::New();
    p->Init(*spells[0]->action, player, player->posx, player->posy, Rnd(0, 360), 12, 5.0f,
            color_attack);
  }
  while (particle_list.Size() < 1000) {
    EmitParticle(static_cast<float>(Rnd(48, 975)), static_cast<float>(Rnd(48, 591)), 0, 0,
                 static_cast<float>(Rnd(0.5, 1.0)), color_freeze, 1 << 28, 1.0f);
  }
  TFigSpawnpoint::SpawnAll(1);
  player->health = player->healthmax;
  boss->health = boss->healthmax;
}

// A game at its busiest, with one frame drawn so that the shaders compile
// outside the timing.
void StartBusiestFight() {
  Fresh();
  StartGame(10000);
  FillFight();
  RunFrame(MouseAt(984, 500, 300), 1);
  FinishFrame();
}

// The busiest fight, frame by frame, next to the minimal frame.
void BM_BusiestFight(benchmark::State& state) {
  StartBusiestFight();
  int t = 1000;
  std::vector<double> fight, minimal;
  GLGraphics::DrawCounts counts;  // of the fight's frames
  for (auto _ : state) {
    FillFight();
    const GLGraphics::DrawCounts start = Layer().Counts();
    const double ms = TimeMs([&] {
      RunFrame(MouseAt(t, 500, 300), 1);
      FinishFrame();
    });
    const GLGraphics::DrawCounts end = Layer().Counts();
    counts.calls += end.calls - start.calls;
    counts.batches += end.batches - start.batches;
    counts.quads += end.quads - start.quads;
    state.SetIterationTime(ms / 1000);
    fight.push_back(ms);
    minimal.push_back(TimeMs(MinimalFrame));
    t += 16;
  }
  PercentileCounters(state, "fight", fight);
  PercentileCounters(state, "minimal", minimal);
  state.counters["ratio_p50"] = Percentile(fight, 0.5) / Percentile(minimal, 0.5);
  state.counters["ratio_p95"] = Percentile(fight, 0.95) / Percentile(minimal, 0.5);
  state.counters["lights"] = static_cast<double>(light_list.Size());
  state.counters["particles"] = static_cast<double>(particle_list.Size());
  state.counters["figures"] = static_cast<double>(figure_list.Size());
  // Images and rectangles once went to OpenGL one call each.
  const auto frames = static_cast<double>(state.iterations());
  state.counters["gl_calls_per_frame"] = static_cast<double>(counts.calls) / frames;
  state.counters["unbatched_calls_per_frame"] =
      static_cast<double>(counts.calls - counts.batches + counts.quads) / frames;
}
BENCHMARK(BM_BusiestFight)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

// What the light passes alone cost in the busiest fight (every shadow, light
// and highlight fan, drawn over the frame before), next to the minimal frame:
// the floor under the fight's frame as long as its pixels stay the same.
void BM_FightLightPasses(benchmark::State& state) {
  StartBusiestFight();
  int t = 1000;
  std::vector<double> passes, minimal;
  for (auto _ : state) {
    FillFight();
    RunFrame(MouseAt(t, 500, 300), 1);  // moves the lights, untimed
    FinishFrame();
    const double ms = TimeMs([] {
      TLightSource::DrawAll();
      gfx().Flush();
      glFinish();
    });
    state.SetIterationTime(ms / 1000);
    passes.push_back(ms);
    minimal.push_back(TimeMs(MinimalFrame));
    t += 16;
  }
  PercentileCounters(state, "passes", passes);
  PercentileCounters(state, "minimal", minimal);
  state.counters["ratio_p50"] = Percentile(passes, 0.5) / Percentile(minimal, 0.5);
  state.counters["lights"] = static_cast<double>(light_list.Size());
}
BENCHMARK(BM_FightLightPasses)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

// The drawing layer's shortcuts, each timed against the plain way in the
// same run: frames alternate between the layer without the shortcut and
// with it, over the busiest fight. The counters give both sides' medians
// and 95th percentiles and with ÷ without (below 1: the shortcut saves).
// The argument names the shortcut: 0 the clip, 1 the kept picture
// replacing, 2 the quick quads, 3 all of them.
enum class Shortcut { kClip, kReplaceKept, kQuickQuads, kAll };

GLGraphics::Shortcuts Without(Shortcut which) {
  GLGraphics::Shortcuts s;
  if (which == Shortcut::kClip || which == Shortcut::kAll) s.clip = false;
  if (which == Shortcut::kReplaceKept || which == Shortcut::kAll) s.replace_kept = false;
  if (which == Shortcut::kQuickQuads || which == Shortcut::kAll) s.quick_quads = false;
  return s;
}

void ShortcutCounters(benchmark::State& state, const std::vector<double>& without,
                      const std::vector<double>& with) {
  PercentileCounters(state, "without", without);
  PercentileCounters(state, "with", with);
  state.counters["ratio_p50"] = Percentile(with, 0.5) / Percentile(without, 0.5);
  state.counters["ratio_p95"] = Percentile(with, 0.95) / Percentile(without, 0.95);
}

// Whole frames of the busiest fight.
void BM_ShortcutInFight(benchmark::State& state) {
  const auto which = static_cast<Shortcut>(state.range(0));
  StartBusiestFight();
  int t = 1000;
  std::vector<double> sides[2];
  for (auto _ : state) {
    double ms = 0;
    for (int side = 0; side < 2; ++side) {
      FillFight();
      Layer().UseShortcuts(side == 0 ? Without(which) : GLGraphics::Shortcuts{});
      ms = TimeMs([&] {
        RunFrame(MouseAt(t, 500, 300), 1);
        FinishFrame();
      });
      sides[side].push_back(ms);
      t += 16;
    }
    state.SetIterationTime(ms / 1000);
  }
  Layer().UseShortcuts({});
  ShortcutCounters(state, sides[0], sides[1]);
}
BENCHMARK(BM_ShortcutInFight)
    ->ArgName("shortcut")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

// The static layer's kept copy drawn back alone (under the scene's clip
// when the clip is in use), finished.
void BM_ShortcutStaticCopy(benchmark::State& state) {
  const auto which = static_cast<Shortcut>(state.range(0));
  Fresh();
  // Draws and keeps the static layer whole, so either side can draw it back.
  Layer().UseShortcuts(Without(Shortcut::kClip));
  RunFrame(MouseAt(984, 400, 300), 1);
  FinishFrame();
  const std::uint64_t key = img_map->Id() << 32 | light_map->Id();
  std::vector<double> sides[2];
  for (auto _ : state) {
    double ms = 0;
    for (int side = 0; side < 2; ++side) {
      Layer().UseShortcuts(side == 0 ? Without(which) : GLGraphics::Shortcuts{});
      ms = TimeMs([&] {
        gfx().SetClip(PixelRect{0, 0, 1024, 640});
        if (!gfx().DrawKept(key)) state.SkipWithError("the static layer is not kept");
        gfx().SetClip(std::nullopt);
        Layer().Finish();
      });
      sides[side].push_back(ms);
    }
    state.SetIterationTime(ms / 1000);
  }
  Layer().UseShortcuts({});
  ShortcutCounters(state, sides[0], sides[1]);
}
BENCHMARK(BM_ShortcutStaticCopy)
    ->ArgName("shortcut")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);

// The main loop's wait on the 60 Hz timer: about a tick of real time and
// next to no CPU, since it sleeps instead of spinning.
void BM_TimerWait(benchmark::State& state) {
  FrameTimer timer(60);
  int ticks = 0;
  for (auto _ : state) ticks += timer.Wait();
  state.counters["ticks_per_wait"] =
      static_cast<double>(ticks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TimerWait)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
