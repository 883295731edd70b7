#include "light/light_source.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/mathx.h"
#include "core/world.h"
#include "light/light_obstacle.h"
#include "light/light_trig.h"

void SetLightMap(std::shared_ptr<Image> image) {
  light_map = std::move(image);
  light_map_tex_w = static_cast<float>(light_map->Width());
  light_map_tex_h = static_cast<float>(light_map->Width());
}

float AngleDiff(float a, float b) {
  float d = b - a;
  if (!(d >= -180.0f)) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float AngleMax(float a, float b) { return AngleDiff(a, b) > 0 ? b : a; }

float AngleMin(float a, float b) { return AngleDiff(a, b) >= 0 ? a : b; }

TLightDirection TLightDirection::Of(float angle) {
  return {angle, LibraryCos(angle), LibrarySin(angle)};
}

TLightGeometry& TLightGeometry::Init(float xc_, float yc_, float angle0, float angle1,
                                     float length0, float length1, float alpha0_, float alpha1_) {
  return Init(xc_, yc_, TLightDirection::Of(angle0), TLightDirection::Of(angle1), length0, length1,
              alpha0_, alpha1_);
}

namespace {

// Turns pixels into light-map texture coordinates: a division by the light
// map's width (light_map_tex_w) or height. For a size that is a power of two,
// as the game's light map has, the division gives exactly the product with
// the size's reciprocal, 2^-k (both round the same real number), and the
// product is much cheaper; any other size is divided by.
struct TLightMapScale {
  float w = 1, h = 1;
  float inv_w = 0, inv_h = 0;  // the exact reciprocals, 0 when there is none

  // Plain division by the light map's current size.
  static TLightMapScale Dividing() { return {light_map_tex_w, light_map_tex_h, 0, 0}; }
  // The same results, multiplying where that is exact.
  static TLightMapScale Current() {
    // The reciprocal of 2^k is exact as long as it is a normal float.
    auto exact_reciprocal = [](float size) {
      int exponent = 0;
      const float inv = 1.0f / size;
      return std::frexp(size, &exponent) == 0.5f && std::isnormal(inv) ? inv : 0.0f;
    };
    return {light_map_tex_w, light_map_tex_h, exact_reciprocal(light_map_tex_w),
            exact_reciprocal(light_map_tex_h)};
  }
  float U(float x) const { return inv_w != 0 ? x * inv_w : x / w; }
  float V(float y) const { return inv_h != 0 ? y * inv_h : y / h; }
};

// Where an outer vertex of a piece lies relative to the light's centre, in
// pixels and in light-map coordinates.
struct TPieceVertex {
  float dx = 0, dy = 0;
  float u = 0, v = 0;

  static TPieceVertex At(const TLightDirection& dir, float length, const TLightMapScale& scale) {
    TPieceVertex p;
    p.dx = static_cast<float>(dir.cos * length);
    p.dy = static_cast<float>(dir.sin * length);
    p.u = scale.U(p.dx);
    p.v = scale.V(p.dy);
    return p;
  }
};

// Fills every field of a piece from its centre (in pixels and light-map
// coordinates) and its two outer vertices.
void SetPiece(TLightGeometry& g, float xc, float yc, float uc, float vc, const TPieceVertex& p0,
              const TPieceVertex& p1, float alpha0, float alpha1) {
  g.xc = xc;
  g.yc = yc;
  g.dx0 = p0.dx;
  g.dy0 = p0.dy;
  g.dx1 = p1.dx;
  g.dy1 = p1.dy;
  g.x0 = xc + p0.dx;
  g.y0 = yc + p0.dy;
  g.x1 = xc + p1.dx;
  g.y1 = yc + p1.dy;
  g.uc = uc;
  g.vc = vc;
  g.u0 = p0.u;
  g.v0 = p0.v;
  g.u1 = p1.u;
  g.v1 = p1.v;
  g.alpha0 = alpha0;
  g.alpha1 = alpha1;
}

}  // namespace

TLightGeometry& TLightGeometry::Init(float xc_, float yc_, const TLightDirection& dir0,
                                     const TLightDirection& dir1, float length0, float length1,
                                     float alpha0_, float alpha1_) {
  const TLightMapScale scale = TLightMapScale::Dividing();
  SetPiece(*this, xc_, yc_, scale.U(xc_), scale.V(yc_), TPieceVertex::At(dir0, length0, scale),
           TPieceVertex::At(dir1, length1, scale), alpha0_, alpha1_);
  return *this;
}

std::vector<TObstacleCircle> ObstacleCircles() {
  std::vector<TObstacleCircle> circles;
  circles.reserve(obstacle_list.Size());
  obstacle_list.ForEach([&](TLightObstacle& o) { circles.push_back({o.x, o.y, o.r}); });
  return circles;
}

TLightSource& TLightSource::Init(float radius_, const Color& color_) {
  radius = radius_;
  for (int i = 0; i < 3; ++i) color[i] = static_cast<float>(color_[i]) / 255.0f;
  light_list.Add(shared_from_this());
  return *this;
}

namespace {

// A direction at which a piece of the fan may begin or end: one of the 25
// sector edges, or where a shadow begins or ends. The quick approximation of
// its cosine and sine settles nearly every vertex on it (light_trig.h); the
// library's values are worked out only for the few it leaves open, and are
// the same whenever they are worked out.
class TFanEdge {
public:
  TFanEdge() = default;
  // A sector edge: the library's cosine and sine are worked out at once and
  // stand in for the approximation, which is then exact.
  static TFanEdge Exactly(float angle) {
    TFanEdge edge;
    edge.Set(angle);
    const TLightDirection& exact = edge.Exact();
    edge.low_ = edge.high_ = TCosSinPair{exact.cos, exact.sin};
    return edge;
  }
  // A tangent direction, to be approximated.
  void Set(float angle) {
    angle_ = angle;
    exact_known_ = false;
  }

  float Angle() const { return angle_; }
  // The cosine and sine within kTrigError of the library's.
  void SetApprox(TCosSinPair pair) {
    low_ = pair - kTrigError;
    high_ = pair + kTrigError;
  }
  // The ends of the interval the library's cosine and sine lie in, as
  // SettledProducts takes them: approximation ∓ error.
  TCosSinPair Low() const { return low_; }
  TCosSinPair High() const { return high_; }
  const TLightDirection& Exact() {
    if (!exact_known_) {
      exact_ = TLightDirection::Of(angle_);
      exact_known_ = true;
    }
    return exact_;
  }

private:
  float angle_ = 0;
  bool exact_known_ = false;
  TCosSinPair low_ = {}, high_ = {};
  TLightDirection exact_;
};

// The edges of the 24 sectors of 15 degrees: 0, 15, …, 360, worked out once.
std::array<TFanEdge, 25> sector_edges = [] {
  std::array<TFanEdge, 25> edges;
  for (int i = 0; i < 25; ++i) edges[i] = TFanEdge::Exactly(static_cast<float>(15 * i));
  return edges;
}();

// How one obstacle within a light's reach is seen from that light, worked
// out once per light and frame.
struct TShadow {
  float dist = 0;     // centre distance
  float half = 0;     // half the angle under which the obstacle is seen
  float tangent = 0;  // distance from the light to the tangent points
  TFanEdge start;     // first tangent direction, where the shadow begins
  TFanEdge end;       // second tangent direction, where it ends
  // The sectors its directions come near, from the first to the last,
  // counted on past 23 where the shadow wraps round 360 degrees.
  int first_sector = 0, last_sector = 0;
  // Its end counted on past 360 degrees like that: from the start onwards.
  double unwrapped_end = 0;
};

// Sub-pieces of a sector never leave its 15 degrees: each cut happens at a
// tangent direction that lies within the piece being cut. A shadow narrower
// than this, seen from the light, can therefore only pass the overlap test
// in the sectors its directions reach; wider ones could pass it elsewhere
// through the wrap-around of the angle difference, so a light with one of
// those tests every shadow in every sector. Narrow means both: under this
// angle, and from its start to its end the short way round (a point-sized
// obstacle may end just before it starts, through rounding).
constexpr double kNarrowShadow = 150.0;
// Slack for the rounding of the tangent angles, in degrees: the sectors a
// shadow is filed under reach this much further either way.
constexpr double kSectorSlack = 0.01;

// Whether an obstacle centre at squared distance d2 is within reach,
// sqrt(d2) < radius, decided as the plain recursion decides it but mostly
// without the square root: the rounded root never decreases as d2 grows, so
// d2 at or beyond radius² is out and d2 up to the square of the float just
// below the radius is in (squares of floats are exact in double). Only in
// between is the root taken.
class TReach {
public:
  explicit TReach(float radius)
      : radius_(radius),
        out_(radius > 0 ? static_cast<double>(radius) * radius : 0),
        in_(static_cast<double>(std::nextafter(radius, 0.0f)) * std::nextafter(radius, 0.0f)) {}

  // False for every d2 that is certainly out of reach (all of them when the
  // radius is not positive); the rest are decided by Holds.
  bool MayHold(float d2) const { return !(d2 >= out_); }
  // Certainly within reach, and undecided without the root: between them
  // and MayHold every d2 is sorted without a branch.
  bool SurelyIn(float d2) const { return (d2 < out_) & (d2 <= in_); }
  bool Undecided(float d2) const { return (d2 > in_) & (d2 < out_); }
  bool Holds(float d2) const { return SurelyIn(d2) || (Undecided(d2) && std::sqrt(d2) < radius_); }

private:
  float radius_;
  double out_, in_;
};

// The obstacles' centres filed by square cells, built once per frame, so
// that a light looks only at the obstacles in the cells its reach touches
// instead of at every obstacle.
class TObstacleGrid {
public:
  void Build(const std::vector<TObstacleCircle>& obstacles);
  // Calls `visit` with the number of every obstacle filed in a cell that
  // the square of half side `radius` about (x, y) touches, a margin beyond
  // rounding included; false, without a call, where that square is not a
  // finite one or there is no grid.
  template <class Visit>
  bool ForEachNear(float x, float y, float radius, Visit&& visit) const;

private:
  // Pixels: an obstacle or two of figure size each. Smaller cells leave
  // fewer obstacles out of reach to be looked at, larger ones fewer cells.
  static constexpr float kCell = 64;
  static constexpr int kMaxCells = 256;  // per axis; wider spreads get larger cells
  // Cells of a coordinate, counted from the grid's corner and kept on the
  // grid: obstacles outside it lie in the border cells.
  int Cell(float t, float origin, float inv, int cells) const {
    const float c = (t - origin) * inv;
    if (!(c >= 1)) return 0;
    return c >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int>(c);
  }

  bool built_ = false;
  float x0_ = 0, y0_ = 0, inv_ = 1;
  int nx_ = 0, ny_ = 0;
  std::vector<std::uint32_t> start_;  // per cell, into items_, with an end mark
  std::vector<std::uint32_t> items_;  // obstacle numbers, cell by cell, rising
  std::vector<std::uint32_t> cell_;   // each obstacle's cell while building
};

void TObstacleGrid::Build(const std::vector<TObstacleCircle>& obstacles) {
  // Obstacles with a coordinate that is not finite are never within a
  // light's reach and are left out.
  auto finite = [](const TObstacleCircle& o) { return std::isfinite(o.x) && std::isfinite(o.y); };
  float minx = 0, miny = 0, maxx = 0, maxy = 0;
  bool any = false;
  for (const TObstacleCircle& o : obstacles) {
    if (!finite(o)) continue;
    minx = any ? std::min(minx, o.x) : o.x;
    maxx = any ? std::max(maxx, o.x) : o.x;
    miny = any ? std::min(miny, o.y) : o.y;
    maxy = any ? std::max(maxy, o.y) : o.y;
    any = true;
  }
  built_ = any;
  if (!any) return;
  const float extent = std::max(maxx - minx, maxy - miny);
  const float cell = std::isfinite(extent) ? std::max(kCell, extent / (kMaxCells - 1)) : 0;
  built_ = cell > 0 && std::isfinite(cell);
  if (!built_) return;
  x0_ = minx;
  y0_ = miny;
  inv_ = 1 / cell;
  nx_ = std::min(kMaxCells, static_cast<int>((maxx - minx) * inv_) + 1);
  ny_ = std::min(kMaxCells, static_cast<int>((maxy - miny) * inv_) + 1);
  start_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
  cell_.resize(obstacles.size());
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    const TObstacleCircle& o = obstacles[i];
    if (!finite(o)) {
      cell_[i] = static_cast<std::uint32_t>(start_.size());
      continue;
    }
    cell_[i] =
        static_cast<std::uint32_t>(Cell(o.y, y0_, inv_, ny_) * nx_ + Cell(o.x, x0_, inv_, nx_));
    ++start_[cell_[i] + 1];
  }
  for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  items_.resize(start_.back());
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    const std::uint32_t c = cell_[i];
    if (c == start_.size()) continue;
    items_[start_[c]++] = static_cast<std::uint32_t>(i);
  }
  // Filling moved every start to the next cell's; one step back.
  for (std::size_t c = start_.size() - 1; c > 0; --c) start_[c] = start_[c - 1];
  start_[0] = 0;
}

