#include "core/mathx.h"

#include <cstddef>
#include <cstring>
#include <limits>

// Compiled with -ffp-contract=off (see CMakeLists.txt): every line below
// depends on each product being rounded on its own.

RulesMath rules_math = RulesMath::kOwn;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A double's bits and back (std::bit_cast is not in every library the game
// is built with).
std::uint64_t BitsOf(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
double FromBits(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// A double-double: the value hi + lo, with |lo| at most half a unit in the
// last place of hi; some 106 bits of precision.
struct DD {
  double hi = 0;
  double lo = 0;
};

// The exact sum, as its rounding and the rounding's error.
DD TwoSum(double a, double b) {
  const double s = a + b;
  const double b_part = s - a;
  return {s, (a - (s - b_part)) + (b - b_part)};
}

// The same for |a| >= |b| (or a = 0), in three operations.
DD QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo with at most 26 significant bits in each half, so that their
// products are exact.
DD Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// The exact product of two doubles (away from overflow and underflow).
DD TwoProd(double a, double b) {
  const double p = a * b;
  const DD x = Split(a);
  const DD y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

DD Neg(DD a) { return {-a.hi, -a.lo}; }

DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  s.lo += a.lo + b.lo;
  return QuickTwoSum(s.hi, s.lo);
}

DD Mul(DD a, DD b) {
  DD p = TwoProd(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(p.hi, p.lo);
}

DD Div(DD a, DD b) {
  const double q = a.hi / b.hi;
  const DD p = TwoProd(q, b.hi);
  const double r = (((a.hi - p.hi) - p.lo) + a.lo - q * b.lo) / b.hi;
  return QuickTwoSum(q, r);
}

// pi / 180 and 180 / pi as double-doubles.
constexpr DD kRadiansPerDegree{0x1.1df46a2529d39p-6, 0x1.5c1d8becdd291p-62};
constexpr DD kDegreesPerRadian{0x1.ca5dc1a63c1f8p+5, -0x1.1e7ab456405f9p-49};

// The arc tangents of 0, 1/8, 2/8, ... 8/8 in degrees.
constexpr DD kAtanOfEighths[9] = {
    {0, 0},
    {0x1.c80044927fe83p+2, -0x1.2a9346eb4b87bp-53},
    {0x1.c128e80fae02ep+3, -0x1.0fc10e257c651p-53},
    {0x1.48e58fac13547p+4, 0x1.bdef92fae944fp-51},
    {0x1.a90a731a61dc4p+4, -0x1.80b27b26e182bp-51},
    {0x1.000b0659f5545p+5, 0x1.0e62435c62f2fp-49},
    {0x1.26f58ce59e23cp+5, 0x1.80b27b26e182bp-50},
    {0x1.497cc65551cf8p+5, -0x1.2dd089737cc28p-49},
    {45, 0},
};

// The remainder of a / 360 for a finite a >= 0, exactly.
double TurnRemainder(double a) {
  if (a < 360) return a;
  if (a < 0x1p52) {
    // a and the whole multiple of 360 are both multiples of a's last unit,
    // and their difference is smaller than a: it is exact. The quotient's
    // rounding can reach the next whole number; one turn less then.
    const double q = static_cast<double>(static_cast<std::int64_t>(a / 360));
    const double r = a - q * 360;
    return r < 0 ? a - (q - 1) * 360 : r;
  }
  // a is a whole number m * 2^e: its remainder in whole numbers.
  const std::uint64_t bits = BitsOf(a);
  const int e = static_cast<int>(bits >> 52) - 1075;
  std::uint64_t r = ((bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52) % 360;
  for (int i = 0; i < e; ++i) r = r * 2 % 360;
  return static_cast<double>(r);
}

// An angle in [0, 360) as a quarter turn and the rest, in [-45, 45]; each
// subtraction is exact.
struct Quarter {
  int turn;
  double deg;
};
Quarter SplitQuarter(double r) {
  if (r <= 45) return {0, r};
  if (r <= 135) return {1, r - 90};
  if (r <= 225) return {2, r - 180};
  if (r <= 315) return {3, r - 270};
  return {0, r - 360};
}

DD Radians(double deg) { return Mul({deg, 0}, kRadiansPerDegree); }

// The polynomial with coefficients c (the highest power's first) at z, by
// Horner's rule.
template <std::size_t N>
double Horner(const double (&c)[N], double z) {
  double p = c[0];
#pragma GCC unroll 16
  for (std::size_t i = 1; i < N; ++i) p = c[i] + z * p;
  return p;
}

// sin and cos of t for |t| <= pi/4 by their series, far enough that the
// first term left out is below 2^-58 of the result. The leading terms are
// added last (the cosine's 1 - t^2/2 with its rounding error carried), so
// the result is rounded about once.
double SinNear0(DD t) {
  // (-1)^k / (2k + 1)! for k = 8 ... 1
  constexpr double kTerms[] = {
      1.0 / 355687428096000, -1.0 / 1307674368000, 1.0 / 6227020800, -1.0 / 39916800,
      1.0 / 362880,          -1.0 / 5040,          1.0 / 120,        -1.0 / 6};
  const double z = t.hi * t.hi;
  return t.hi + (t.hi * (z * Horner(kTerms, z)) + t.lo * (1 - 0.5 * z));
}

double CosNear0(DD t) {
  // (-1)^k / (2k)! for k = 8 ... 2
  constexpr double kTerms[] = {
      1.0 / 20922789888000, -1.0 / 87178291200, 1.0 / 479001600, -1.0 / 3628800,
      1.0 / 40320,          -1.0 / 720,         1.0 / 24};
  const DD z = TwoProd(t.hi, t.hi);
  const double half = 0.5 * z.hi;
  const double w = 1 - half;
  const double tail = z.hi * z.hi * Horner(kTerms, z.hi) - t.hi * t.lo;
  return w + ((((1 - w) - half) - 0.5 * z.lo) + tail);
}

double OwnSin(double deg) {
  const double a = std::abs(deg);
  if (!(a <= std::numeric_limits<double>::max())) return kNaN;
  const Quarter q = SplitQuarter(TurnRemainder(a));
  const DD t = Radians(q.deg);
  double v = 0;
  switch (q.turn) {
    case 0:
      v = SinNear0(t);
      break;
    case 1:
      v = CosNear0(t);
      break;
    case 2:
      v = -SinNear0(t);
      break;
    default:
      v = -CosNear0(t);
  }
  return std::signbit(deg) ? -v : v;
}

double OwnCos(double deg) {
  const double a = std::abs(deg);
  if (!(a <= std::numeric_limits<double>::max())) return kNaN;
  const Quarter q = SplitQuarter(TurnRemainder(a));
  const DD t = Radians(q.deg);
  switch (q.turn) {
    case 0:
      return CosNear0(t);
    case 1:
      return -SinNear0(t);
    case 2:
      return -CosNear0(t);
    default:
      return SinNear0(t);
  }
}

// The arc tangent of v in [0, 1] in degrees: that of the nearest eighth c
// plus atan((v - c) / (1 + v c)), whose argument is at most 1/16 and whose
// series then ends after eight terms.
DD AtanDegrees(DD v) {
  const int i = static_cast<int>(v.hi * 8 + 0.5);
  const double c = i * 0.125;
  const DD num = Add(TwoSum(v.hi, -c), {v.lo, 0});
  const DD vc = TwoProd(v.hi, c);
  DD den = TwoSum(1, vc.hi);
  den = QuickTwoSum(den.hi, den.lo + (vc.lo + v.lo * c));
  const DD u = Div(num, den);
  // (-1)^k / (2k + 1) for k = 7 ... 1
  constexpr double kTerms[] = {-1.0 / 15, 1.0 / 13, -1.0 / 11, 1.0 / 9,
                               -1.0 / 7,  1.0 / 5,  -1.0 / 3};
  const double z = u.hi * u.hi;
  const double p = Horner(kTerms, z);
  const DD radians = QuickTwoSum(u.hi, u.lo + u.hi * (z * p));
  return Add(kAtanOfEighths[i], Mul(radians, kDegreesPerRadian));
}

// The arc tangent of the slope y / x in degrees for 0 <= y, 0 <= x, not
// both 0; above 45 degrees through that of x / y.
DD AtanOfSlope(DD y, DD x) {
  if (y.hi > x.hi) return Add({90, 0}, Neg(AtanDegrees(Div(x, y))));
  return AtanDegrees(Div(y, x));
}

double OwnATan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  double ax = std::abs(x);
  double ay = std::abs(y);
  // The directions towards infinity.
  if (std::isinf(ax) || std::isinf(ay)) {
    const bool both = std::isinf(ax) && std::isinf(ay);
    ax = both || std::isinf(ax) ? 1 : 0;
    ay = both || std::isinf(ay) ? 1 : 0;
  }
  DD deg;
  if (ay == 0 || ax == 0 || ax == ay) {
    // The axes and the diagonals, along which a figure's keys step, at
    // once; the series gives the same there.
    deg.hi = ay == 0 ? 0 : ax == 0 ? 90 : 45;
  } else {
    // Scaled by a power of two (exact) into a range where the splits of
    // the exact products neither overflow nor lose bits to underflow.
    const double m = ax > ay ? ax : ay;
    const double scale = m > 0x1p500 ? 0x1p-600 : m < 0x1p-500 ? 0x1p600 : 1;
    deg = AtanOfSlope({ay * scale, 0}, {ax * scale, 0});
  }
  if (std::signbit(x)) deg = Add({180, 0}, Neg(deg));
  const double r = deg.hi + deg.lo;
  return std::signbit(y) ? -r : r;
}

double OwnASin(double v) {
  const double a = std::abs(v);
  if (!(a <= 1)) return kNaN;
  // asin a = atan(a / sqrt(1 - a^2)), with 1 - a^2 and its root as
  // double-doubles: near a = 1 the difference keeps its low bits.
  const DD sq = a < 0x1p-500 ? DD{} : TwoProd(a, a);
  DD w = TwoSum(1, -sq.hi);
  w = QuickTwoSum(w.hi, w.lo - sq.lo);
  double deg = 90;
  if (w.hi > 0) {
    const double r = std::sqrt(w.hi);
    const DD rr = TwoProd(r, r);
    const DD root = QuickTwoSum(r, (((w.hi - rr.hi) - rr.lo) + w.lo) / (2 * r));
    const DD d = AtanOfSlope({a, 0}, root);
    deg = d.hi + d.lo;
  }
  return std::signbit(v) ? -deg : deg;
}

// ln 2 to 42 significant bits (k times it is exact for |k| < 2^11) and the
// rest.
constexpr double kLn2Hi = 0x1.62e42fefa3800p-1;
constexpr double kLn2Lo = 0x1.ef35793c76730p-45;
constexpr double kLog2E = 0x1.71547652b82fep+0;

// 2^e for -1022 <= e <= 1023.
double Pow2(int e) { return FromBits(static_cast<std::uint64_t>(e + 1023) << 52); }

// e^x = 2^k e^r with |r| <= ln 2 / 2, e^r by its series to r^13 / 13!.
double OwnExp(double x) {
  if (std::isnan(x)) return kNaN;
  if (x > 709.8) return std::numeric_limits<double>::infinity();
  if (x < -745.2) return 0;
  const double kd = x * kLog2E;
  const int k = static_cast<int>(kd < 0 ? kd - 0.5 : kd + 0.5);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;
  // 1/n! for n = 13 ... 0
  constexpr double kTerms[] = {1.0 / 6227020800,
                               1.0 / 479001600,
                               1.0 / 39916800,
                               1.0 / 3628800,
                               1.0 / 362880,
                               1.0 / 40320,
                               1.0 / 5040,
                               1.0 / 720,
                               1.0 / 120,
                               1.0 / 24,
                               1.0 / 6,
                               1.0 / 2,
                               1.0,
                               1.0};
  const double p = Horner(kTerms, r);
  // Scaled in two steps, each within the range of doubles.
  return p * Pow2(k / 2) * Pow2(k - k / 2);
}

}  // namespace

double Sin(double deg) { return rules_math == RulesMath::kOwn ? OwnSin(deg) : LibrarySin(deg); }

double Cos(double deg) { return rules_math == RulesMath::kOwn ? OwnCos(deg) : LibraryCos(deg); }

double ATan2(double y, double x) {
  return rules_math == RulesMath::kOwn ? OwnATan2(y, x) : LibraryATan2(y, x);
}

double ASin(double v) { return rules_math == RulesMath::kOwn ? OwnASin(v) : LibraryASin(v); }

float Exp(float v) {
  return rules_math == RulesMath::kOwn ? static_cast<float>(OwnExp(v)) : std::exp(v);
}

float Pow4(float v) {
  if (rules_math != RulesMath::kOwn) return std::pow(v, 4.0f);
  // v^2 is exact in double; one rounding to double, one to float.
  const double s = static_cast<double>(v) * v;
  return static_cast<float>(s * s);
}

float Hypot(float x, float y) {
  if (rules_math != RulesMath::kOwn) return std::hypot(x, y);
  // Both squares are exact in double.
  return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}
