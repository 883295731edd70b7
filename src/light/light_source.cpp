#include "light/light_source.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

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

TLightDirection TLightDirection::Of(float angle) { return {angle, Cos(angle), Sin(angle)}; }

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
  TFanEdge(float angle, int sector) : angle_(angle), sector_(sector) {}

  float Angle() const { return angle_; }
  // The sector edge's number, or -1 for a tangent direction.
  int Sector() const { return sector_; }
  const TApproxCosSin& Approx() const { return approx_; }
  void Approximate() { approx_ = TApproxCosSin::Of(angle_); }
  const TLightDirection& Exact() {
    if (!exact_known_) {
      exact_ = TLightDirection::Of(angle_);
      exact_known_ = true;
    }
    return exact_;
  }

private:
  float angle_ = 0;
  int sector_ = -1;
  bool exact_known_ = false;
  TApproxCosSin approx_;
  TLightDirection exact_;
};

// The edges of the 24 sectors of 15 degrees: 0, 15, …, 360, worked out once.
std::array<TFanEdge, 25> sector_edges = [] {
  std::array<TFanEdge, 25> edges;
  for (int i = 0; i < 25; ++i) {
    edges[i] = TFanEdge(static_cast<float>(15 * i), i);
    edges[i].Approximate();
    edges[i].Exact();
  }
  return edges;
}();

// AngleMax and AngleMin for edges: the same choice between the two.
TFanEdge& Later(TFanEdge& a, TFanEdge& b) { return AngleDiff(a.Angle(), b.Angle()) > 0 ? b : a; }
TFanEdge& Earlier(TFanEdge& a, TFanEdge& b) { return AngleDiff(a.Angle(), b.Angle()) >= 0 ? a : b; }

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
};

// Sub-pieces of a sector never leave its 15 degrees: each cut happens at a
// tangent direction that lies within the piece being cut. A shadow narrower
// than this, seen from the light, can therefore only pass the overlap test
// in the sectors its directions reach; wider ones could pass it elsewhere
// through the wrap-around of the angle difference, so a light with one of
// those tests every shadow in every sector.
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
  bool Holds(float d2) const {
    if (d2 <= in_) return true;
    return std::sqrt(d2) < radius_;
  }

private:
  float radius_;
  double out_, in_;
};

// Builds the fans of the lights one after the other. Its buffers are kept
// from light to light and frame to frame, so once they have grown to the
// busiest light a fan costs no allocation.
class TFanBuilder {
public:
  void Build(TLightSource& light, const std::vector<TObstacleCircle>& obstacles);

private:
  void FindShadows(const TLightSource& light, const std::vector<TObstacleCircle>& obstacles);
  // Appends the pieces of the sector part [a0, a1] as cut by the shadows in
  // [next, end), in obstacle_list order.
  void Cut(TFanEdge& a0, TFanEdge& a1, float len, float alpha, TShadow* const* next,
           TShadow* const* end);
  TLightGeometry& NextPiece();
  void AddPiece(TFanEdge& a0, TFanEdge& a1, float len, float alpha);
  // A whole sector at the full radius, as no shadow cuts it.
  void AddRimPiece(int sector);
  TPieceVertex Vertex(TFanEdge& edge, float len);

  TLightSource* light_ = nullptr;
  std::size_t pieces_ = 0;  // pieces of light_->geometry filled so far
  TLightMapScale scale_;
  float uc_ = 0, vc_ = 0;
  std::vector<std::uint32_t> candidates_;  // obstacles that may be within reach
  std::vector<TShadow> shadows_;
  std::vector<TShadow*> bucketed_;
  bool all_narrow_ = true;
  // The vertices at the sector edges at the full radius, for the radius and
  // light map they were worked out for: the same for every light of that
  // radius, and found at the rim of every piece no shadow shortened.
  std::array<TPieceVertex, 25> rim_;
  std::uint32_t rim_radius_bits_ = 0;
  TLightMapScale rim_scale_;
  bool rim_known_ = false;
};