template <class Visit>
bool TObstacleGrid::ForEachNear(float x, float y, float radius, Visit&& visit) const {
  // The margin covers the rounding of the distances the reach is decided by.
  const float reach = radius + (1 + radius / 1024);
  const float lox = x - reach, hix = x + reach, loy = y - reach, hiy = y + reach;
  if (!built_ || !(radius >= 0) || !std::isfinite(lox) || !std::isfinite(hix) ||
      !std::isfinite(loy) || !std::isfinite(hiy))
    return false;
  const int cx0 = Cell(lox, x0_, inv_, nx_), cx1 = Cell(hix, x0_, inv_, nx_);
  const int cy0 = Cell(loy, y0_, inv_, ny_), cy1 = Cell(hiy, y0_, inv_, ny_);
  for (int cy = cy0; cy <= cy1; ++cy) {
    // A row's cells lie side by side in items_.
    const std::size_t row = static_cast<std::size_t>(cy) * nx_;
    for (std::uint32_t k = start_[row + cx0]; k < start_[row + cx1 + 1]; ++k) visit(items_[k]);
  }
  return true;
}

// A shadow as a sector's cut meets it. In a sector that only narrow shadows
// reach, the directions are measured from the sector's start, exactly (in
// double) and unwrapped to one turn around it, so that the order of any two
// is a plain comparison: the same order as AngleDiff gives, since all of
// them lie within 180 degrees of each other there.
struct TCutShadow {
  double start_key = 0, end_key = 0;
  float dist = 0, tangent = 0;
  TFanEdge* start = nullptr;
  TFanEdge* end = nullptr;
};

