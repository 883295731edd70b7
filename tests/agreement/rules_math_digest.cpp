// Prints digests of the rules' maths: the random draws of a few seeds and
// the results of Sin, Cos, ATan2, ASin, Exp, Pow4 and Hypot over 200,000
// arguments each, as FNV-1a hashes of their bits. Built by
// scripts/rules_math_agreement.sh for Linux, Windows (run by Wine) and the
// browser's WebAssembly (run by node) from the same two source files; the
// outputs must be the same line for line.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/mathx.h"
#include "platform/random.h"

namespace {

class Digest {
public:
  template <class T>
  void Add(T v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001b3ull;
  }
  std::uint64_t Value() const { return h_; }

private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Arguments from raw generator outputs alone (the standard fixes those),
// scaled by exact steps: the same arguments on every build.
struct Arguments {
  std::mt19937 raw{20270102};
  double Unit() { return static_cast<double>(raw() >> 5) * 0x1p-27 + static_cast<double>(raw() >> 6) * 0x1p-53; }
  double Between(double a, double b) { return a + (b - a) * Unit(); }
};

void Print(const char* what, const Digest& d) {
  std::printf("%-28s %016" PRIx64 "\n", what, d.Value());
}

}  // namespace

int main() {
  for (std::uint32_t seed : {1u, 42u, 4000000000u}) {
    SeedRnd(seed);
    Digest d;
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
  Digest sin, cos, atan2, asin, exp, pow4, hypot;
  for (int i = 0; i < kCount; ++i) {
    // Whole degrees, float rotations and doubles from all over.
    const double deg = i % 3 == 0   ? static_cast<double>(i % 720 - 360)
                       : i % 3 == 1 ? static_cast<double>(static_cast<float>(args.Between(-720, 720)))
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
