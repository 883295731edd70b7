// Prints digests of the rules' maths: the random draws of a few seeds and
// the results of Sin, Cos, ATan2, ASin, Exp, Pow4 and Hypot over 200,000
// arguments each, as FNV-1a hashes of their bits. Built by
// scripts/rules_math_agreement.sh for Linux, Windows (run by Wine) and the
// browser's WebAssembly (run by node) from the same two source files; the
// outputs must be the same line for line.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <random>

#include "core/fnv_hash.h"
#include "core/mathx.h"
#include "platform/random.h"

namespace {

// Arguments from raw generator outputs alone (the standard fixes those),
// scaled by exact steps: the same arguments on every build.
struct Arguments {
  std::mt19937 raw{20270102};
  double Unit() {
    const double high = raw() >> 5;  // 27 bits, then 26 more
    const double low = raw() >> 6;
    return high * 0x1p-27 + low * 0x1p-53;
  }
  double Between(double a, double b) { return a + (b - a) * Unit(); }
};

void Print(const char* what, const Fnv1aHash& d) {
  std::printf("%-28s %016" PRIx64 "\n", what, d.Value());
}

}  // namespace

int main() {
  for (std::uint32_t seed : {1u, 42u, 4000000000u}) {
    SeedRnd(seed);
    Fnv1aHash d;
    for (int i = 0; i < 20000; ++i) {
      d.Add(Rand(0, 359));
      d.Add(Rand(1, 5));
      d.Add(Rand(400, 600));
      d.Add(Rand(-2147483647 - 1, 2147483647));
      d.Add(Rnd(0.2, 1.0));
      d.Add(Rnd(-0.5, 0.5));
    }
    d.Add(RndStateHash());
    char what[64];
    std::snprintf(what, sizeof what, "draws of seed %u", seed);
    Print(what, d);
  }
  constexpr int kCount = 200000;
  Arguments args;
  Fnv1aHash sin, cos, atan2, asin, exp, pow4, hypot;
  for (int i = 0; i < kCount; ++i) {
    // Whole degrees, float rotations and doubles from all over.
    const double deg = i % 3 == 0 ? static_cast<double>(i % 720 - 360)
                       : i % 3 == 1
                           ? static_cast<double>(static_cast<float>(args.Between(-720, 720)))
                           : args.Between(-1e6, 1e6);
    sin.Add(Sin(deg));
    cos.Add(Cos(deg));
    const float y = static_cast<float>(args.Between(-1000, 1000));
    const float x = static_cast<float>(args.Between(-1000, 1000));
    atan2.Add(ATan2(y, x));
    asin.Add(ASin(args.Between(-1, 1)));
    exp.Add(Exp(static_cast<float>(-args.Between(0, 100))));
    pow4.Add(Pow4(static_cast<float>(args.Between(0, 4))));
    hypot.Add(Hypot(x, y));
  }
  Print("Sin", sin);
  Print("Cos", cos);
  Print("ATan2", atan2);
  Print("ASin", asin);
  Print("Exp", exp);
  Print("Pow4", pow4);
  Print("Hypot", hypot);
  return 0;
}