// One end of a part of a sector: its direction and that direction's key.
struct TCutBound {
  double key = 0;
  TFanEdge* edge = nullptr;
};

// Grows `v` to hold at least `n` elements and returns its first. It never
// shrinks: what one light leaves unused is there for the next.
template <class T>
[[gnu::always_inline]] inline T* Room(std::vector<T>& v, std::size_t n) {
  if (v.size() < n) v.resize(n);
  return v.data();
}

// A piece of the fan as cutting leaves it: between two directions, at one
// length and with one fade. Its vertices are worked out when the fan is done.
struct TPieceBounds {
  TFanEdge* edge0;
  TFanEdge* edge1;
  float len, alpha;
  std::uint32_t at;  // its place in the fan
};

// A sector no shadow cuts, at its place in the fan: its piece is the same
// for every light of one radius, but for where the light stands.
struct TWholeSector {
  std::uint32_t at, sector;
};

// A part of a sector waiting to be cut, kept field by field (see CutSector).
struct TPart {
  double key0, key1;
  TFanEdge* edge0;
  TFanEdge* edge1;
  float len, alpha;
  std::uint32_t next;  // the first shadow still to try
};

// a where `c` holds and b elsewhere. Whether a shadow begins or ends within
// a part is as good as random, and the compiler is told so: it picks with a
// conditional move instead of a branch the processor would mispredict.
template <class T>
[[gnu::always_inline]] inline T Pick(bool c, T a, T b) {
  return __builtin_expect_with_probability(c, true, 0.5) ? a : b;
}

