#include "light/light_trig.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "core/mathx.h"

namespace {

// static_cast<float>(Cos(deg)), out of line: the rare case.
[[gnu::noinline]] float CosAsFloatByLibrary(float deg) { return static_cast<float>(Cos(deg)); }

// Lanes side by side, written with the compiler's vector extensions: each
// operation is the same IEEE operation on every lane that the plain
// expression does on one value, so a lane's result is bit for bit the plain
// one. Doubles go two to a vector, floats four, as the processor's vector
// registers hold them everywhere; a group of four floats is worked out as
// two halves.
using D2 = double __attribute__((vector_size(16)));
using L2 = std::int64_t __attribute__((vector_size(16)));  // masks of D2
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));  // masks of F4

constexpr D2 Splat(double v) { return D2{v, v}; }
constexpr F4 Splat(float v) { return F4{v, v, v, v}; }
// Lanes 0 and 1, or 2 and 3, of a group of four.
D2 Half(F4 v, int h) { return D2{v[2 * h], v[2 * h + 1]}; }
F4 Join(D2 lo, D2 hi) {
  return F4{static_cast<float>(lo[0]), static_cast<float>(lo[1]), static_cast<float>(hi[0]),
            static_cast<float>(hi[1])};
}
I4 Join(L2 lo, L2 hi) {
  return I4{static_cast<std::int32_t>(lo[0]), static_cast<std::int32_t>(lo[1]),
            static_cast<std::int32_t>(hi[0]), static_cast<std::int32_t>(hi[1])};
}
// a where the mask is set, b elsewhere.
D2 Select(L2 mask, D2 a, D2 b) {
  return std::bit_cast<D2>((mask & std::bit_cast<L2>(a)) | (~mask & std::bit_cast<L2>(b)));
}
F4 Select(I4 mask, F4 a, F4 b) {
  return std::bit_cast<F4>((mask & std::bit_cast<I4>(a)) | (~mask & std::bit_cast<I4>(b)));
}
// The library's square root of each lane.
D2 Sqrt(D2 v) { return D2{std::sqrt(v[0]), std::sqrt(v[1])}; }
D2 Abs(D2 v) {
  return std::bit_cast<D2>(std::bit_cast<L2>(v) & std::numeric_limits<std::int64_t>::max());
}
F4 Abs(F4 v) {
  return std::bit_cast<F4>(std::bit_cast<I4>(v) & std::numeric_limits<std::int32_t>::max());
}
// Equal and of the same sign (rounding may end in -0 on one side and +0 on
// the other); NaN is never the same as anything.
I4 SameFloat(F4 a, F4 b) { return (a == b) & (std::bit_cast<I4>(a) == std::bit_cast<I4>(b)); }

// The lanes of a group of four from p, those past the end (`left` < 4) set
// to `pad`, a value every approximation takes without harm. The arrays hold
// whole groups (BatchRoom).
F4 Load(const float* p, std::size_t left, float pad) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  const I4 there = I4{0, 1, 2, 3} < static_cast<std::int32_t>(left < 4 ? left : 4);
  return Select(there, v, Splat(pad));
}

bool AllSet(I4 mask) {
  return std::bit_cast<unsigned __int128>(mask) == ~static_cast<unsigned __int128>(0);
}

