#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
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

// Rand and Rnd are the game's own steps over the generator's raw outputs:
// the same draws on every build (these were checked on the Windows build
// under Wine and the WebAssembly build under node too).
TEST(Random, DrawsAreTheSameOnEveryBuild) {
  SeedRnd(42);
  std::vector<int> degrees, wide, any;
  for (int i = 0; i < 6; ++i) degrees.push_back(Rand(0, 359));
  // A count just above 2^30 has its draws redone a quarter of the time.
  for (int i = 0; i < 4; ++i) wide.push_back(Rand(0, (1 << 30) + 1));
  for (int i = 0; i < 3; ++i) any.push_back(Rand(INT_MIN, INT_MAX));
  std::vector<std::uint64_t> reals;
  for (int i = 0; i < 3; ++i) {
    const double v = Rnd(0.2, 1.0);
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    reals.push_back(bits);
  }
  EXPECT_EQ(degrees, (std::vector<int>{134, 286, 342, 66, 263, 280}));
  EXPECT_EQ(wide, (std::vector<int>{167523737, 167497844, 107347253, 62366802}));
  EXPECT_EQ(any, (std::vector<int>{-175024694, 1572714583, -714216076}));
  EXPECT_EQ(reals, (std::vector<std::uint64_t>{0x3fd41d6247eb93bc, 0x3fe710100d12206e,
                                               0x3fcf606548021b9d}));
}

#if defined(__GLIBCXX__)
// The steps are those of the library the Linux builds were built with, so
// that the games they recorded draw the same numbers: for every range the
// game uses and the awkward ones, from the same raw outputs.
TEST(Random, DrawsAreThoseOfTheLinuxBuildsLibrary) {
  const std::pair<int, int> ranges[] = {{0, 359},     {1, 5},
                                        {0, 2},       {400, 600},
                                        {0, 80},      {-3, 3},
                                        {7, 7},       {0, (1 << 30) + 1},
                                        {0, INT_MAX}, {INT_MIN, INT_MAX},
                                        {INT_MIN, -1}};
  const std::pair<double, double> reals[] = {{0.2, 1.0}, {-0.5, 0.5}, {2.4, 4.0}, {0, 1e-300}};
  for (std::uint32_t seed : {1u, 42u, 4000000000u}) {
    SeedRnd(seed);
    std::mt19937 library(seed);
    for (int i = 0; i < 2000; ++i) {
      for (const auto& [a, b] : ranges)
        ASSERT_EQ(Rand(a, b), std::uniform_int_distribution<int>(a, b)(library))
            << "seed " << seed << ", draw " << i << ", " << a << ".." << b;
      for (const auto& [a, b] : reals) {
        const double u = std::generate_canonical<double, 53>(library);
        const double v = a + (b - a) * u;
        ASSERT_EQ(Rnd(a, b), v < b ? v : a) << "seed " << seed << ", draw " << i;
      }
    }
  }
}
#endif

// The game seeds from the system's entropy source: seeds drawn one right
// after the other (as two starts that load equally fast would) differ, unlike
// a clock that counts milliseconds since the start.
TEST(Random, EntropySeedsDifferFromDrawToDraw) {
  std::set<std::uint32_t> seeds;
  for (int i = 0; i < 16; ++i) seeds.insert(EntropySeed());
  EXPECT_GE(seeds.size(), 15u);
}

}  // namespace