[[gnu::always_inline]] inline TCutBound Pick(bool c, const TCutBound& a, const TCutBound& b) {
  return {Pick(c, a.key, b.key), Pick(c, a.edge, b.edge)};
}

// The shortened part keeps the fade of the unobstructed light: its outer
// alpha is what the fade from 1 at the centre to `alpha` at `len` has at
// the tangent points.
[[gnu::always_inline]] inline float Fade(float alpha, float tangent, float len) {
  return 1 - (1 - alpha) * tangent / len;
}

// Builds the fans of the lights one after the other. Its buffers are kept
// from light to light and frame to frame, so once they have grown to the
// busiest light a fan costs no allocation.
class TFanBuilder {
public:
  // Builds the fans of all `lights`. The obstacles within reach are found
  // through `grid` when there is one and it was built from `obstacles`.
  void Build(const std::vector<TLightSource*>& lights,
             const std::vector<TObstacleCircle>& obstacles, const TObstacleGrid* grid);

private:
  // Appends the obstacles within the light's reach, in obstacle_list order,
  // to the value arrays from `at` on; returns how many there are.
  std::size_t Gather(const TLightSource& light, const std::vector<TObstacleCircle>& obstacles,
                     const TObstacleGrid* grid, std::size_t at);
  // Works out the distances and angles of the first `n` gathered obstacles.
  void Angles(std::size_t n);
  // Fills shadows_ with the shadows of the gathered obstacles from `begin`
  // to `end`, those of one light.
  void FindShadows(std::size_t begin, std::size_t end);
  // Builds the light's fan from shadows_.
  void Cut(TLightSource& light);
  // Appends to fan_ the pieces of sector `sector` as cut by the `count`
  // shadows from `shadows` on, in obstacle_list order: what the recursion
  // that cuts a part by the first shadow overlapping it and each of the (up
  // to three) resulting parts by the following shadows leaves, in the same
  // order, worked off a stack of parts instead. `key1` is the key of the
  // sector's end; `ahead(p, q)` tells whether q lies ahead of p.
  template <class Ahead>
  void CutSector(int sector, const TCutShadow* shadows, std::uint32_t count, double key1,
                 Ahead ahead);
  // Makes room for cutting the 24 sectors by `shadows` shadows in all, at
  // most `most` in one sector. Each shadow adds at most two pieces (its
  // start and its end cut a part), and each part waiting to be cut leaves at
  // most two behind it; a cut writes two past what it leaves.
  void MakeCuttingRoom(std::size_t shadows, std::size_t most) {
    Room(fan_, 24 + 2 * shadows);
    Room(parts_, 2 * most + 3);
  }
  // Fills light_->geometry with the pieces of the whole sectors and of
  // fan_, each at its place.
  void EmitPieces();
  template <bool kMultiply>
  void EmitPieces();

  TLightSource* light_ = nullptr;
  TLightMapScale scale_;
  float uc_ = 0, vc_ = 0;
  TReach reach_{0};
  std::uint32_t reach_radius_bits_ = 0;
  bool reach_known_ = false;
  std::vector<std::uint32_t> candidates_;  // obstacles that may be within reach
  std::vector<std::uint64_t> near_;        // one bit per obstacle the grid offers
  // The obstacles within reach of a run of lights on their way to shadows,
  // value by value, light after light; light_ranges_ tells where each
  // light's obstacles begin.
  std::vector<float> dx_, dy_, d2_, r_, dist_, ang_, sin_half_, half_;
  std::vector<double> radians_, half_radians_;
  std::vector<float> start_deg_, end_deg_, cos_half_;
  std::vector<TCosSinPair> start_trig_, end_trig_;
  std::vector<std::size_t> light_ranges_;
  std::vector<TShadow> shadows_;
  std::size_t shadow_count_ = 0;  // of shadows_ in use for this light
  std::vector<TCutShadow> cut_shadows_;
  bool all_narrow_ = true;
  // The offsets of the sector edges' vertices at the full radius, x and y
  // edge by edge, for the radius they were worked out for: the same for
  // every light of that radius, and the outer vertices of every sector no
  // shadow cuts.
  std::array<float, 50> rim_{};
  std::uint32_t rim_radius_bits_ = 0;
  bool rim_known_ = false;
  std::uint32_t pieces_ = 0;            // of the light's fan so far
  std::vector<TPieceBounds> fan_;       // its cut pieces, sector by sector
  std::size_t fan_size_ = 0;            // of fan_ in use
  std::array<TWholeSector, 24> whole_;  // its whole sectors
  std::size_t whole_size_ = 0;          // of whole_ in use
  std::vector<TPart> parts_;            // the parts of a sector waiting to be cut
};

