/*
 * Measures elapsed milliseconds and paces a loop in whole ticks counted from a fixed start, so
 * late wake-ups do not add up.
 */
#include "platform/timer.h"

#include <thread>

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

int FrameTimer::Wait() {
  long long now_tick = (Clock::now() - start_) / period_;
  if (now_tick <= last_tick_) {
    // Sleep to the start of the next tick instead of spinning.
    std::this_thread::sleep_until(start_ + period_ * (last_tick_ + 1));
    now_tick = (Clock::now() - start_) / period_;
    if (now_tick <= last_tick_) now_tick = last_tick_ + 1;
  }
  // Ticks missed by a slow caller are counted too: with the last tick at 5, a call during tick 8
  // returns 3 without sleeping.
  int ticks = static_cast<int>(now_tick - last_tick_);
  last_tick_ = now_tick;
  return ticks;
}
