#pragma once

// What the benchmarks that draw with real OpenGL share: the percentiles of
// timed samples as counters, and a main that opens an offscreen window (the
// offscreen driver unless SDL_VIDEODRIVER names another) before the
// benchmarks run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/window.h"

// The p-th percentile (0 to 1) of `v`, the nearest sample; 0 when empty.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Counters NAME_p50 and NAME_p95 of the samples `ms`.
inline void PercentileCounters(benchmark::State& state, const std::string& name,
                               const std::vector<double>& ms) {
  state.counters[name + "_p50"] = Percentile(ms, 0.5);
  state.counters[name + "_p95"] = Percentile(ms, 0.95);
}

// Runs the benchmarks named on the command line with the drawing layer of a
// 1024 × 768 window titled `title`; a window that cannot open ends it with
// status 1, the message led by `program`.
inline int RunInOffscreenWindow(int argc, char** argv, const char* title, const char* program) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<Window> window;
  try {
    window = Window::Open(title, 1024, 768);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 1;
  }
  SetGraphics(&window->graphics());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SetGraphics(nullptr);
  return 0;
}