std::size_t TFanBuilder::Gather(const TLightSource& light,
                                const std::vector<TObstacleCircle>& obstacles,
                                const TObstacleGrid* grid, std::size_t at) {
  // Only obstacles whose centre lies within reach can cut the fan; their own
  // radius plays no part in that. They are taken in list order.
  // The same for every light of one radius: worked out once for them.
  const std::uint32_t radius_bits = std::bit_cast<std::uint32_t>(light.radius);
  if (!reach_known_ || radius_bits != reach_radius_bits_) {
    reach_ = TReach(light.radius);
    reach_radius_bits_ = radius_bits;
    reach_known_ = true;
  }
  const TReach reach = reach_;
  std::size_t count = 0;
  near_.assign((obstacles.size() + 63) / 64, 0);
  std::uint64_t* near = near_.data();
  std::uint32_t* candidates = Room(candidates_, obstacles.size());
  if (grid && grid->ForEachNear(light.x, light.y, light.radius, [near](std::uint32_t i) {
        near[i >> 6] |= std::uint64_t{1} << (i & 63);
      })) {
    for (std::size_t w = 0; w < near_.size(); ++w) {
      for (std::uint64_t bits = near_[w]; bits != 0; bits &= bits - 1)
        candidates[count++] = static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits));
    }
  } else {
    // Without a grid most obstacles are far out of reach: a first pass keeps
    // the others, in list order, without a branch for each obstacle that the
    // processor could mispredict.
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
      const float dx = obstacles[i].x - light.x;
      const float dy = obstacles[i].y - light.y;
      candidates[count] = static_cast<std::uint32_t>(i);
      count += reach.MayHold(dx * dx + dy * dy);
    }
  }
  // Each obstacle's values in arrays of their own, as the batches of
  // light_trig.h take them.
  float* const dx = Room(dx_, at + BatchRoom(count)) + at;
  float* const dy = Room(dy_, at + BatchRoom(count)) + at;
  float* const d2 = Room(d2_, at + BatchRoom(count)) + at;
  float* const r = Room(r_, at + BatchRoom(count)) + at;
  std::size_t within = 0;
  bool undecided = false;
  auto keep_within = [&](auto holds) {
    within = 0;
    for (std::size_t c = 0; c < count; ++c) {
      const TObstacleCircle& o = obstacles[candidates[c]];
      const float x = o.x - light.x, y = o.y - light.y;
      const float dd = x * x + y * y;
      dx[within] = x;
      dy[within] = y;
      d2[within] = dd;
      r[within] = o.r;
      within += holds(dd);
    }
  };
  keep_within([&](float dd) {
    undecided |= reach.Undecided(dd);
    return reach.SurelyIn(dd);
  });
  // Now and then an obstacle lies so near the edge of the reach that only
  // the root decides.
  if (undecided) keep_within([&](float dd) { return reach.Holds(dd); });
  return within;
}

void TFanBuilder::Angles(std::size_t n) {
  // Passes of short loops, each over all the obstacles gathered, those of
  // every light: the processor works on several of them side by side
  // instead of waiting on one long chain of square root, arc sine and arc
  // tangent after the other, and no branch depends on where an obstacle
  // lies, which would be mispredicted half the time.
  const float* const d2 = Room(d2_, BatchRoom(n));
  const float* const r = Room(r_, BatchRoom(n));
  float* const dist = Room(dist_, BatchRoom(n));
  float* const sin_half = Room(sin_half_, BatchRoom(n));
  // A sine above 1 or NaN tells that the circle holds the centre (r > d, or
  // d = 0): such an obstacle has no half angle and never cuts.
  DistancesAndSines(d2, r, dist, sin_half, n);
  float* const ang = Room(ang_, BatchRoom(n));
  float* const half = Room(half_, BatchRoom(n));
  double* const radians = Room(radians_, BatchRoom(n));
  double* const half_radians = Room(half_radians_, BatchRoom(n));
  DirectionDegrees(Room(dy_, BatchRoom(n)), Room(dx_, BatchRoom(n)), ang, radians, n);
  HalfAngleDegrees(sin_half, half, half_radians, n);
  // The tangent directions, where a shadow begins and ends.
  float* const start = Room(start_deg_, BatchRoom(n));
  float* const end = Room(end_deg_, BatchRoom(n));
  TangentDegrees(ang, half, start, end, n);
  ShadowTrigs({dx_.data(), dy_.data(), sin_half, half, start, end, half_radians, radians},
              {Room(start_trig_, BatchRoom(n)), Room(end_trig_, BatchRoom(n)),
               Room(cos_half_, BatchRoom(n))},
              n);
}

void TFanBuilder::FindShadows(std::size_t begin, std::size_t end) {
  all_narrow_ = true;
  const float* const dist = dist_.data();
  const float* const half = half_.data();
  const float* const start_deg = start_deg_.data();
  const float* const end_deg = end_deg_.data();
  TShadow* const shadows = Room(shadows_, end - begin);
  std::size_t kept = 0;
  for (std::size_t k = begin; k < end; ++k) {
    if (std::isnan(half[k])) continue;
    TShadow& s = shadows[kept++];
    s.dist = dist[k];
    s.half = half[k];
    s.start.Set(start_deg[k]);
    s.end.Set(end_deg[k]);
    // Both tangent angles lie in [0, 360]; a sector number is the whole
    // number of 15 degrees below the angle (the slack covers the rounding
    // of the product with 1/15).
    const double from = s.start.Angle();
    const double width = Wrap360(static_cast<double>(s.end.Angle()) - from + 360.0);
    s.first_sector = static_cast<int>((from + (15 - kSectorSlack)) * (1 / 15.0)) - 1;
    s.last_sector =
        std::min(static_cast<int>((from + width + kSectorSlack) * (1 / 15.0)), s.first_sector + 23);
    s.unwrapped_end = from + width;  // exact: end or end + 360
    all_narrow_ &= (2.0 * s.half < kNarrowShadow) & (width < kNarrowShadow);
    s.start.SetApprox(start_trig_[k]);
    s.end.SetApprox(end_trig_[k]);
    s.tangent = s.dist * cos_half_[k];
  }
  shadow_count_ = kept;
}

