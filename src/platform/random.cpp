#include "platform/random.h"

#include <algorithm>
#include <random>

namespace {
std::mt19937 generator(0);
}

void SeedRnd(std::uint32_t seed) { generator.seed(seed); }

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
