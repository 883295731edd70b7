#include "platform/timer.h"

#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
const auto program_start = std::chrono::steady_clock::now();
}

int Millisecs() {
  auto d = std::chrono::steady_clock::now() - program_start;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

FrameTimer::FrameTimer(int hz)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz))),
      start_(Clock::now()) {}

#ifdef __EMSCRIPTEN__
// The browser draws the page and runs its events only while the game
// sleeps, so every wait hands it a turn, even when the frame came late.
int FrameTimer::Wait() {
  long long now_tick = (Clock::now() - start_) / period_;
  const auto next = start_ + period_ * (last_tick_ + 1);
  const auto ahead = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
  emscripten_sleep(now_tick <= last_tick_ && ahead > 0 ? static_cast<unsigned>(ahead) : 0);
  now_tick = (Clock::now() - start_) / period_;
  if (now_tick <= last_tick_) now_tick = last_tick_ + 1;
  const int ticks = static_cast<int>(now_tick - last_tick_);
  last_tick_ = now_tick;
  return ticks;
}
#else
int FrameTimer::Wait() {
  long long now_tick = (Clock::now() - start_) / period_;
  if (now_tick <= last_tick_) {
    // Sleep to the start of the next tick instead of spinning.
    std::this_thread::sleep_until(start_ + period_ * (last_tick_ + 1));
    now_tick = (Clock::now() - start_) / period_;
    if (now_tick <= last_tick_) now_tick = last_tick_ + 1;
  }
  int ticks = static_cast<int>(now_tick - last_tick_);
  last_tick_ = now_tick;
  return ticks;
}
#endif
