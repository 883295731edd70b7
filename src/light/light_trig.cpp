#include "light/light_trig.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "core/mathx.h"

namespace {

// static_cast<float>(LibraryCos(deg)), out of line: the rare case.
[[gnu::noinline]] float CosAsFloatByLibrary(float deg) {
  return static_cast<float>(LibraryCos(deg));
}

// Lanes side by side, written with the compiler's vector extensions: each
// operation is the same IEEE operation on every lane that the plain
// expression does on one value, so a lane's result is bit for bit the plain
// one, whatever the width. Floats go four to a vector; doubles go W to a
// vector: two, as every x86-64 processor's vector registers hold them, or
// four where the processor has the wider registers of AVX2 (the batches
// are then compiled a second time for it, and picked at run time).
using D2 = double __attribute__((vector_size(16)));
using L2 = std::int64_t __attribute__((vector_size(16)));  // masks of D2
using D4 = double __attribute__((vector_size(32)));
using L4 = std::int64_t __attribute__((vector_size(32)));  // masks of D4
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));  // masks of F4

// Doubles W to a vector, and their masks.
template <int W>
struct TLanes;
template <>
struct TLanes<2> {
  using D = D2;
  using L = L2;
};
template <>
struct TLanes<4> {
  using D = D4;
  using L = L4;
};

// Everything that touches the vectors is inlined into the batch it serves,
// so that each batch is compiled whole for the processor it was built for.
#define LANE_INLINE [[gnu::always_inline]] inline

template <class V, class T>
LANE_INLINE constexpr V Splat(T v) {
  return V{} + v;
}
// a where the mask is set, b elsewhere.
template <class M, class V>
LANE_INLINE V Select(M mask, V a, V b) {
  return __builtin_bit_cast(V,
                            (mask & __builtin_bit_cast(M, a)) | (~mask & __builtin_bit_cast(M, b)));
}
// The library's square root of each lane.
template <class V>
LANE_INLINE V Sqrt(V v) {
  V r{};
  for (std::size_t j = 0; j < sizeof v / sizeof v[0]; ++j) {
    if constexpr (sizeof v[0] == sizeof(float))
      r[j] = __builtin_sqrtf(v[j]);
    else
      r[j] = __builtin_sqrt(v[j]);
  }
  return r;
}
// |v|, with M the masks of V.
template <class M, class V>
LANE_INLINE V Abs(V v) {
  using Lane = std::remove_cvref_t<decltype(M{}[0])>;
  return __builtin_bit_cast(V, __builtin_bit_cast(M, v) & std::numeric_limits<Lane>::max());
}
// Equal and of the same sign (rounding may end in -0 on one side and +0 on
// the other); NaN is never the same as anything.
LANE_INLINE I4 SameFloat(F4 a, F4 b) {
  return (a == b) & (__builtin_bit_cast(I4, a) == __builtin_bit_cast(I4, b));
}

// The lanes of a group of four from p, those past the end (`left` < 4) set
// to `pad`, a value every approximation takes without harm. The arrays hold
// whole groups (BatchRoom).
LANE_INLINE F4 Load(const float* p, std::size_t left, float pad) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  const I4 there = I4{0, 1, 2, 3} < static_cast<std::int32_t>(left < 4 ? left : 4);
  return Select(there, v, Splat<F4>(pad));
}

LANE_INLINE bool AllSet(I4 mask) {
  return __builtin_bit_cast(unsigned __int128, mask) == ~static_cast<unsigned __int128>(0);
}

// Writes a group, and asks `library` for the lanes not settled.
template <class Library>
LANE_INLINE void Store(F4 v, I4 settled, float* out, std::size_t left, Library library) {
  std::memcpy(out, &v, sizeof v);
  if (AllSet(settled)) return;
  for (std::size_t j = 0; j < left && j < 4; ++j) {
    if (!settled[j]) out[j] = library(j);
  }
}

// atan(k / 16) for k = 0..16, from the library.
const std::array<double, 17> kAtanSteps = [] {
  std::array<double, 17> steps;
  for (int k = 0; k <= 16; ++k) steps[k] = std::atan(k / 16.0);
  return steps;
}();