void TFanBuilder::FindShadows(const TLightSource& light,
                              const std::vector<TObstacleCircle>& obstacles) {
  shadows_.clear();
  all_narrow_ = true;
  // Only obstacles whose centre lies within reach can cut the fan; their own
  // radius plays no part in that. Most obstacles are far out of reach: a
  // first pass keeps the others, in list order, without a branch for each
  // obstacle that the processor could mispredict.
  const TReach reach(light.radius);
  candidates_.resize(obstacles.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    const float dx = obstacles[i].x - light.x;
    const float dy = obstacles[i].y - light.y;
    candidates_[count] = static_cast<std::uint32_t>(i);
    count += reach.MayHold(dx * dx + dy * dy);
  }
  for (std::size_t c = 0; c < count; ++c) {
    const TObstacleCircle& o = obstacles[candidates_[c]];
    const float dx = o.x - light.x;
    const float dy = o.y - light.y;
    if (!reach.Holds(dx * dx + dy * dy)) continue;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // NaN when the circle holds the centre (r / d > 1, or d = 0): such an
    // obstacle never passes the overlap test.
    const float half = static_cast<float>(ASin(o.r / dist));
    if (std::isnan(half)) continue;
    TShadow& s = shadows_.emplace_back();
    s.dist = dist;
    s.half = half;
    const float ang = DirectionDegrees(dy, dx);
    s.start = TFanEdge(Wrap360(ang - s.half + 360.0f), -1);
    s.end = TFanEdge(Wrap360(ang + s.half), -1);
    // Both tangent angles lie in [0, 360]; a sector number is the whole
    // number of 15 degrees below the angle (the slack covers the rounding
    // of the product with 1/15).
    const double from = s.start.Angle();
    const double width = Wrap360(static_cast<double>(s.end.Angle()) - from + 360.0);
    s.first_sector = static_cast<int>((from + (15 - kSectorSlack)) * (1 / 15.0)) - 1;
    s.last_sector =
        std::min(static_cast<int>((from + width + kSectorSlack) * (1 / 15.0)), s.first_sector + 23);
    if (!(2.0 * s.half < kNarrowShadow)) all_narrow_ = false;
  }
  // The trig for the tangents in a pass of its own: a short loop whose
  // shadows the processor can work on side by side.
  for (TShadow& s : shadows_) {
    s.start.Approximate();
    s.end.Approximate();
    s.tangent = s.dist * CosAsFloat(s.half);
  }
}

void TFanBuilder::Build(TLightSource& light, const std::vector<TObstacleCircle>& obstacles) {
  light_ = &light;
  pieces_ = 0;
  scale_ = TLightMapScale::Current();
  uc_ = scale_.U(light.x);
  vc_ = scale_.V(light.y);
  const std::uint32_t radius_bits = std::bit_cast<std::uint32_t>(light.radius);
  if (!rim_known_ || radius_bits != rim_radius_bits_ ||
      std::bit_cast<std::uint64_t>(std::array{scale_.w, scale_.h}) !=
          std::bit_cast<std::uint64_t>(std::array{rim_scale_.w, rim_scale_.h})) {
    for (int i = 0; i < 25; ++i)
      rim_[i] = TPieceVertex::At(sector_edges[i].Exact(), light.radius, scale_);
    rim_radius_bits_ = radius_bits;
    rim_scale_ = scale_;
    rim_known_ = true;
  }
  FindShadows(light, obstacles);

  bucketed_.clear();
  if (!all_narrow_) {
    for (TShadow& s : shadows_) bucketed_.push_back(&s);
    TShadow* const* all = bucketed_.data();
    for (int i = 0; i < 24; ++i)
      Cut(sector_edges[i], sector_edges[i + 1], light.radius, 0, all, all + bucketed_.size());
  } else {
    // Each sector is cut by the shadows that reach it, still in
    // obstacle_list order: the others would pass its pieces on unchanged.
    // Bucketed by sector in two passes: count, then place.
    // Sector numbers run from -1 to 47 here, one turn either way at most.
    auto sector = [](int k) { return k < 0 ? k + 24 : k >= 24 ? k - 24 : k; };
    std::array<std::size_t, 25> start{};
    for (const TShadow& s : shadows_)
      for (int k = s.first_sector; k <= s.last_sector; ++k) ++start[sector(k) + 1];
    for (int i = 0; i < 24; ++i) start[i + 1] += start[i];
    bucketed_.resize(start[24]);
    std::array<std::size_t, 24> fill = {};
    for (TShadow& s : shadows_) {
      for (int k = s.first_sector; k <= s.last_sector; ++k) {
        const int i = sector(k);
        bucketed_[start[i] + fill[i]++] = &s;
      }
    }
    TShadow* const* buckets = bucketed_.data();
    for (int i = 0; i < 24; ++i) {
      // Most sectors lie in no shadow's way and stay whole.
      if (start[i] == start[i + 1]) {
        AddRimPiece(i);
        continue;
      }
      Cut(sector_edges[i], sector_edges[i + 1], light.radius, 0, buckets + start[i],
          buckets + start[i + 1]);
    }
  }
  light.geometry.resize(pieces_);
}

