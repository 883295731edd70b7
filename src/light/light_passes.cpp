// The three lighting passes over the light map, and the ambient pass.
//
// Each pass hands one light's pieces to the drawing layer as one array of
// triangles, with the light map as texture (none for the highlight) and the
// pass's blend mode.

#include "core/mathx.h"
#include "core/tables.h"
#include "core/world.h"
#include "light/light_source.h"
#include "platform/graphics.h"

namespace {

// The light map scaled about each light: magnified for the shadow pass, so
// its raised parts throw short shadows away from the light, and a trace
// smaller for the light pass.
constexpr float kShadowTexScale = 1.02f;
constexpr float kLightTexScale = 0.9995f;
constexpr float kShadowAlpha = 0.4f;
constexpr float kAmbientAlpha = 0.8f;
constexpr float kLightAlpha = 0.5f;
constexpr float kHilightAlpha = 0.1f;
constexpr float kHilightTint = 0.2f;

bool LightMapHasFrame() { return light_map && light_map->Frames() > 0; }

}  // namespace

void TLightGeometry::Draw(float texscale, const std::array<float, 3>& c, float alpha,
                          std::vector<TexturedVertex>& out) const {
  const float k = 1.0f / texscale;
  out.push_back({xc, yc, uc, vc, c[0], c[1], c[2], alpha});
  out.push_back({x0, y0, uc + u0 * k, vc + v0 * k, c[0], c[1], c[2], alpha0 * alpha});
  out.push_back({x1, y1, uc + u1 * k, vc + v1 * k, c[0], c[1], c[2], alpha1 * alpha});
}

void TLightSource::DrawAll() {
  // Every shadow before any light, every light before any highlight, so one
  // light's shadow never darkens another's light.
  light_list.ForEach([](TLightSource& light) { light.DrawShadow(); });
  light_list.ForEach([](TLightSource& light) { light.DrawLight(); });
  light_list.ForEach([](TLightSource& light) { light.DrawHilight(); });
}

void TLightSource::DrawShadow() {
  if (!LightMapHasFrame()) return;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  std::vector<TexturedVertex> triangles;
  triangles.reserve(geometry.size() * 3);
  for (const TLightGeometry& piece : geometry)
    piece.Draw(kShadowTexScale, shadow_color, kShadowAlpha, triangles);
  g.DrawTriangles(triangles, light_map.get(), kBlendAlpha);
}

void TLightSource::DrawLight() {
  if (!LightMapHasFrame()) return;
  Graphics& g = gfx();
  g.SetBlend(kBlendLight);
  // The ambient colour first, then the light's own colour, over the same piece.
  std::array<float, 3> ambient{};
  for (int i = 0; i < 3; ++i) ambient[i] = static_cast<float>(color_grey[i]) / 255.0f * 0.5f;
  std::vector<TexturedVertex> triangles;
  triangles.reserve(geometry.size() * 6);
  for (const TLightGeometry& piece : geometry) {
    piece.Draw(kLightTexScale, ambient, kAmbientAlpha, triangles);
    piece.Draw(kLightTexScale, color, kLightAlpha, triangles);
  }
  g.DrawTriangles(triangles, light_map.get(), kBlendLight);
}

void TLightSource::DrawHilight() {
  Graphics& g = gfx();
  g.SetBlend(kBlendLight);
  // An untextured glow over the whole lit area, light map or not.
  std::array<float, 3> tint{};
  for (int i = 0; i < 3; ++i) tint[i] = color[i] * kHilightTint;
  std::vector<TexturedVertex> triangles;
  triangles.reserve(geometry.size() * 3);
  for (const TLightGeometry& piece : geometry) piece.Draw(1.0f, tint, kHilightAlpha, triangles);
  g.DrawTriangles(triangles, nullptr, kBlendLight);
}

void DrawAmbientLight(float angle, float offset, float alpha) {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(alpha);
  g.SetColor(0, 0, 0);
  if (LightMapHasFrame()) {
    g.DrawImage(*light_map, static_cast<float>(LibraryCos(angle) * offset),
                static_cast<float>(LibrarySin(angle) * offset), 0);
  }
  g.SetBlend(kBlendLight);
  g.SetAlpha(alpha);
  g.SetColor(static_cast<float>(color_grey[0]), static_cast<float>(color_grey[1]),
             static_cast<float>(color_grey[2]));
  if (LightMapHasFrame()) g.DrawImage(*light_map, 0, 0, 0);
}