// G groups of four lanes are worked on at a time, as 4G / W chains of
// vectors of W doubles: two groups while there are more than four lanes
// left, one for the last four or fewer (InBatches). Each step of the
// arithmetic is taken in all the chains before the next (Each), so that the
// processor has several long chains under way side by side instead of
// waiting on one.
template <int G>
using Groups = std::array<F4, G>;
template <int G>
using GroupMasks = std::array<I4, G>;
template <int W, int G>
using Chains = std::array<typename TLanes<W>::D, 4 * G / W>;
template <int W, int G>
using ChainMasks = std::array<typename TLanes<W>::L, 4 * G / W>;

template <int W, int G, class Step>
LANE_INLINE void Each(Step&& step) {
  [&]<int... h>(std::integer_sequence<int, h...>) __attribute__((always_inline)) { (step(h), ...); }
  (std::make_integer_sequence<int, 4 * G / W>{});
}

// Calls step(std::integral_constant<int, G>, i) for the batches of n lanes
// from lane i on; the arrays hold BatchRoom(n) values.
template <class Step>
LANE_INLINE void InBatches(std::size_t n, Step&& step) {
  std::size_t i = 0;
  for (; i + 4 < n; i += 8) step(std::integral_constant<int, 2>{}, i);
  if (i < n) step(std::integral_constant<int, 1>{}, i);
}

// The lanes of G groups of four from p on, those past the `left` that are
// there set to `pad`.
template <int G>
LANE_INLINE Groups<G> LoadGroups(const float* p, std::size_t left, float pad) {
  Groups<G> groups;
  for (int g = 0; g < G; ++g) groups[g] = Load(p + 4 * g, left > 4u * g ? left - 4 * g : 0, pad);
  return groups;
}

