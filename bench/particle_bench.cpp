// Creating and retiring a fight's worth of particles, in microseconds per
// frame: the game's pooled particles (TParticle::New) next to particles that
// take one heap allocation each (make_shared), the yardstick. Both kinds go
// through the same Init, the same particle_list and the same UpdateAll, and
// they take turns within one run, so the machine's load falls on both alike.
// The counters give the medians and 95th percentiles of each kind and the
// ratios heap / pooled (above 1: the pool is faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/reset.h"
#include "core/tables.h"
#include "core/world.h"
#include "light/particle.h"
#include "platform/random.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Kind { kPooled, kHeap };

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// The same numbers for both kinds: positions, speeds and lifetimes of the
// particles a fight creates (lifetimes 50 to 600 ms, as the creators pass).
struct Spark {
  float x, y, vx, vy;
  int lifetime;
};

std::vector<Spark> Sparks(std::size_t n) {
  SeedRnd(42);
  std::vector<Spark> out(n);
  for (Spark& s : out) {
    s = {static_cast<float>(Rnd(48, 975)), static_cast<float>(Rnd(48, 591)),
         static_cast<float>(Rnd(-2, 2)), static_cast<float>(Rnd(-2, 2)), Rand(50, 600)};
  }
  return out;
}

void Create(Kind kind, const Spark& s) {
  auto p = kind == Kind::kPooled ? TParticle::New() : std::make_shared<TParticle>();
  p->Init(s.x, s.y, s.vx, s.vy, 0.5f, color_attack, s.lifetime, 1.0f);
}

// One frame of a fight's particles: the frame's new ones, then the update
// that moves the living and retires the expired.
double FrameUs(Kind kind, const std::vector<Spark>& sparks, std::size_t& next, int per_frame) {
  const auto start = Clock::now();
  for (int i = 0; i < per_frame; ++i) {
    Create(kind, sparks[next]);
    next = (next + 1) % sparks.size();
  }
  TParticle::UpdateAll();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void Report(benchmark::State& state, const std::vector<double>& pooled,
            const std::vector<double>& heap) {
  const double pooled_p50 = Percentile(pooled, 0.5), heap_p50 = Percentile(heap, 0.5);
  const double pooled_p95 = Percentile(pooled, 0.95), heap_p95 = Percentile(heap, 0.95);
  state.counters["pooled_p50_us"] = pooled_p50;
  state.counters["pooled_p95_us"] = pooled_p95;
  state.counters["heap_p50_us"] = heap_p50;
  state.counters["heap_p95_us"] = heap_p95;
  state.counters["ratio_p50"] = heap_p50 / pooled_p50;
  state.counters["ratio_p95"] = heap_p95 / pooled_p95;
  state.counters["pool_blocks"] = static_cast<double>(TParticle::Pool().Capacity());
}

// A whole fight's worth at once: 2500 particles created in one frame and all
// retired in the next, the worst a frame can see.
void BM_ParticleWave(benchmark::State& state) {
  constexpr int kWave = 2500;
  ResetWorld();
  const auto sparks = Sparks(kWave);
  std::vector<double> pooled, heap;
  int turn = 0;
  for (auto _ : state) {
    double total = 0;
    // Alternate which kind goes first, so neither always follows the other.
    for (int k = 0; k < 2; ++k) {
      const Kind kind = (turn + k) % 2 == 0 ? Kind::kPooled : Kind::kHeap;
      game_time = 0;
      std::size_t next = 0;
      const double create = FrameUs(kind, sparks, next, kWave);
      game_time = 1000;
      const double retire = FrameUs(kind, sparks, next, 0);
      benchmark::DoNotOptimize(particle_list.Size());
      (kind == Kind::kPooled ? pooled : heap).push_back(create + retire);
      total += create + retire;
    }
    ++turn;
    state.SetIterationTime(total / 1e6);
  }
  Report(state, pooled, heap);
  ResetWorld();
}
BENCHMARK(BM_ParticleWave)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

// A rolling fight: every frame 120 new particles with lifetimes of 50 to
// 600 ms, about 2400 alive. Each turn builds the fight up untimed, then times
// 60 frames of it; the kinds take turns.
void BM_ParticleRollingFight(benchmark::State& state) {
  constexpr int kPerFrame = 120;
  constexpr int kRampFrames = 40;  // longer than the longest lifetime
  constexpr int kTimedFrames = 60;
  ResetWorld();
  const auto sparks = Sparks(8191);
  std::vector<double> pooled, heap;
  std::size_t alive = 0;
  int turn = 0;
  for (auto _ : state) {
    double total = 0;
    for (int k = 0; k < 2; ++k) {
      const Kind kind = (turn + k) % 2 == 0 ? Kind::kPooled : Kind::kHeap;
      ClearObjectLists();
      std::size_t next = 0;
      int t = 0;
      for (int f = 0; f < kRampFrames; ++f, t += 16) {
        game_time = t;
        FrameUs(kind, sparks, next, kPerFrame);
      }
      for (int f = 0; f < kTimedFrames; ++f, t += 16) {
        game_time = t;
        const double us = FrameUs(kind, sparks, next, kPerFrame);
        (kind == Kind::kPooled ? pooled : heap).push_back(us);
        total += us;
      }
      alive = particle_list.Size();
    }
    ++turn;
    state.SetIterationTime(total / 1e6);
  }
  Report(state, pooled, heap);
  state.counters["alive"] = static_cast<double>(alive);
  ResetWorld();
}
BENCHMARK(BM_ParticleRollingFight)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
