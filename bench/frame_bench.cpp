// Whole frames of the game, drawn offscreen with real OpenGL (Mesa's
// llvmpipe here): the idle menu and the busiest fight.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "combat/projectile.h"
#include "combat/spell.h"
#include "core/tables.h"
#include "core/world.h"
#include "figures/figure_ai.h"
#include "figures/figure_human.h"
#include "figures/spawnpoint.h"
#include "light/particle.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/game.h"

namespace {

Window& BenchWindow() {
  static std::unique_ptr<Window> window = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return Window::Open("Vendral benchmark", 1024, 768);
  }();
  return *window;
}

void Fresh() {
  ResetWorld();
  SetGraphics(&BenchWindow().graphics());
  SeedRnd(42);
  StartUp(VENDRAL_GFX_DIR);
}

FrameInput Mouse(int time, int x, int y) {
  FrameInput in;
  in.time = time;
  in.mouse_x = x;
  in.mouse_y = y;
  return in;
}

void BM_MenuFrame(benchmark::State& state) {
  Fresh();
  int t = 1000;
  for (auto _ : state) {
    RunFrame(Mouse(t, 400 + t % 200, 300), 1);
    BenchWindow().Flip();
    t += 16;
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every group full, the boss, a dozen projectiles in flight and a thousand
// particles: the busiest a game gets.
void BM_BusyGameFrame(benchmark::State& state) {
  Fresh();
  StartGame(10000);
  int t = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    while (projectile_list.Size() < 12) {
      auto p = TProjectile::New();
      p->Init(*spells[0]->action, player, player->posx, player->posy, Rnd(0, 360), 12, 5.0f,
              color_attack);
    }
    while (particle_list.Size() < 1000) {
      EmitParticle(static_cast<float>(Rnd(48, 975)), static_cast<float>(Rnd(48, 591)), 0, 0,
                   static_cast<float>(Rnd(0.5, 1.0)), color_freeze, 100000, 1.0f);
    }
    player->health = player->healthmax;
    boss->health = boss->healthmax;
    state.ResumeTiming();
    RunFrame(Mouse(t, 500, 300), 1);
    BenchWindow().Flip();
    t += 16;
  }
}
BENCHMARK(BM_BusyGameFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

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