// Group g is chains 2g and 2g + 1 of two doubles, or chain g of four.
template <int W, int G>
LANE_INLINE Chains<W, G> Widen(const Groups<G>& groups) {
  Chains<W, G> chains;
  for (int g = 0; g < G; ++g) {
    if constexpr (W == 2) {
      chains[2 * g] = D2{groups[g][0], groups[g][1]};
      chains[2 * g + 1] = D2{groups[g][2], groups[g][3]};
    } else {
      chains[g] = __builtin_convertvector(groups[g], D4);
    }
  }
  return chains;
}
// Group g of chains, rounded to floats.
template <int W, int G>
LANE_INLINE F4 Join(const Chains<W, G>& c, int g) {
  if constexpr (W == 2) {
    return F4{static_cast<float>(c[2 * g][0]), static_cast<float>(c[2 * g][1]),
              static_cast<float>(c[2 * g + 1][0]), static_cast<float>(c[2 * g + 1][1])};
  } else {
    return __builtin_convertvector(c[g], F4);
  }
}
template <int W, int G>
LANE_INLINE I4 Join(const ChainMasks<W, G>& m, int g) {
  if constexpr (W == 2) {
    return I4{static_cast<std::int32_t>(m[2 * g][0]), static_cast<std::int32_t>(m[2 * g][1]),
              static_cast<std::int32_t>(m[2 * g + 1][0]),
              static_cast<std::int32_t>(m[2 * g + 1][1])};
  } else {
    return __builtin_convertvector(m[g], I4);
  }
}
// A vector of W doubles, lane j being f(j): built from its lanes at once,
// never written lane by lane (which the compiler does through memory).
template <int W, class F>
LANE_INLINE typename TLanes<W>::D Make(F&& f) {
  return [&]<int... j>(std::integer_sequence<int, j...>) __attribute__((always_inline)) {
    return typename TLanes<W>::D{f(j)...};
  }
  (std::make_integer_sequence<int, W>{});
}
// W doubles from W floats or doubles at p.
template <int W>
LANE_INLINE typename TLanes<W>::D FromFloats(const float* p) {
  if constexpr (W == 2) {
    return D2{p[0], p[1]};
  } else {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, D4);
  }
}
template <int W>
LANE_INLINE typename TLanes<W>::D FromDoubles(const double* p) {
  typename TLanes<W>::D v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// Cosines and sines of W lanes, stored as W pairs from `to` on.
template <int W>
LANE_INLINE void StorePairs(typename TLanes<W>::D cos, typename TLanes<W>::D sin, TCosSinPair* to) {
  if constexpr (W == 2) {
    const D4 pairs = __builtin_shufflevector(cos, sin, 0, 2, 1, 3);
    std::memcpy(to, &pairs, sizeof pairs);
  } else {
    using D8 = double __attribute__((vector_size(64)));
    const D8 pairs = __builtin_shufflevector(cos, sin, 0, 4, 1, 5, 2, 6, 3, 7);
    std::memcpy(to, &pairs, sizeof pairs);
  }
}

// atan2(y, x) in radians within kTrigError, for finite, non-zero x and y.
// The ratio of the smaller to the larger magnitude, q in [0, 1], is brought
// to within 1/32 of a step k/16 with atan(q) = atan(k/16) + atan(u),
// u = (q - k/16) / (1 + q k/16); on that the series of atan(u) is good to
// 1e-17 after five terms. The quadrant is then applied as a' = π/2 - a and
// a' = π - a.
template <int W, int G>
LANE_INLINE Chains<W, G> ApproxATan2(const Chains<W, G>& y, const Chains<W, G>& x) {
  using D = typename TLanes<W>::D;
  using L = typename TLanes<W>::L;
  Chains<W, G> ax, ay, q, c, steps, u, u2, a;
  ChainMasks<W, G> steep, back;
  Each<W, G>([&](int h) __attribute__((always_inline)) {
    ax[h] = Abs<L>(x[h]);
    ay[h] = Abs<L>(y[h]);
    steep[h] = ay[h] > ax[h];
    back[h] = x[h] < 0;
  });
  Each<W, G>([&](int h) __attribute__((always_inline)) {
    q[h] = Select(steep[h], ax[h], ay[h]) / Select(steep[h], ay[h], ax[h]);
  });
  Each<W, G>([&](int h) __attribute__((always_inline)) {
    // The nearest step, truncated as static_cast<int> does (q ≥ 0).
    const D near = q[h] * 16.0 + 0.5;
    int k[W];
    for (int j = 0; j < W; ++j) k[j] = static_cast<int>(near[j]);
    c[h] = Make<W>([&](int j) { return static_cast<double>(k[j]); }) * (1.0 / 16);
    steps[h] = Make<W>([&](int j) { return kAtanSteps[k[j]]; });
  });
  Each<W, G>([&](int h)
                 __attribute__((always_inline)) { u[h] = (q[h] - c[h]) / (1.0 + q[h] * c[h]); });
  // steps + u (1 + u² (-1/3 + u² (1/5 + u² (-1/7 + u² / 9)))), from the inside out.
  Each<W, G>([&](int h) __attribute__((always_inline)) {
    u2[h] = u[h] * u[h];
    a[h] = u2[h] * (1.0 / 9);
  });
  Each<W, G>([&](int h) __attribute__((always_inline)) { a[h] = u2[h] * (-1.0 / 7 + a[h]); });
  Each<W, G>([&](int h) __attribute__((always_inline)) { a[h] = u2[h] * (1.0 / 5 + a[h]); });
  Each<W, G>([&](int h) __attribute__((always_inline)) { a[h] = u2[h] * (-1.0 / 3 + a[h]); });
  Each<W, G>([&](int h) __attribute__((always_inline)) { a[h] = steps[h] + u[h] * (1.0 + a[h]); });
  Each<W, G>([&](int h) __attribute__((always_inline)) {
    a[h] = Select(steep[h], kPi / 2 - a[h], a[h]);
    a[h] = Select(back[h], kPi - a[h], a[h]);
    // copysign(a, y)
    constexpr std::int64_t kSign = std::numeric_limits<std::int64_t>::min();
    a[h] = __builtin_bit_cast(
        D, (__builtin_bit_cast(L, a[h]) & ~kSign) | (__builtin_bit_cast(L, y[h]) & kSign));
  });
  return a;
}

template <int W>
LANE_INLINE void DirectionBatches(const float* dy, const float* dx, float* out, double* radians,
                                  std::size_t n) {
  using D = typename TLanes<W>::D;
  using L = typename TLanes<W>::L;
  InBatches(
      n, [&]<int G>(std::integral_constant<int, G>, std::size_t i) __attribute__((always_inline)) {
        const Groups<G> y = LoadGroups<G>(dy + i, n - i, 1), x = LoadGroups<G>(dx + i, n - i, 1);
        // On the axes the sign of a zero decides between -180 and 180 degrees;
        // the library settles those.
        constexpr float kMax = std::numeric_limits<float>::max();
        GroupMasks<G> settled;
        Groups<G> sy, sx;
        for (int g = 0; g < G; ++g) {
          settled[g] =
              (x[g] != 0.0f) & (y[g] != 0.0f) & (Abs<I4>(x[g]) <= kMax) & (Abs<I4>(y[g]) <= kMax);
          sy[g] = Select(settled[g], y[g], Splat<F4>(1.0f));
          sx[g] = Select(settled[g], x[g], Splat<F4>(1.0f));
        }
        const Chains<W, G> a = ApproxATan2<W, G>(Widen<W, G>(sy), Widen<W, G>(sx));
        // Every value in [a - kTrigError, a + kTrigError] turns into the same
        // float, or the library decides. The two ends lie between 180 and 540
        // degrees, and must lie in the same turn: within one, the turning into
        // a float never runs backwards, so the ends decide.
        Chains<W, G> lo, hi;
        ChainMasks<W, G> same_turn;
        Each<W, G>([&](int h) __attribute__((always_inline)) {
          std::memcpy(radians + i + W * h, &a[h], sizeof a[h]);
          lo[h] = (a[h] - kTrigError) * kRadToDeg + 360.0;
          hi[h] = (a[h] + kTrigError) * kRadToDeg + 360.0;
          const L turn_lo = lo[h] >= 360.0, turn_hi = hi[h] >= 360.0;
          same_turn[h] = turn_lo == turn_hi;
          const D turn = Select(turn_lo, Splat<D>(360.0), Splat<D>(0.0));
          lo[h] -= turn;
          hi[h] -= turn;
        });
        for (int g = 0; g < G; ++g) {
          const F4 v = Join<W, G>(lo, g);
          settled[g] &= Join<W, G>(same_turn, g) & SameFloat(v, Join<W, G>(hi, g));
          // The library's arc tangent once, for both results (LibraryATan2
          // of core/mathx.h is it in degrees).
          const std::size_t at = i + 4 * g;
          Store(v, settled[g], out + at, n > at ? n - at : 0, [&](std::size_t j) {
            const double r =
                std::atan2(static_cast<double>(dy[at + j]), static_cast<double>(dx[at + j]));
            radians[at + j] = r;
            return static_cast<float>(Wrap360(r * kRadToDeg + 360.0));
          });
        }
      });
}

template <int W>
LANE_INLINE void HalfAngleBatches(const float* sin_half, float* out, double* radians,
                                  std::size_t n) {
  InBatches(
      n, [&]<int G>(std::integral_constant<int, G>, std::size_t i) __attribute__((always_inline)) {
        // asin s = atan2(s, √(1 - s²)), for 0 < s < 1; the library settles the
        // ends and the sines no obstacle outside the light has.
        const Groups<G> s = LoadGroups<G>(sin_half + i, n - i, 0.5f);
        GroupMasks<G> settled;
        Groups<G> ss;
        for (int g = 0; g < G; ++g) {
          settled[g] = (s[g] > 0.0f) & (s[g] < 1.0f);
          ss[g] = Select(settled[g], s[g], Splat<F4>(0.5f));
        }
        const Chains<W, G> y = Widen<W, G>(ss);
        Chains<W, G> cos_half;
        Each<W, G>([&](int h) __attribute__((always_inline)) {
          cos_half[h] = Sqrt((1.0 - y[h]) * (1.0 + y[h]));
        });
        const Chains<W, G> a = ApproxATan2<W, G>(y, cos_half);
        Chains<W, G> lo, hi;
        Each<W, G>([&](int h) __attribute__((always_inline)) {
          std::memcpy(radians + i + W * h, &a[h], sizeof a[h]);
          lo[h] = (a[h] - kTrigError) * kRadToDeg;
          hi[h] = (a[h] + kTrigError) * kRadToDeg;
        });
        for (int g = 0; g < G; ++g) {
          const F4 v = Join<W, G>(lo, g);
          settled[g] &= SameFloat(v, Join<W, G>(hi, g));
          const std::size_t at = i + 4 * g;
          Store(v, settled[g], out + at, n > at ? n - at : 0, [&](std::size_t j) {
            const double r = std::asin(static_cast<double>(sin_half[at + j]));
            radians[at + j] = r;
            return static_cast<float>(r * kRadToDeg);
          });
        }
      });
}

template <int W>
LANE_INLINE void ShadowTrigBatches(const TShadowTrigIn& in, const TShadowTrigOut& out,
                                   std::size_t n) {
  using D = typename TLanes<W>::D;
  using L = typename TLanes<W>::L;
  // Lanes are shadows: chain h holds shadows i + W h to i + W h + W - 1.
  // The rounded directions differ from θ ∓ h by a little, or by that and a
  // turn.
  auto off = [](D deg, D rad) __attribute__((always_inline)) {
    const D rho = deg * kDegToRad - rad;
    return rho - Select(L(rho > kPi), Splat<D>(2 * kPi), Splat<D>(0.0));
  };
  auto turned = [](D c, D s, D rho, TCosSinPair * to) __attribute__((always_inline)) {
    const D c_rho = 1 - rho * rho * 0.5;
    StorePairs<W>(c * c_rho - s * rho, s * c_rho + c * rho, to);
  };
  InBatches(
      n, [&]<int G>(std::integral_constant<int, G>, std::size_t i) __attribute__((always_inline)) {
        Chains<W, G> x, y, sh, cos_dir, sin_dir, ch;
        Each<W, G>([&](int h) __attribute__((always_inline)) {
          const std::size_t at = i + W * h;
          x[h] = FromFloats<W>(in.dx + at);
          y[h] = FromFloats<W>(in.dy + at);
          sh[h] = FromFloats<W>(in.sin_half + at);
          ch[h] = Sqrt(1 - sh[h] * sh[h]);
        });
        Each<W, G>([&](int h) __attribute__((always_inline)) {
          const D inv_d = 1.0 / Sqrt(x[h] * x[h] + y[h] * y[h]);
          cos_dir[h] = x[h] * inv_d;
          sin_dir[h] = y[h] * inv_d;
        });
        Chains<W, G> cos_half;
        Each<W, G>([&](int h) __attribute__((always_inline)) {
          const std::size_t at = i + W * h;
          const D half = FromDoubles<W>(in.half + at),
                  direction = FromDoubles<W>(in.direction + at);
          const D a = cos_dir[h] * ch[h], b = sin_dir[h] * sh[h];
          const D c = sin_dir[h] * ch[h], e = cos_dir[h] * sh[h];
          turned(a + b, c - e, off(FromFloats<W>(in.start_deg + at), direction - half),
                 out.start + at);
          turned(a - b, c + e, off(FromFloats<W>(in.end_deg + at), direction + half), out.end + at);
          // cos(h + δ) for the rounded half angle h + δ.
          const D delta = FromFloats<W>(in.half_deg + at) * kDegToRad - half;
          cos_half[h] = ch[h] * (1 - delta * delta * 0.5) - sh[h] * delta;
        });
        Chains<W, G> lo_half, hi_half;
        Each<W, G>([&](int h) __attribute__((always_inline)) {
          lo_half[h] = cos_half[h] - kTrigError;
          hi_half[h] = cos_half[h] + kTrigError;
        });
        for (int g = 0; g < G; ++g) {
          const F4 lo = Join<W, G>(lo_half, g), hi = Join<W, G>(hi_half, g);
          const std::size_t at = i + 4 * g;
          F4 half_deg;
          std::memcpy(&half_deg, in.half_deg + at, sizeof half_deg);
          // Shadows with no half angle need none.
          Store(lo, SameFloat(lo, hi) | (half_deg != half_deg), out.cos_half + at,
                n > at ? n - at : 0,
                [&](std::size_t j) { return CosAsFloatByLibrary(in.half_deg[at + j]); });
        }
      });
}

// The batches of four doubles to a vector, compiled for processors with
// AVX2 (and FMA, which comes with it; the file is built without fused
// multiply-adds, so each product is rounded on its own as everywhere else).
#if defined(__x86_64__) && defined(__GNUC__)
#define WIDE_LANES 1
[[gnu::target("avx2,fma")]] void DirectionDegreesWide(const float* dy, const float* dx, float* out,
                                                      double* radians, std::size_t n) {
  DirectionBatches<4>(dy, dx, out, radians, n);
}
[[gnu::target("avx2,fma")]] void HalfAngleDegreesWide(const float* sin_half, float* out,
                                                      double* radians, std::size_t n) {
  HalfAngleBatches<4>(sin_half, out, radians, n);
}
[[gnu::target("avx2,fma")]] void ShadowTrigsWide(const TShadowTrigIn& in, const TShadowTrigOut& out,
                                                 std::size_t n) {
  ShadowTrigBatches<4>(in, out, n);
}
bool ProcessorHasWideLanes() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#else
#define WIDE_LANES 0
bool ProcessorHasWideLanes() { return false; }
#endif

// Asked of the processor once, at start.
const int widest_lanes = ProcessorHasWideLanes() ? 4 : 2;
int trig_lanes = widest_lanes;

}  // namespace