void TFanBuilder::Cut(TFanEdge& a0, TFanEdge& a1, float len, float alpha, TShadow* const* next,
                      TShadow* const* end) {
  // Shadows that miss this part pass it on unchanged to the next one.
  for (; next != end; ++next) {
    const TShadow& s = **next;
    if (s.dist < len && AngleDiff(a0.Angle(), s.end.Angle()) > 0 &&
        AngleDiff(a1.Angle(), s.start.Angle()) < 0)
      break;
  }
  if (next == end) {
    AddPiece(a0, a1, len, alpha);
    return;
  }
  TShadow& s = **next++;
  if (AngleDiff(a0.Angle(), s.start.Angle()) > 0) Cut(a0, s.start, len, alpha, next, end);
  // The shortened part keeps the fade of the unobstructed light: its outer
  // alpha is what the fade from 1 at the centre to `alpha` at `len` has at
  // the tangent points.
  const float tangent = s.tangent;
  Cut(Later(a0, s.start), Earlier(a1, s.end), tangent, 1 - (1 - alpha) * tangent / len, next, end);
  if (AngleDiff(a1.Angle(), s.end.Angle()) < 0) Cut(s.end, a1, len, alpha, next, end);
}

TPieceVertex TFanBuilder::Vertex(TFanEdge& edge, float len) {
  if (edge.Sector() >= 0 && std::bit_cast<std::uint32_t>(len) == rim_radius_bits_)
    return rim_[edge.Sector()];
  TPieceVertex p;
  const TApproxCosSin& approx = edge.Approx();
  if (!RoundedProduct(approx.cos, len, p.dx) || !RoundedProduct(approx.sin, len, p.dy))
    return TPieceVertex::At(edge.Exact(), len, scale_);
  p.u = scale_.U(p.dx);
  p.v = scale_.V(p.dy);
  return p;
}

TLightGeometry& TFanBuilder::NextPiece() {
  // The pieces of the previous frame are overwritten in place, field by field.
  std::vector<TLightGeometry>& geometry = light_->geometry;
  if (pieces_ == geometry.size()) geometry.emplace_back();
  return geometry[pieces_++];
}

void TFanBuilder::AddPiece(TFanEdge& a0, TFanEdge& a1, float len, float alpha) {
  SetPiece(NextPiece(), light_->x, light_->y, uc_, vc_, Vertex(a0, len), Vertex(a1, len), alpha,
           alpha);
}

void TFanBuilder::AddRimPiece(int sector) {
  SetPiece(NextPiece(), light_->x, light_->y, uc_, vc_, rim_[sector], rim_[sector + 1], 0, 0);
}

// The game builds its lights' fans on its one thread, one light at a time.
TFanBuilder& FanBuilder() {
  static TFanBuilder builder;
  return builder;
}

}  // namespace

void TLightSource::UpdateAll() {
  const std::vector<TObstacleCircle> obstacles = ObstacleCircles();
  light_list.ForEach([&](TLightSource& light) { light.UpdateGeometry(obstacles); });
}

void TLightSource::UpdateGeometry() { UpdateGeometry(ObstacleCircles()); }

void TLightSource::UpdateGeometry(const std::vector<TObstacleCircle>& obstacles) {
  FanBuilder().Build(*this, obstacles);
}