void TFanBuilder::Build(const std::vector<TLightSource*>& lights,
                        const std::vector<TObstacleCircle>& obstacles, const TObstacleGrid* grid) {
  scale_ = TLightMapScale::Current();
  // The obstacles within reach of a run of lights first, then their angles
  // all together, then each light's fan. A run ends once its obstacles fill
  // the batch, so that the buffers stay small however many lights see
  // however many obstacles.
  constexpr std::size_t kBatch = 4096;
  light_ranges_.resize(lights.size() + 1);
  for (std::size_t first = 0; first < lights.size();) {
    std::size_t last = first, n = 0;
    while (last < lights.size() && n < kBatch) {
      light_ranges_[last] = n;
      n += Gather(*lights[last++], obstacles, grid, n);
    }
    light_ranges_[last] = n;
    Angles(n);
    for (std::size_t i = first; i < last; ++i) {
      FindShadows(light_ranges_[i], light_ranges_[i + 1]);
      Cut(*lights[i]);
    }
    first = last;
  }
}

void TFanBuilder::Cut(TLightSource& light) {
  light_ = &light;
  pieces_ = 0;
  fan_size_ = 0;
  whole_size_ = 0;
  const std::uint32_t radius_bits = std::bit_cast<std::uint32_t>(light.radius);
  if (!rim_known_ || radius_bits != rim_radius_bits_) {
    for (int i = 0; i < 25; ++i) {
      const TLightDirection& edge = sector_edges[i].Exact();
      rim_[2 * i] = static_cast<float>(edge.cos * light.radius);
      rim_[2 * i + 1] = static_cast<float>(edge.sin * light.radius);
    }
    rim_radius_bits_ = radius_bits;
    rim_known_ = true;
  }
  uc_ = scale_.U(light.x);
  vc_ = scale_.V(light.y);
  TShadow* const shadows = shadows_.data();
  const std::size_t shadow_count = shadow_count_;

  // Field by field: a copy of a whole struct built on the stack would be
  // read back in larger pieces than it was written, which the processor
  // cannot forward from its stores.
  auto set_cut_shadow = [](TCutShadow& c, TShadow& s, double start_key, double end_key) {
    c.start_key = start_key;
    c.end_key = end_key;
    c.dist = s.dist;
    c.tangent = s.tangent;
    c.start = &s.start;
    c.end = &s.end;
  };
  if (!all_narrow_) {
    // A wide shadow may pass the overlap test anywhere through the
    // wrap-around of the angle difference: every sector tries every shadow,
    // in the order AngleDiff gives.
    // A shadow no nearer than the radius never cuts: every part's length is
    // the radius or shorter.
    TCutShadow* const cut = Room(cut_shadows_, shadow_count);
    std::uint32_t count = 0;
    for (std::size_t k = 0; k < shadow_count; ++k)
      if (shadows[k].dist < light.radius) set_cut_shadow(cut[count++], shadows[k], 0, 0);
    MakeCuttingRoom(24 * static_cast<std::size_t>(count), count);
    for (int i = 0; i < 24; ++i) {
      CutSector(i, cut, count, 0, [](const TCutBound& p, const TCutBound& q) {
        return AngleDiff(p.edge->Angle(), q.edge->Angle()) > 0;
      });
    }
  } else {
    // Each sector is cut by the shadows that reach it, still in
    // obstacle_list order: the others would pass its pieces on unchanged.
    // Bucketed by sector in one pass: every sector has room for all the
    // shadows, and the placing needs no count first. Sector numbers run from
    // -1 to 47 here, one turn either way at most. Most shadows reach one to
    // three sectors, as good as at random: the second and third are placed
    // without a branch (in a spare slot past the buckets when there are
    // none).
    static constexpr std::array<int, 50> kSectors = [] {
      std::array<int, 50> sectors{};
      for (int k = -1; k <= 48; ++k) sectors[k + 1] = (k + 24) % 24;
      return sectors;
    }();
    auto sector = [](int k) { return kSectors[k + 1]; };
    const std::uint32_t room = static_cast<std::uint32_t>(shadow_count);
    const std::uint32_t spare = 24 * room;
    TCutShadow* const cut = Room(cut_shadows_, spare + 1);
    std::array<std::uint32_t, 24> fill = {};
    // Keys from the sector's start, counted on through the turns as the
    // shadow's sectors are: the start lies less than 150 degrees before and
    // a little after it, the end less than 150 degrees after the start, so
    // both lie within 180 degrees of it, exactly what the shortest way round
    // measures.
    auto place = [&](TShadow& s, int j, bool there) {
      const int i = sector(j);
      // By arithmetic: the compiler would make a branch of a choice here.
      const std::uint32_t slot =
          spare + ((i * room + fill[i] - spare) & (std::uint32_t{0} - there));
      fill[i] += there;
      const double origin = 15.0 * j;
      set_cut_shadow(cut[slot], s, s.start.Angle() - origin, s.unwrapped_end - origin);
    };
    for (std::size_t k = 0; k < shadow_count; ++k) {
      TShadow& s = shadows[k];
      if (!(s.dist < light.radius)) continue;
      place(s, s.first_sector, true);
      place(s, s.first_sector + 1, s.last_sector > s.first_sector);
      place(s, s.first_sector + 2, s.last_sector > s.first_sector + 1);
      for (int j = s.first_sector + 3; j <= s.last_sector; ++j) place(s, j, true);
    }
    std::uint32_t filed = 0, most = 0;
    for (int i = 0; i < 24; ++i) {
      filed += fill[i];
      most = std::max(most, fill[i]);
    }
    MakeCuttingRoom(filed, most);
    for (int i = 0; i < 24; ++i) {
      CutSector(i, cut + i * room, fill[i], 15,
                [](const TCutBound& p, const TCutBound& q) { return q.key > p.key; });
    }
  }
  EmitPieces();
}

