#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/color.h"
#include "platform/graphics.h"
#include "platform/image.h"

class TLightObstacle;

// A direction from a light's centre: its angle with the cosine and sine of
// it, so that pieces sharing a direction share one evaluation of them.
struct TLightDirection {
  float angle = 0;
  double cos = 1;
  double sin = 0;

  static TLightDirection Of(float angle);
};

// One lit triangle of a light: the light's centre and two outer vertices at
// the piece's start and end angle, with per-vertex alpha factors and
// light-map texture coordinates (the outer ones relative to the centre, so
// the passes can scale the light map about the light).
struct TLightGeometry {
  float alpha0 = 0, alpha1 = 0;
  float xc = 0, yc = 0;
  float x0 = 0, y0 = 0;
  float x1 = 0, y1 = 0;
  float uc = 0, vc = 0;
  float u0 = 0, v0 = 0;
  float u1 = 0, v1 = 0;
  float dx0 = 0, dy0 = 0;
  float dx1 = 0, dy1 = 0;

  TLightGeometry& Init(float xc, float yc, float angle0, float angle1, float length0, float length1,
                       float alpha0, float alpha1);
  // The same, from directions whose cosine and sine are already known.
  TLightGeometry& Init(float xc, float yc, const TLightDirection& dir0, const TLightDirection& dir1,
                       float length0, float length1, float alpha0, float alpha1);
  // Appends the three vertices to a pass's triangles. The light map is shown
  // scaled by `texscale` about the centre.
  void Draw(float texscale, const std::array<float, 3>& color, float alpha,
            std::vector<TexturedVertex>& out) const;
};

// Where an obstacle's circle is, copied out of obstacle_list once per frame so
// that every light reads the obstacles from one compact array.
struct TObstacleCircle {
  float x = 0, y = 0, r = 0;
};
std::vector<TObstacleCircle> ObstacleCircles();

// A point light. Every frame it rebuilds its lit area as a fan of 24 sectors
// cut short by the obstacles within its reach.
class TLightSource : public std::enable_shared_from_this<TLightSource> {
public:
  float x = 0;
  float y = 0;
  float radius = 0;
  std::array<float, 3> color{};  // fractions 0..1
  std::vector<TLightGeometry> geometry;

  static std::shared_ptr<TLightSource> New() { return std::make_shared<TLightSource>(); }
  // Stores radius and colour (0..255 → 0..1) and joins light_list. The
  // creator sets x and y.
  TLightSource& Init(float radius, const Color& color);

  static void UpdateAll();
  void UpdateGeometry();
  // The same, from the obstacles' circles in obstacle_list order.
  void UpdateGeometry(const std::vector<TObstacleCircle>& obstacles);

  static void DrawAll();
  void DrawShadow();
  void DrawLight();
  void DrawHilight();
};

// Makes `image` the light map (core/world.h). Both divisors are the image's width: the texture is
// padded to a square power of two, so for a map whose width is a power of two and whose height is
// more than half of it, the width is the texture's side on both axes.
void SetLightMap(std::shared_ptr<Image> image);

// The ambient pass over the map: a faint shadow of the light map's opaque
// parts, offset by `offset` pixels towards `angle`, then the light map added
// in the dim ambient colour.
void DrawAmbientLight(float angle, float offset, float alpha);

// Signed difference b − a brought into [−180, 180]; positive when b lies
// ahead of a in the direction of growing angles.
float AngleDiff(float a, float b);
// The one of a and b that lies further ahead; a on a tie.
float AngleMax(float a, float b);
// The one of a and b that lies further back; a on a tie.
float AngleMin(float a, float b);
