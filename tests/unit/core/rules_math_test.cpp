// The rules' maths (core/mathx.h): the same bits on every build, within one
// unit in the last place of the exact value, exact where the exact value is
// a whole number of degrees or a simple fraction.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "core/mathx.h"

namespace {

std::uint64_t Bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
std::uint32_t Bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Taken from the Linux build and checked the same on the Windows build
// under Wine and on the WebAssembly build under node
// (scripts/rules_math_agreement.sh compares far more).
TEST(RulesMath, GivesTheSameBitsOnEveryBuild) {
  struct Case {
    const char* what;
    double a, b;
    std::uint64_t bits;
  } cases[] = {
      {"Sin", 0x1p+0, 0, 0x3f91df0b2b89dd1e},
      {"Sin", 0x1.68p+5, 0, 0x3fe6a09e667f3bcd},
      {"Sin", 0x1.67p+8, 0, 0xbf91df0b2b89dd1e},
      {"Sin", -0x1p-1, 0, 0xbf81df37c4954c21},
      {"Sin", 0x1.edd2f2p+6, 0, 0x3feab2a9abbb98ab},
      {"Sin", 0x1.0f0cf064dd592p+73, 0, 0xbfef838b8c811c17},
      {"Sin", 0x1p-40, 0, 0x3d11df46a2529d39},
      {"Cos", 0x1p+0, 0, 0x3feffec097f5af8a},
      {"Cos", 0x1.67fef9db22d0ep+6, 0, 0x3ef24d15211596ef},
      {"Cos", 0x1.edd2f2p+6, 0, 0xbfe1a4387ad899ce},
      {"Cos", -0x1.f42p+9, 0, 0x3fc6c6daa62c1695},
      {"Cos", 0x1.c6bf52634p+49, 0, 0x3fc63a1a7e0b738a},
      {"ATan2", -0x1.8p+1, -0x1p+2, 0xc061e429cc698771},
      {"ATan2", 0x1.39999ap+3, 0x1.214cccp+8, 0x3fff0ad5d7397e60},
      {"ATan2", 0x1p+0, 0x1p-30, 0x40567fffffc6b448},
      {"ATan2", 0x1p-4, 0x1p+0, 0x400c9c55326164cf},
      {"ATan2", -0x1.cp+2, 0x1p+1, 0xc052837ea230f0e3},
      {"ASin", 0x1.999999999999ap-3, 0, 0x402712ec4b5a77f8},
      {"ASin", -0x1.fffeb074a771dp-1, 0, 0xc0566f99d9a68a74},
      {"ASin", 0x1.fffffffffffffp-1, 0, 0x40567ffffc6b447d},
      {"ASin", 0x1.6666666666666p-1, 0, 0x404636a8112d5c5f},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    const double got = what == "Sin"     ? Sin(c.a)
                       : what == "Cos"   ? Cos(c.a)
                       : what == "ATan2" ? ATan2(c.a, c.b)
                                         : ASin(c.a);
    EXPECT_EQ(Bits(got), c.bits) << what << "(" << c.a << ", " << c.b << ") = " << got;
  }
  struct FloatCase {
    const char* what;
    float a;
    std::uint32_t bits;
  } float_cases[] = {
      {"Exp", -1, 0x3ebc5ab2},
      {"Exp", -0x1.70a3d8p-2f, 0x3f329aea},
      {"Exp", -87.5f, 0x006cb2bc},
      {"Exp", -103.5f, 0x00000001},
      {"Pow4", 1.25f, 0x401c4000},
      {"Pow4", 0x1.333334p-2f, 0x3c04b5de},
      {"Pow4", 0x1.d9999ap+1f, 0x433b6a86},
  };
  for (const FloatCase& c : float_cases) {
    const float got = std::string(c.what) == "Exp" ? Exp(c.a) : Pow4(c.a);
    EXPECT_EQ(Bits(got), c.bits) << c.what << "(" << c.a << ") = " << got;
  }
  EXPECT_EQ(Bits(Hypot(0.1f, 0.2f)), 0x3e64f92eu);
}

TEST(RulesMath, IsExactWhereTheExactValueIsSimple) {
  const double inf = std::numeric_limits<double>::infinity();
  constexpr double kSinOfQuarter[4] = {0, 1, 0, -1}, kCosOfQuarter[4] = {1, 0, -1, 0};
  for (int k = -8; k <= 8; ++k) {
    const double deg = 90.0 * k;
    const int turn = ((k % 4) + 4) % 4;
    EXPECT_EQ(Sin(deg), kSinOfQuarter[turn]) << deg;
    EXPECT_EQ(Cos(deg), kCosOfQuarter[turn]) << deg;
  }
  struct Case {
    double got, want;
  } cases[] = {
      {Sin(30), 0.5},
      {Sin(150), 0.5},
      {Sin(-210), 0.5},
      {Cos(60), 0.5},
      {Cos(300), 0.5},
      {Cos(-420), 0.5},
      {Sin(0x1p60 * 360), 0},
      {Cos(0x1p60 * 360), 1},
      {Sin(0x1p1000 * 45), 0},
      {ATan2(5, 5), 45},
      {ATan2(-5, -5), -135},
      {ATan2(2, -2), 135},
      {ATan2(1, 0), 90},
      {ATan2(-1, 0), -90},
      {ATan2(0, -3), 180},
      {ATan2(inf, inf), 45},
      {ATan2(1, -inf), 180},
      {ATan2(-inf, 3), -90},
      {ASin(1), 90},
      {ASin(-1), -90},
      {ASin(0.5), 30},
      {ASin(-0.5), -30},
      {Exp(0), 1},
      {Exp(-200), 0},
      {Pow4(2), 16},
      {Pow4(-3), 81},
      {Hypot(3, 4), 5},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
  // Signed zeros as C's atan2 has them.
  EXPECT_EQ(Bits(ATan2(0.0, 0.0)), Bits(0.0));
  EXPECT_EQ(Bits(ATan2(-0.0, 0.0)), Bits(-0.0));
  EXPECT_EQ(ATan2(0.0, -0.0), 180);
  EXPECT_EQ(ATan2(-0.0, -0.0), -180);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {Sin(inf), Sin(-inf), Sin(nan), Cos(inf), Cos(nan), ATan2(nan, 1), ATan2(1, nan),
                   ASin(1.0000000000000002), ASin(-2), ASin(nan)})
    EXPECT_TRUE(std::isnan(v));
  EXPECT_TRUE(std::isnan(Exp(NAN)));
}

// How far a result lies from the exact value, in units in the last place of
// a double there (subnormals have the smallest unit).
double UlpsOff(double got, long double exact) {
  if (std::isnan(got) || std::isnan(exact)) return std::isnan(got) == std::isnan(exact) ? 0 : 1e9;
  int e = 0;
  std::frexp(static_cast<double>(exact), &e);
  const long double ulp = std::ldexp(1.0L, std::max(e - 53, -1074));
  return static_cast<double>(std::fabs(got - exact) / ulp);
}

double FloatUlpsOff(float got, long double exact) {
  int e = 0;
  std::frexp(static_cast<float>(exact), &e);
  const long double ulp = std::ldexp(1.0L, std::max(e - 24, -149));
  return static_cast<double>(std::fabs(got - exact) / ulp);
}

// The exact values from the C library in long double (64 bits, 11 more than
// a double): the angle brought to [-45, 45] degrees first, exactly, so that
// its conversion to radians loses nothing that matters.
constexpr long double kPiL = 3.141592653589793238462643383279502884L;
long double ExactSin(double deg, bool cosine) {
  if (!std::isfinite(deg)) return NAN;
  const long double m = std::fmod(std::fabs(static_cast<long double>(deg)), 360.0L);
  const long double k = std::floor((m + 45) / 90);
  const long double r = (m - 90 * k) * (kPiL / 180);
  const long double s = std::sin(r), c = std::cos(r);
  const int turn = static_cast<int>(k) % 4;
  const long double cosines[4] = {c, -s, -c, s}, sines[4] = {s, c, -s, -c};
  if (cosine) return cosines[turn];
  return std::signbit(deg) ? -sines[turn] : sines[turn];
}

// The next doubles on both sides of each value, and the values.
std::vector<double> WithNeighbours(std::initializer_list<double> values) {
  std::vector<double> out;
  for (double v : values) {
    out.push_back(v);
    out.push_back(std::nextafter(v, -INFINITY));
    out.push_back(std::nextafter(v, INFINITY));
  }
  return out;
}

// The stated bound, over the arguments where such functions go wrong (ends
// of the ranges the arguments are brought into, zeros of the results, the
// limits of the floating types) and a wide random sample. The largest
// errors seen over four million random arguments: 0.77 units for Sin, 0.79
// for Cos, 0.503 for ATan2 and ASin, 0.5 (of float) for Exp; the test's
// log records those of its own sample.
TEST(RulesMath, StaysWithinAUnitInTheLastPlace) {
  if (LDBL_MANT_DIG < 64) GTEST_SKIP() << "no long double to compare with";
  std::mt19937_64 rng(37);
  std::uniform_real_distribution<double> turn(-720, 720), wide(-1e6, 1e6), unit(-1, 1);

  std::vector<double> angles = WithNeighbours(
      {0,   1e-300,      0x1p-1022, 1e-8,        15,         22.5, 30,    44.999999, 45,
       60,  89.99999999, 90,        135,         180,        225,  270,   315,       359.999,
       360, 719.5,       0x1p52,    0x1p52 + 90, 1e15 + 0.5, 1e22, 1e300, DBL_MAX});
  for (std::size_t i = 0, n = angles.size(); i < n; ++i) angles.push_back(-angles[i]);
  for (int i = 0; i < 200000; ++i) {
    angles.push_back(turn(rng));
    angles.push_back(static_cast<float>(turn(rng)));  // rotations are floats
    angles.push_back(wide(rng));
  }
  double worst_sin = 0, worst_cos = 0;
  for (double a : angles) {
    worst_sin = std::max(worst_sin, UlpsOff(Sin(a), ExactSin(a, false)));
    worst_cos = std::max(worst_cos, UlpsOff(Cos(a), ExactSin(a, true)));
    ASSERT_LT(worst_sin, 1) << "Sin(" << a << ")";
    ASSERT_LT(worst_cos, 1) << "Cos(" << a << ")";
  }

  // Slopes at the ends of the eighths the arc tangent works from, near the
  // axes and the diagonals, and of very large and small sides.
  std::vector<std::pair<double, double>> sides;
  for (double slope : WithNeighbours({1.0 / 16, 3.0 / 16, 5.0 / 16, 7.0 / 16, 9.0 / 16, 11.0 / 16,
                                      13.0 / 16, 15.0 / 16, 1, 1e-20}))
    for (double x : {1.0, -3.0, 1e-310, 1e300}) {
      sides.push_back({slope * x, x});
      sides.push_back({-x, slope * x});
    }
  for (int i = 0; i < 200000; ++i) {
    sides.push_back({wide(rng), wide(rng)});
    sides.push_back({static_cast<float>(unit(rng) * 1000), static_cast<float>(unit(rng) * 1000)});
  }
  double worst_atan2 = 0;
  for (const auto& [y, x] : sides) {
    const long double exact = std::atan2(static_cast<long double>(y), static_cast<long double>(x));
    worst_atan2 = std::max(worst_atan2, UlpsOff(ATan2(y, x), exact * (180 / kPiL)));
    ASSERT_LT(worst_atan2, 1) << "ATan2(" << y << ", " << x << ")";
  }

  std::vector<double> sines = WithNeighbours(
      {0x1p-1022, 1e-8, 0.125, 0.5, 0.7071067811865476, 0.99, 1 - 0x1p-30, 1 - 0x1p-52});
  for (int i = 0; i < 200000; ++i) {
    sines.push_back(unit(rng));
    sines.push_back(1 - std::ldexp(std::fabs(unit(rng)), -static_cast<int>(rng() % 52)));
  }
  double worst_asin = 0;
  for (double s : sines) {
    if (std::fabs(s) > 1) continue;
    worst_asin = std::max(worst_asin,
                          UlpsOff(ASin(s), std::asin(static_cast<long double>(s)) * (180 / kPiL)));
    ASSERT_LT(worst_asin, 1) << "ASin(" << s << ")";
  }

  double worst_exp = 0, worst_pow4 = 0, worst_hypot = 0;
  std::uniform_real_distribution<float> falloff(-110, 0), side(-2000, 2000);
  for (int i = 0; i < 200000; ++i) {
    const float v =
        i % 2 ? falloff(rng) : -std::ldexp(std::fabs(falloff(rng)), -static_cast<int>(rng() % 40));
    worst_exp = std::max(worst_exp, FloatUlpsOff(Exp(v), std::exp(static_cast<long double>(v))));
    const float p = side(rng) / 272.0f;
    const long double pl = p;
    worst_pow4 = std::max(worst_pow4, FloatUlpsOff(Pow4(p), pl * pl * pl * pl));
    const float x = side(rng), y = side(rng);
    worst_hypot =
        std::max(worst_hypot, FloatUlpsOff(Hypot(x, y), std::hypot(static_cast<long double>(x),
                                                                   static_cast<long double>(y))));
  }
  EXPECT_LT(worst_exp, 1);
  EXPECT_LT(worst_pow4, 1);
  EXPECT_LT(worst_hypot, 1);
  // The figures, for the test's log.
  for (const auto& [name, worst] : {std::pair{"sin", worst_sin},
                                    {"cos", worst_cos},
                                    {"atan2", worst_atan2},
                                    {"asin", worst_asin},
                                    {"exp", worst_exp},
                                    {"pow4", worst_pow4},
                                    {"hypot", worst_hypot}})
    RecordProperty(std::string("worst_ulps_") + name, std::to_string(worst));
}

}  // namespace
