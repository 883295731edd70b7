// One call of each of the rules' maths functions, in nanoseconds: the
// game's own (the same bits everywhere) beside the C library's, which
// replays of format 1 still use. Arguments as the rules pass them: float
// rotations, whole degrees, offsets between figures.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/mathx.h"

namespace {

struct Arguments {
  std::vector<double> degrees, ys, xs, sines;
  std::vector<float> falloffs;
  Arguments() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> turn(-360, 360), side(-900, 900), sine(-1, 1), q(-9, 0);
    for (int i = 0; i < 1024; ++i) {
      degrees.push_back(i % 2 ? turn(rng) : static_cast<double>(i % 360));
      ys.push_back(side(rng));
      xs.push_back(side(rng));
      sines.push_back(sine(rng));
      falloffs.push_back(q(rng));
    }
  }
};
const Arguments& Args() {
  static const Arguments args;
  return args;
}

// One call of `f` on the i-th arguments per iteration, with the rules'
// arithmetic `math`.
template <class F>
void Calls(benchmark::State& state, RulesMath math, F f) {
  rules_math = math;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(Args(), i));
    i = (i + 1) & 1023;
  }
  rules_math = RulesMath::kOwn;
}

template <RulesMath kMath>
void BM_SinCos(benchmark::State& state) {
  Calls(state, kMath,
        [](const Arguments& a, std::size_t i) { return Sin(a.degrees[i]) + Cos(a.degrees[i]); });
}

template <RulesMath kMath>
void BM_ATan2(benchmark::State& state) {
  Calls(state, kMath, [](const Arguments& a, std::size_t i) { return ATan2(a.ys[i], a.xs[i]); });
}

template <RulesMath kMath>
void BM_ASin(benchmark::State& state) {
  Calls(state, kMath, [](const Arguments& a, std::size_t i) { return ASin(a.sines[i]); });
}

template <RulesMath kMath>
void BM_Exp(benchmark::State& state) {
  Calls(state, kMath, [](const Arguments& a, std::size_t i) { return Exp(a.falloffs[i]); });
}

BENCHMARK_TEMPLATE(BM_SinCos, RulesMath::kOwn)->Name("SinPlusCos/own");
BENCHMARK_TEMPLATE(BM_SinCos, RulesMath::kLibrary)->Name("SinPlusCos/library");
BENCHMARK_TEMPLATE(BM_ATan2, RulesMath::kOwn)->Name("ATan2/own");
BENCHMARK_TEMPLATE(BM_ATan2, RulesMath::kLibrary)->Name("ATan2/library");
BENCHMARK_TEMPLATE(BM_ASin, RulesMath::kOwn)->Name("ASin/own");
BENCHMARK_TEMPLATE(BM_ASin, RulesMath::kLibrary)->Name("ASin/library");
BENCHMARK_TEMPLATE(BM_Exp, RulesMath::kOwn)->Name("Exp/own");
BENCHMARK_TEMPLATE(BM_Exp, RulesMath::kLibrary)->Name("Exp/library");

}  // namespace

BENCHMARK_MAIN();