template <class Ahead>
void TFanBuilder::CutSector(int sector, const TCutShadow* shadows, std::uint32_t count, double key1,
                            Ahead ahead) {
  TFanEdge& a0 = sector_edges[sector];
  TFanEdge& a1 = sector_edges[sector + 1];
  const TCutBound b0{0, &a0}, b1{key1, &a1};
  const float radius = light_->radius;
  if (count == 0) {
    // Most sectors lie in no shadow's way and stay whole.
    whole_[whole_size_++] = {pieces_++, static_cast<std::uint32_t>(sector)};
    return;
  }
  TPieceBounds* const out = fan_.data();
  std::size_t n = fan_size_;
  std::uint32_t at = pieces_;
  auto put = [&](TFanEdge* edge0, TFanEdge* edge1, float len, float alpha) {
    TPieceBounds& piece = out[n];
    piece.edge0 = edge0;
    piece.edge1 = edge1;
    piece.len = len;
    piece.alpha = alpha;
    piece.at = at;
  };
  // Whether a shadow begins or ends within a part, or cuts it at all, is as
  // good as random: every piece that may be there is written, and the
  // counts move on over those that are.
  auto keep = [&](bool there) {
    n += there;
    at += there;
  };
  if (count == 1) {
    // Most cut sectors meet one shadow: its three parts at once.
    const TCutShadow& s = shadows[0];
    const TCutBound start{s.start_key, s.start}, end{s.end_key, s.end};
    // All three found before they are combined: no branch between them.
    const bool ends_past_b0 = ahead(b0, end), starts_before_b1 = ahead(start, b1);
    const bool cut = (s.dist < radius) & ends_past_b0 & starts_before_b1;
    const bool starts_inside = ahead(b0, start), ends_inside = ahead(end, b1);
    put(&a0, Pick(cut, s.start, &a1), radius, 0);
    keep(!cut | starts_inside);
    put(Pick(starts_inside, s.start, &a0), Pick(ends_inside, s.end, &a1), s.tangent,
        Fade(0, s.tangent, radius));
    keep(cut);
    put(s.end, &a1, radius, 0);
    keep(cut & ends_inside);
    fan_size_ = n;
    pieces_ = at;
    return;
  }
  // Each part waiting to be cut leaves at most two behind it on the stack,
  // and the parts of one cut try only the shadows after it.
  TPart* const bottom = parts_.data();
  auto set = [](TPart& part, const TCutBound& p0, const TCutBound& p1, float len, float alpha,
                std::uint32_t next) {
    part.key0 = p0.key;
    part.key1 = p1.key;
    part.edge0 = p0.edge;
    part.edge1 = p1.edge;
    part.len = len;
    part.alpha = alpha;
    part.next = next;
  };
  set(*bottom, b0, b1, radius, 0, 0);
  TPart* top = bottom + 1;
  while (top != bottom) {
    --top;
    const TCutBound p0{top->key0, top->edge0}, p1{top->key1, top->edge1};
    const float len = top->len, alpha = top->alpha;
    // Shadows that miss this part pass it on unchanged to the next one.
    std::uint32_t n_cut = top->next;
    for (; n_cut < count; ++n_cut) {
      const TCutShadow& s = shadows[n_cut];
      if (s.dist < len && ahead(p0, TCutBound{s.end_key, s.end}) &&
          ahead(TCutBound{s.start_key, s.start}, p1))
        break;
    }
    if (n_cut == count) {
      put(p0.edge, p1.edge, len, alpha);
      keep(true);
      continue;
    }
    const TCutShadow& s = shadows[n_cut];
    const TCutBound start{s.start_key, s.start}, end{s.end_key, s.end};
    const bool starts_inside = ahead(p0, start), ends_inside = ahead(end, p1);
    // Last part first, so the parts come off in the order of the
    // directions; those that are not there are written over.
    set(top[0], end, p1, len, alpha, n_cut + 1);
    top += ends_inside;
    set(top[0], Pick(starts_inside, start, p0), Pick(ends_inside, end, p1), s.tangent,
        Fade(alpha, s.tangent, len), n_cut + 1);
    ++top;
    set(top[0], p0, start, len, alpha, n_cut + 1);
    top += starts_inside;
  }
  fan_size_ = n;
  pieces_ = at;
}

void TFanBuilder::EmitPieces() {
  // Division by the light map's size, or the product with its reciprocal
  // where that gives the same.
  if (scale_.inv_w != 0 && scale_.inv_h != 0)
    EmitPieces<true>();
  else
    EmitPieces<false>();
}

