#include "platform/random.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>

namespace {
std::mt19937 generator(0);
}

void SeedRnd(std::uint32_t seed) { generator.seed(seed); }

std::uint32_t EntropySeed() {
  try {
    return std::random_device{}();
  } catch (const std::exception&) {
    // No entropy source: the wall clock in nanoseconds still differs from
    // start to start.
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
}

double Rnd(double a, double b) {
  if (a > b) std::swap(a, b);
  double u = std::generate_canonical<double, 53>(generator);
  double v = a + (b - a) * u;
  // Rounding can land on the upper bound; keep the interval half-open.
  return v < b ? v : a;
}

int Rand(int a, int b) {
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(generator);
}

std::uint32_t NextSeed() { return static_cast<std::uint32_t>(generator()); }

std::uint64_t RndStateHash() {
  // The next two outputs of a copy tell where in its sequence the generator
  // stands (a draw more or less, another seed); the copy leaves the game's
  // own sequence untouched.
  std::mt19937 copy = generator;
  const std::uint64_t high = copy();
  return high << 32 | copy();
}
