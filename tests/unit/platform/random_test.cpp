#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

constexpr int kDraws = 20000;

TEST(Random, RndStaysInTheHalfOpenRangeWhicheverWayRound) {
  SeedRnd(1);
  const std::vector<std::pair<double, double>> ranges = {{0, 1}, {1, 0}, {-5, 2.5}, {360, -360}};
  for (const auto& [a, b] : ranges) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    double seen_lo = hi, seen_hi = lo;
    for (int i = 0; i < kDraws; ++i) {
      const double v = Rnd(a, b);
      ASSERT_GE(v, lo) << a << ", " << b;
      ASSERT_LT(v, hi) << a << ", " << b;
      seen_lo = std::min(seen_lo, v);
      seen_hi = std::max(seen_hi, v);
    }
    // Spread over the whole range, not stuck in a part of it.
    EXPECT_LT(seen_lo, lo + (hi - lo) * 0.01) << a << ", " << b;
    EXPECT_GT(seen_hi, hi - (hi - lo) * 0.01) << a << ", " << b;
  }
}

TEST(Random, RndOfAnEmptyRangeIsItsEnd) { EXPECT_EQ(Rnd(3.5, 3.5), 3.5); }

TEST(Random, RandReachesBothEndsAndNothingBeyond) {
  SeedRnd(2);
  const std::vector<std::pair<int, int>> ranges = {{1, 6}, {6, 1}, {-3, 3}, {0, 1}, {5, 5}};
  for (const auto& [a, b] : ranges) {
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) seen.insert(Rand(a, b));
    std::set<int> all;
    for (int v = std::min(a, b); v <= std::max(a, b); ++v) all.insert(v);
    EXPECT_EQ(seen, all) << a << ", " << b;
  }
}

TEST(Random, RandCoversTheWholeIntRange) {
  SeedRnd(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    const int v = Rand(INT_MAX, INT_MIN);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, SameSeedSameSequence) {
  auto sequence = [](std::uint32_t seed) {
    SeedRnd(seed);
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(Rnd(0, 100));
      out.push_back(Rand(0, 1000));
    }
    return out;
  };
  EXPECT_EQ(sequence(42), sequence(42));
  EXPECT_NE(sequence(42), sequence(43));
}

// The game seeds from the system's entropy source: seeds drawn one right
// after the other (as two starts that load equally fast would) differ, unlike
// a clock that counts milliseconds since the start.
TEST(Random, EntropySeedsDifferFromDrawToDraw) {
  std::set<std::uint32_t> seeds;
  for (int i = 0; i < 16; ++i) seeds.insert(EntropySeed());
  EXPECT_GE(seeds.size(), 15u);
}

}  // namespace
