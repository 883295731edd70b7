// One update tick of the game logic, in microseconds: projectiles, figures
// and drops, plus the particle update that follows the ticks of a frame.
// Each iteration starts from the same freshly built scene (built untimed), so
// every measured tick does the same work.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/drop.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "combat/spells.h"
#include "core/reset.h"
#include "core/tables.h"
#include "core/world.h"
#include "light/particle.h"
#include "minds/figure_ai.h"
#include "minds/figure_human.h"
#include "minds/spawnpoint.h"
#include "object_list_inspection.h"
#include "platform/random.h"

namespace {

void OneTick() {
  TProjectile::UpdateAll();
  TFigure::UpdateAll();
  TDrop::UpdateAll();
  TParticle::UpdateAll();
}

void Begin() {
  ResetWorld();
  BuildSpells();
  SeedRnd(42);
  game_time = 1000;
  difficulty_value = 1000;  // "mittel"
  mouse_x = 600;
  mouse_y = 300;
  mouse_hit = 1;  // the player keeps firing
}

void MakePlayer() {
  player = TFigureHuman::New();
  player->Init(0, player_settings, 190, 500);
}

// Every computer figure fights the player.
void EngageAll() {
  ForEachOf<TFigureAI>(figure_list, [](TFigureAI& f) { f.target = player; });
}

void AddProjectiles(int n) {
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>(Rnd(100, 900));
    const float y = static_cast<float>(Rnd(100, 550));
    TProjectile::New()->Init(*spells[0]->action, player, x, y, static_cast<float>(Rnd(0, 360)), 0,
                             10.0f, color_attack);
  }
}

void AddParticles(int n) {
  for (int i = 0; i < n; ++i) {
    EmitParticle(static_cast<float>(Rnd(48, 975)), static_cast<float>(Rnd(48, 591)),
                 static_cast<float>(Rnd(-0.5, 0.5)), static_cast<float>(Rnd(-0.5, 0.5)), 0.5f,
                 color_attack, 400, 1.0f);
  }
}

// The player and 11 engaged computer figures on a loose grid, 20 projectiles,
// 1000 particles.
void BuildBusyScene() {
  Begin();
  MakePlayer();
  for (int i = 0; i < 11; ++i) {
    auto f = TFigureAI::New();
    f->Init(1, minion_settings, 300 + 120 * (i % 6), 150 + 200 * (i / 6));
  }
  EngageAll();
  AddProjectiles(20);
  AddParticles(1000);
}

// A game as it starts (player, three full groups, the boss), everyone
// engaged, a dozen projectiles, a thousand particles and a few drops.
void BuildBusiestGame() {
  Begin();
  MakePlayer();
  struct Place {
    int x, y, maxcount;
  };
  for (const Place& p : {Place{190, 160, 3}, Place{512, 330, 4}, Place{834, 500, 3}}) {
    TFigSpawnpoint::New()->Init(1, minion_settings, p.x, p.y, 80, p.maxcount);
  }
  TFigSpawnpoint::SpawnAll(1);
  boss = TFigureAI::New();
  boss->Init(2, boss_settings, 834, 160);
  EngageAll();
  AddProjectiles(12);
  AddParticles(1000);
  for (int typ = 0; typ < 3; ++typ) TDrop::New()->Init(400 + 100 * typ, 560, typ, 3);
}

template <void (*Build)()>
void BM_UpdateTick(benchmark::State& state) {
  std::size_t particles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Build();
    state.ResumeTiming();
    OneTick();
    particles = particle_list.Size();
  }
  state.counters["figures"] = static_cast<double>(figure_list.Size());
  state.counters["particles_after"] = static_cast<double>(particles);
  ResetWorld();
}

BENCHMARK_TEMPLATE(BM_UpdateTick, BuildBusyScene)
    ->Name("UpdateTick/BusyScene")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateTick, BuildBusiestGame)
    ->Name("UpdateTick/BusiestGame")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
