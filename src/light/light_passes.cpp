// The three lighting passes over the light map, and the ambient pass.
//
// The passes send their triangles through the drawing layer's raw calls. The
// layer binds the light map and switches texturing on (keeping its record of
// both); the highlight pass switches texturing off behind its back, so
// DrawAll switches it on again before anything else draws, and the layer's
// record is true again when DrawAll returns.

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

void TLightGeometry::Draw(float texscale, const std::array<float, 3>& c, float alpha) const {
  const float k = 1.0f / texscale;
  Graphics& g = gfx();
  g.TexCoord(uc, vc);
  g.VertexColor(c[0], c[1], c[2], alpha);
  g.Vertex(xc, yc);
  g.TexCoord(uc + u0 * k, vc + v0 * k);
  g.VertexColor(c[0], c[1], c[2], alpha0 * alpha);
  g.Vertex(x0, y0);
  g.TexCoord(uc + u1 * k, vc + v1 * k);
  g.VertexColor(c[0], c[1], c[2], alpha1 * alpha);
  g.Vertex(x1, y1);
}

void TLightSource::DrawAll() {
  // Every shadow before any light, every light before any highlight, so one
  // light's shadow never darkens another's light.
  light_list.ForEach([](TLightSource& light) { light.DrawShadow(); });
  light_list.ForEach([](TLightSource& light) { light.DrawLight(); });
  light_list.ForEach([](TLightSource& light) { light.DrawHilight(); });
  gfx().RawEnableTexturing();
}

void TLightSource::DrawShadow() {
  if (!LightMapHasFrame()) return;
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.BindTexture(*light_map);
  g.BeginTriangles();
  for (const TLightGeometry& piece : geometry)
    piece.Draw(kShadowTexScale, shadow_color, kShadowAlpha);
  g.EndTriangles();
}

void TLightSource::DrawLight() {
  if (!LightMapHasFrame()) return;
  Graphics& g = gfx();
  g.SetBlend(kBlendLight);
  g.BindTexture(*light_map);
  g.RawEnableTexturing();
  g.BeginTriangles();
  // The ambient colour first, then the light's own colour, over the same piece.
  std::array<float, 3> ambient{};
  for (int i = 0; i < 3; ++i) ambient[i] = static_cast<float>(color_grey[i]) / 255.0f * 0.5f;
  for (const TLightGeometry& piece : geometry) {
    piece.Draw(kLightTexScale, ambient, kAmbientAlpha);
    piece.Draw(kLightTexScale, color, kLightAlpha);
  }
  g.EndTriangles();
}

void TLightSource::DrawHilight() {
  Graphics& g = gfx();
  g.SetBlend(kBlendLight);
  // An untextured glow over the whole lit area, light map or not.
  g.RawDisableTexturing();
  g.BeginTriangles();
  std::array<float, 3> tint{};
  for (int i = 0; i < 3; ++i) tint[i] = color[i] * kHilightTint;
  for (const TLightGeometry& piece : geometry) piece.Draw(1.0f, tint, kHilightAlpha);
  g.EndTriangles();
}

void DrawAmbientLight(float angle, float offset, float alpha) {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(alpha);
  g.SetColor(0, 0, 0);
  if (LightMapHasFrame()) {
    g.DrawImage(*light_map, static_cast<float>(Cos(angle) * offset),
                static_cast<float>(Sin(angle) * offset), 0);
  }
  g.SetBlend(kBlendLight);
  g.SetAlpha(alpha);
  g.SetColor(static_cast<float>(color_grey[0]), static_cast<float>(color_grey[1]),
             static_cast<float>(color_grey[2]));
  if (LightMapHasFrame()) g.DrawImage(*light_map, 0, 0, 0);
}
