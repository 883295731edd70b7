#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/color.h"
#include "platform/image.h"

class TLightObstacle;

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

  TLightGeometry& Init(float xc, float yc, float angle0, float angle1, float length0,
                       float length1, float alpha0, float alpha1);
  // Emits the three vertices inside an open triangle batch.
  void Draw(float texscale, const std::array<float, 3>& color, float alpha) const;
};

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
  void AddGeometry(float angle0, float angle1, float length, float alpha,
                   const std::vector<TLightObstacle*>& candidates, int index);

  static void DrawAll();
  void DrawShadow();
  void DrawLight();
  void DrawHilight();
};

// The light map: the image whose opaque parts are the raised parts of the
// map, and the divisors that turn window positions into its texture
// coordinates.
extern std::shared_ptr<Image> light_map;
extern float light_map_tex_w;
extern float light_map_tex_h;
void SetLightMap(std::shared_ptr<Image> image);

// The ambient pass over the map.
void DrawAmbientLight(float angle, float offset, float alpha);

// Signed difference b − a brought into [−180, 180].
float AngleDiff(float a, float b);
float AngleMax(float a, float b);
float AngleMin(float a, float b);