// Writes a group, and asks `library` for the lanes not settled.
template <class Library>
void Store(F4 v, I4 settled, float* out, std::size_t left, Library library) {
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

// G groups of four lanes are worked on at a time, as 2G chains of pairs
// of doubles: two groups while there are more than four lanes left, one
// for the last four or fewer (InBatches). Each step of the arithmetic is
// taken in all the chains before the next (Each), so that the processor has
// several long chains under way side by side instead of waiting on one.
template <int G>
using Groups = std::array<F4, G>;
template <int G>
using GroupMasks = std::array<I4, G>;
template <int G>
using Chains = std::array<D2, 2 * G>;
template <int G>
using ChainMasks = std::array<L2, 2 * G>;

template <int G, class Step>
[[gnu::always_inline]] inline void Each(Step&& step) {
  [&]<int... h>(std::integer_sequence<int, h...>) { (step(h), ...); }
  (std::make_integer_sequence<int, 2 * G>{});
}

// Calls step(std::integral_constant<int, G>, i) for the batches of n lanes
// from lane i on; the arrays hold BatchRoom(n) values.
template <class Step>
[[gnu::always_inline]] inline void InBatches(std::size_t n, Step&& step) {
  std::size_t i = 0;
  for (; i + 4 < n; i += 8) step(std::integral_constant<int, 2>{}, i);
  if (i < n) step(std::integral_constant<int, 1>{}, i);
}

// The lanes of G groups of four from p on, those past the `left` that are
// there set to `pad`.
template <int G>
Groups<G> LoadGroups(const float* p, std::size_t left, float pad) {
  Groups<G> groups;
  for (int g = 0; g < G; ++g) groups[g] = Load(p + 4 * g, left > 4u * g ? left - 4 * g : 0, pad);
  return groups;
}

// Chains 2g and 2g + 1 are group g.
template <int G>
Chains<G> Widen(const Groups<G>& groups) {
  Chains<G> chains;
  for (int g = 0; g < G; ++g) {
    chains[2 * g] = Half(groups[g], 0);
    chains[2 * g + 1] = Half(groups[g], 1);
  }
  return chains;
}

// atan2(y, x) in radians within kTrigError, for finite, non-zero x and y.
// The ratio of the smaller to the larger magnitude, q in [0, 1], is brought
// to within 1/32 of a step k/16 with atan(q) = atan(k/16) + atan(u),
// u = (q - k/16) / (1 + q k/16); on that the series of atan(u) is good to
// 1e-17 after five terms. The quadrant is then applied as a' = π/2 - a and
// a' = π - a.
template <int G>
[[gnu::always_inline]] inline Chains<G> ApproxATan2(const Chains<G>& y, const Chains<G>& x) {
  Chains<G> ax, ay, q, c, steps, u, u2, a;
  ChainMasks<G> steep, back;
  Each<G>([&](int h) {
    ax[h] = Abs(x[h]);
    ay[h] = Abs(y[h]);
    steep[h] = ay[h] > ax[h];
    back[h] = x[h] < 0;
  });
  Each<G>([&](int h) { q[h] = Select(steep[h], ax[h], ay[h]) / Select(steep[h], ay[h], ax[h]); });
  Each<G>([&](int h) {
    const D2 near = q[h] * 16.0 + 0.5;
    const int k0 = static_cast<int>(near[0]), k1 = static_cast<int>(near[1]);
    c[h] = D2{static_cast<double>(k0), static_cast<double>(k1)} * (1.0 / 16);
    steps[h] = D2{kAtanSteps[k0], kAtanSteps[k1]};
  });
  Each<G>([&](int h) { u[h] = (q[h] - c[h]) / (1.0 + q[h] * c[h]); });
  // steps + u (1 + u² (-1/3 + u² (1/5 + u² (-1/7 + u² / 9)))), from the inside out.
  Each<G>([&](int h) {
    u2[h] = u[h] * u[h];
    a[h] = u2[h] * (1.0 / 9);
  });
  Each<G>([&](int h) { a[h] = u2[h] * (-1.0 / 7 + a[h]); });
  Each<G>([&](int h) { a[h] = u2[h] * (1.0 / 5 + a[h]); });
  Each<G>([&](int h) { a[h] = u2[h] * (-1.0 / 3 + a[h]); });
  Each<G>([&](int h) { a[h] = steps[h] + u[h] * (1.0 + a[h]); });
  Each<G>([&](int h) {
    a[h] = Select(steep[h], kPi / 2 - a[h], a[h]);
    a[h] = Select(back[h], kPi - a[h], a[h]);
    // copysign(a, y)
    constexpr std::int64_t kSign = std::numeric_limits<std::int64_t>::min();
    a[h] =
        std::bit_cast<D2>((std::bit_cast<L2>(a[h]) & ~kSign) | (std::bit_cast<L2>(y[h]) & kSign));
  });
  return a;
}

}  // namespace