int WidestTrigLanes() { return widest_lanes; }

int TrigLanes() { return trig_lanes; }

int SetTrigLanes(int lanes) {
  const int before = trig_lanes;
  trig_lanes = lanes == 4 ? widest_lanes : 2;
  return before;
}

void DirectionDegrees(const float* dy, const float* dx, float* out, double* radians,
                      std::size_t n) {
#if WIDE_LANES
  if (trig_lanes == 4) return DirectionDegreesWide(dy, dx, out, radians, n);
#endif
  DirectionBatches<2>(dy, dx, out, radians, n);
}

void HalfAngleDegrees(const float* sin_half, float* out, double* radians, std::size_t n) {
#if WIDE_LANES
  if (trig_lanes == 4) return HalfAngleDegreesWide(sin_half, out, radians, n);
#endif
  HalfAngleBatches<2>(sin_half, out, radians, n);
}

void ShadowTrigs(const TShadowTrigIn& in, const TShadowTrigOut& out, std::size_t n) {
#if WIDE_LANES
  if (trig_lanes == 4) return ShadowTrigsWide(in, out, n);
#endif
  ShadowTrigBatches<2>(in, out, n);
}

void DistancesAndSines(const float* d2, const float* r, float* dist, float* sin_half,
                       std::size_t n) {
  for (std::size_t i = 0; i < n; i += 4) {
    F4 dd, rr;
    std::memcpy(&dd, d2 + i, sizeof dd);
    std::memcpy(&rr, r + i, sizeof rr);
    const F4 d = Sqrt(dd);
    const F4 s = rr / d;
    std::memcpy(dist + i, &d, sizeof d);
    std::memcpy(sin_half + i, &s, sizeof s);
  }
}

void TangentDegrees(const float* dir, const float* half, float* start, float* end, std::size_t n) {
  // Wrap360 without its table: the same turn taken off by selection.
  auto wrap = [](F4 t) {
    const F4 turn = Select(I4(t >= 720.0f), Splat<F4>(720.0f),
                           Select(I4(t >= 360.0f), Splat<F4>(360.0f), Splat<F4>(0.0f)));
    return t - turn;
  };
  for (std::size_t i = 0; i < n; i += 4) {
    F4 a, h;
    std::memcpy(&a, dir + i, sizeof a);
    std::memcpy(&h, half + i, sizeof h);
    const F4 s = wrap(a - h + 360.0f), e = wrap(a + h);
    std::memcpy(start + i, &s, sizeof s);
    std::memcpy(end + i, &e, sizeof e);
  }
}
