#include "platform/random.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

// Rand and Rnd turn the generator's raw 32-bit outputs (which the C++
// standard fixes for std::mt19937) into numbers by steps of their own, not
// by the standard library's distributions, whose algorithms each library
// chooses: the same seed gives the same game everywhere. The steps are
// those the Linux builds' library takes, so games recorded there before
// still play the same.

namespace {
std::mt19937 generator(0);

std::uint32_t Next() { return static_cast<std::uint32_t>(generator()); }

// Uniform in [0, 1): two outputs make 64 random bits, rounded to a double.
double RndUnit() {
  const double low = Next();
  const double high = Next();
  const double u = (low + high * 0x1p32) * 0x1p-64;
  // The rounding can reach 1; the largest double below it stands in.
  return u < 1 ? u : 0x1.fffffffffffffp-1;
}
}  // namespace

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
  const double v = a + (b - a) * RndUnit();
  // Rounding can land on the upper bound; keep the interval half-open.
  return v < b ? v : a;
}

int Rand(int a, int b) {
  if (a > b) std::swap(a, b);
  const std::uint32_t span = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
  if (span == UINT32_MAX) return static_cast<int>(static_cast<std::uint32_t>(a) + Next());
  // An output times the count of values, the high 32 bits taken: uniform
  // once the few products whose low half falls below 2^32 mod count are
  // drawn again.
  const std::uint32_t count = span + 1;
  std::uint64_t product = std::uint64_t{Next()} * count;
  if (static_cast<std::uint32_t>(product) < count) {
    const std::uint32_t threshold = (0u - count) % count;
    while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{Next()} * count;
  }
  return static_cast<int>(static_cast<std::uint32_t>(a) +
                          static_cast<std::uint32_t>(product >> 32));
}

std::uint32_t NextSeed() { return Next(); }

std::uint64_t RndStateHash() {
  // The next two outputs of a copy tell where in its sequence the generator
  // stands (a draw more or less, another seed); the copy leaves the game's
  // own sequence untouched.
  std::mt19937 copy = generator;
  const std::uint64_t high = copy();
  return high << 32 | copy();
}