void DirectionDegrees(const float* dy, const float* dx, float* out, double* radians,
                      std::size_t n) {
  InBatches(n, [&]<int G>(std::integral_constant<int, G>, std::size_t i) {
    const Groups<G> y = LoadGroups<G>(dy + i, n - i, 1), x = LoadGroups<G>(dx + i, n - i, 1);
    // On the axes the sign of a zero decides between -180 and 180 degrees;
    // the library settles those.
    constexpr float kMax = std::numeric_limits<float>::max();
    GroupMasks<G> settled;
    Groups<G> sy, sx;
    for (int g = 0; g < G; ++g) {
      settled[g] = (x[g] != 0.0f) & (y[g] != 0.0f) & (Abs(x[g]) <= kMax) & (Abs(y[g]) <= kMax);
      sy[g] = Select(settled[g], y[g], Splat(1.0f));
      sx[g] = Select(settled[g], x[g], Splat(1.0f));
    }
    const Chains<G> a = ApproxATan2<G>(Widen<G>(sy), Widen<G>(sx));
    // Every value in [a - kTrigError, a + kTrigError] turns into the same
    // float, or the library decides. The two ends lie between 180 and 540
    // degrees, and must lie in the same turn: within one, the turning into
    // a float never runs backwards, so the ends decide.
    Chains<G> lo, hi;
    ChainMasks<G> same_turn;
    Each<G>([&](int h) {
      std::memcpy(radians + i + 2 * h, &a[h], sizeof a[h]);
      lo[h] = (a[h] - kTrigError) * kRadToDeg + 360.0;
      hi[h] = (a[h] + kTrigError) * kRadToDeg + 360.0;
      const L2 turn_lo = lo[h] >= 360.0, turn_hi = hi[h] >= 360.0;
      same_turn[h] = turn_lo == turn_hi;
      const D2 turn = Select(turn_lo, Splat(360.0), Splat(0.0));
      lo[h] -= turn;
      hi[h] -= turn;
    });
    for (int g = 0; g < G; ++g) {
      const F4 v = Join(lo[2 * g], lo[2 * g + 1]);
      settled[g] &= Join(same_turn[2 * g], same_turn[2 * g + 1]) &
                    SameFloat(v, Join(hi[2 * g], hi[2 * g + 1]));
      // The library's arc tangent once, for both results (ATan2 of
      // core/mathx.h is it in degrees).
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

void HalfAngleDegrees(const float* sin_half, float* out, double* radians, std::size_t n) {
  InBatches(n, [&]<int G>(std::integral_constant<int, G>, std::size_t i) {
    // asin s = atan2(s, √(1 - s²)), for 0 < s < 1; the library settles the
    // ends and the sines no obstacle outside the light has.
    const Groups<G> s = LoadGroups<G>(sin_half + i, n - i, 0.5f);
    GroupMasks<G> settled;
    Groups<G> ss;
    for (int g = 0; g < G; ++g) {
      settled[g] = (s[g] > 0.0f) & (s[g] < 1.0f);
      ss[g] = Select(settled[g], s[g], Splat(0.5f));
    }
    const Chains<G> y = Widen<G>(ss);
    Chains<G> cos_half;
    Each<G>([&](int h) {
      const D2 c2 = (1.0 - y[h]) * (1.0 + y[h]);
      cos_half[h] = Sqrt(c2);
    });
    const Chains<G> a = ApproxATan2<G>(y, cos_half);
    Chains<G> lo, hi;
    Each<G>([&](int h) {
      std::memcpy(radians + i + 2 * h, &a[h], sizeof a[h]);
      lo[h] = (a[h] - kTrigError) * kRadToDeg;
      hi[h] = (a[h] + kTrigError) * kRadToDeg;
    });
    for (int g = 0; g < G; ++g) {
      const F4 v = Join(lo[2 * g], lo[2 * g + 1]);
      settled[g] &= SameFloat(v, Join(hi[2 * g], hi[2 * g + 1]));
      const std::size_t at = i + 4 * g;
      Store(v, settled[g], out + at, n > at ? n - at : 0, [&](std::size_t j) {
        const double r = std::asin(static_cast<double>(sin_half[at + j]));
        radians[at + j] = r;
        return static_cast<float>(r * kRadToDeg);
      });
    }
  });
}

void ShadowTrigs(const TShadowTrigIn& in, const TShadowTrigOut& out, std::size_t n) {
  // Lanes are shadows: chain h holds shadows i + 2h and i + 2h + 1.
  auto floats = [](const float* p) { return D2{p[0], p[1]}; };
  auto doubles = [](const double* p) {
    D2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  // The rounded directions differ from θ ∓ h by a little, or by that and a
  // turn.
  auto off = [](D2 deg, D2 rad) {
    const D2 rho = deg * kDegToRad - rad;
    return rho - Select(rho > kPi, Splat(2 * kPi), Splat(0.0));
  };
  auto turned = [](D2 c, D2 s, D2 rho, TCosSinPair* to) {
    const D2 c_rho = 1 - rho * rho * 0.5;
    const D2 cos = c * c_rho - s * rho, sin = s * c_rho + c * rho;
    to[0] = TCosSinPair{cos[0], sin[0]};
    to[1] = TCosSinPair{cos[1], sin[1]};
  };
  InBatches(n, [&]<int G>(std::integral_constant<int, G>, std::size_t i) {
    Chains<G> x, y, sh, cos_dir, sin_dir, ch;
    Each<G>([&](int h) {
      const std::size_t at = i + 2 * h;
      x[h] = floats(in.dx + at);
      y[h] = floats(in.dy + at);
      sh[h] = floats(in.sin_half + at);
      ch[h] = Sqrt(1 - sh[h] * sh[h]);
    });
    Each<G>([&](int h) {
      const D2 d = Sqrt(x[h] * x[h] + y[h] * y[h]);
      cos_dir[h] = x[h] / d;
      sin_dir[h] = y[h] / d;
    });
    Chains<G> cos_half;
    // A long step: the compiler is told to inline it, as it does the short
    // ones of its own accord, so that the chains alternate.
    Each<G>([&](int h) __attribute__((always_inline)) {
      const std::size_t at = i + 2 * h;
      const D2 half = doubles(in.half + at), direction = doubles(in.direction + at);
      const D2 a = cos_dir[h] * ch[h], b = sin_dir[h] * sh[h];
      const D2 c = sin_dir[h] * ch[h], e = cos_dir[h] * sh[h];
      turned(a + b, c - e, off(floats(in.start_deg + at), direction - half), out.start + at);
      turned(a - b, c + e, off(floats(in.end_deg + at), direction + half), out.end + at);
      // cos(h + δ) for the rounded half angle h + δ.
      const D2 delta = floats(in.half_deg + at) * kDegToRad - half;
      cos_half[h] = ch[h] * (1 - delta * delta * 0.5) - sh[h] * delta;
    });
    for (int g = 0; g < G; ++g) {
      const F4 lo = Join(cos_half[2 * g] - kTrigError, cos_half[2 * g + 1] - kTrigError);
      const F4 hi = Join(cos_half[2 * g] + kTrigError, cos_half[2 * g + 1] + kTrigError);
      const std::size_t at = i + 4 * g;
      F4 half_deg;
      std::memcpy(&half_deg, in.half_deg + at, sizeof half_deg);
      // Shadows with no half angle need none.
      Store(lo, SameFloat(lo, hi) | (half_deg != half_deg), out.cos_half + at, n > at ? n - at : 0,
            [&](std::size_t j) { return CosAsFloatByLibrary(in.half_deg[at + j]); });
    }
  });
}