template <bool kMultiply>
void TFanBuilder::EmitPieces() {
  static_assert(offsetof(TLightGeometry, alpha1) == offsetof(TLightGeometry, alpha0) + 4 &&
                    offsetof(TLightGeometry, xc) == offsetof(TLightGeometry, alpha0) + 8 &&
                    offsetof(TLightGeometry, yc) == offsetof(TLightGeometry, alpha0) + 12 &&
                    offsetof(TLightGeometry, x0) == offsetof(TLightGeometry, alpha0) + 16 &&
                    offsetof(TLightGeometry, y1) == offsetof(TLightGeometry, x0) + 12 &&
                    offsetof(TLightGeometry, uc) == offsetof(TLightGeometry, x0) + 16 &&
                    offsetof(TLightGeometry, u0) == offsetof(TLightGeometry, uc) + 8 &&
                    offsetof(TLightGeometry, v1) == offsetof(TLightGeometry, u0) + 12 &&
                    offsetof(TLightGeometry, dx0) == offsetof(TLightGeometry, u0) + 16 &&
                    offsetof(TLightGeometry, dy1) == offsetof(TLightGeometry, dx0) + 12,
                "the pieces are written four fields at a time");
  using Floats = float __attribute__((vector_size(16)));
  TLightSource& light = *light_;
  light.geometry.resize(pieces_);
  const float x = light.x, y = light.y;
  const Floats centre = {x, y, x, y};
  const Floats inv = {scale_.inv_w, scale_.inv_h, scale_.inv_w, scale_.inv_h};
  const Floats size = {scale_.w, scale_.h, scale_.w, scale_.h};
  const TFloatPair tex_centre = {uc_, vc_};
  TLightGeometry* const out = light.geometry.data();
  // Every piece reaches to the radius or to the tangent points of an
  // obstacle within it, no further than the radius and never negative: the
  // lengths lie within the range of floats when the radius does.
  const bool lengths_in_range =
      light.radius >= 0 && light.radius <= std::numeric_limits<float>::max();
  // Every field of a piece from its outer vertices' offsets d, four at a
  // time.
  auto write = [&](TLightGeometry& g, Floats d, float alpha) {
    const Floats uv = kMultiply ? d * inv : d / size;
    const Floats xy = centre + d;
    const Floats head = {alpha, alpha, x, y};
    const Floats tex = __builtin_shufflevector(tex_centre, TFloatPair{uv[0], uv[1]}, 0, 1, 2, 3);
    const Floats tail = __builtin_shufflevector(uv, d, 2, 3, 4, 5);
    const TFloatPair last = {d[2], d[3]};
    std::memcpy(&g.alpha0, &head, sizeof head);
    std::memcpy(&g.x0, &xy, sizeof xy);
    std::memcpy(&g.uc, &tex, sizeof tex);
    std::memcpy(&g.u1, &tail, sizeof tail);
    std::memcpy(&g.dx1, &last, sizeof last);
  };
  // The whole sectors from the rim's vertices.
  for (std::size_t i = 0; i < whole_size_; ++i) {
    Floats d;
    std::memcpy(&d, &rim_[2 * whole_[i].sector], sizeof d);
    write(out[whole_[i].at], d, 0);
  }
  for (std::size_t i = 0; i < fan_size_; ++i) {
    const TPieceBounds& p = fan_[i];
    TFanEdge& e0 = *p.edge0;
    TFanEdge& e1 = *p.edge1;
    // Both outer vertices; the edges' bounds are never NaN.
    const double len = p.len;
    TFloatPair d0, d1;
    // Both vertices are made whatever the first one says.
    const bool settled0 = SettledProducts(e0.Low(), e0.High(), len, d0);
    const bool settled1 = SettledProducts(e1.Low(), e1.High(), len, d1);
    const bool settled = settled0 & settled1 & lengths_in_range;
    if (!settled) [[unlikely]] {
      // The library's values, which the settled ones always equal.
      const TLightDirection& exact0 = e0.Exact();
      const TLightDirection& exact1 = e1.Exact();
      d0 = TFloatPair{static_cast<float>(exact0.cos * len), static_cast<float>(exact0.sin * len)};
      d1 = TFloatPair{static_cast<float>(exact1.cos * len), static_cast<float>(exact1.sin * len)};
    }
    write(out[p.at], __builtin_shufflevector(d0, d1, 0, 1, 2, 3), p.alpha);
  }
}

// The game builds its lights' fans on its one thread, one light at a time.
TFanBuilder& FanBuilder() {
  static TFanBuilder builder;
  return builder;
}

}  // namespace

void TLightSource::UpdateAll() {
  const std::vector<TObstacleCircle> obstacles = ObstacleCircles();
  // The grid costs about as much to build as a few dozen lights save by it
  // when there are many obstacles, and saves nothing when there are few:
  // a light tests a handful of obstacles faster than it visits the cells.
  constexpr std::size_t kGridLights = 16, kGridObstacles = 64;
  static TObstacleGrid grid;  // the buffers are kept from frame to frame
  const bool use_grid = light_list.Size() >= kGridLights && obstacles.size() >= kGridObstacles;
  if (use_grid) grid.Build(obstacles);
  static std::vector<TLightSource*> lights;
  lights.clear();
  light_list.ForEach([&](TLightSource& light) { lights.push_back(&light); });
  FanBuilder().Build(lights, obstacles, use_grid ? &grid : nullptr);
}

void TLightSource::UpdateGeometry() { UpdateGeometry(ObstacleCircles()); }

void TLightSource::UpdateGeometry(const std::vector<TObstacleCircle>& obstacles) {
  FanBuilder().Build({this}, obstacles, nullptr);
}
