#pragma once

#include <chrono>

// Milliseconds since the program started.
int Millisecs();

// A fixed-rate timer: Wait blocks (sleeping) until at least one tick has
// passed since the previous wait and returns the number of ticks since then.
class FrameTimer {
public:
  explicit FrameTimer(int hz);
  int Wait();

private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point start_;
  long long last_tick_ = 0;
};
