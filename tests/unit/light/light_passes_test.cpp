/*
 * Draws lights into a recording graphics layer and checks the calls that come out: their order,
 * blend modes, images, vertices and colours. The fixture sets an all-white light map before each
 * test and routes drawing into the recorder. Tests then create lights with their geometry ready,
 * run the light or ambient drawing once, and read the recorded calls back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "clean_world.h"
#include "core/world.h"
#include "light/light_source.h"
#include "platform/recording_graphics.h"
#include "scoped_graphics.h"

namespace {

using Kind = RecordingGraphics::Kind;

// The triangle calls among the recorded ones, in order.
std::vector<RecordingGraphics::Call> TriangleCalls(const RecordingGraphics& rec) {
  std::vector<RecordingGraphics::Call> out;
  for (const auto& c : rec.Calls()) {
    if (c.kind == Kind::Triangles) out.push_back(c);
  }
  return out;
}

// Four bytes per pixel, all 255, so the image is opaque white. The cast makes the size product a
// std::size_t instead of an int.
std::shared_ptr<Image> WhiteImage(int w, int h) {
  return Image::FromPixels(w, h,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255));
}

class LightPasses : public CleanWorld {
protected:
  void SetUp() override { SetLightMap(WhiteImage(256, 256)); }

  // The position is set before UpdateGeometry, because the tests compare the drawn vertices with
  // the light's final position and geometry.
  static TLightSource& Light(float x, float y, const Color& color) {
    TLightSource& light = TLightSource::New()->Init(150, color);
    light.x = x;
    light.y = y;
    light.UpdateGeometry();
    return light;
  }

  // The recorder is declared before the layer that refers to it, so it is built first and
  // destroyed last.
  RecordingGraphics rec;
  ScopedGraphics layer{rec};
};

// Every shadow pass comes before any light pass, and every light pass before
// any highlight pass, so no light's shadow darkens another light.
TEST_F(LightPasses, AllShadowsThenAllLightsThenAllHighlights) {
  TLightSource& a = Light(50, 60, Color{255, 0, 0});
  TLightSource& b = Light(150, 160, Color{0, 0, 255});
  TLightSource::DrawAll();

  struct Want {
    const TLightSource* light;
    int blend;
    bool textured;
    std::size_t vertices;
  };
  // Within a pass the lights come in creation order. A full turn has 360 / 15 = 24 pieces, so one
  // triangle each gives 72 vertices. The textured light pass sends two triangles per piece, 144
  // vertices.
  const Want want[] = {
      {&a, kBlendAlpha, true, 24 * 3},     {&b, kBlendAlpha, true, 24 * 3},
      {&a, kBlendLight, true, 24 * 3 * 2}, {&b, kBlendLight, true, 24 * 3 * 2},
      {&a, kBlendLight, false, 24 * 3},    {&b, kBlendLight, false, 24 * 3},
  };
  // Nothing but the passes' triangles is drawn.
  const auto batches = TriangleCalls(rec);
  ASSERT_EQ(rec.Calls().size(), batches.size());
  // Stops the test on a mismatch, since the loop indexes batches by the rows of want.
  ASSERT_EQ(batches.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE("batch " + std::to_string(i));
    const auto& batch = batches[i];
    EXPECT_EQ(batch.blend, want[i].blend);
    EXPECT_EQ(batch.image, want[i].textured ? light_map.get() : nullptr);
    ASSERT_EQ(batch.vertices.size(), want[i].vertices);
    // The first vertex is the light's centre, which tells whose batch this is.
    EXPECT_EQ(batch.vertices[0].x, want[i].light->x);
    EXPECT_EQ(batch.vertices[0].y, want[i].light->y);
  }
  // The layer's blend mode is the last pass's.
  EXPECT_EQ(rec.Blend(), kBlendLight);
}

TEST_F(LightPasses, WithoutLightsDrawAllDrawsNothing) {
  TLightSource::DrawAll();
  EXPECT_TRUE(rec.Calls().empty());
}

// What each pass sends for the first piece (sector [0, 15]) of a light: the
// colour and alpha of every vertex, and the light map seen scaled about the
// centre (the outer texture offsets divided by the pass's scale).
TEST_F(LightPasses, EachPassSendsItsColourAlphaAndLightMapScale) {
  TLightSource& light = Light(100, 80, Color{255, 128, 0});
  light.geometry[0].alpha0 = 0.5f;  // so the outer factors show in the vertex alphas
  light.geometry[0].alpha1 = 0.25f;
  TLightSource::DrawAll();
  const auto batches = TriangleCalls(rec);
  // One light yields one batch per pass: 0 is the shadow, 1 the light, 2 the highlight.
  ASSERT_EQ(batches.size(), 3u);

  // About 0.188. Vertex colours run from 0 to 1 here, while the image calls in the ambient test
  // carry 0 to 255.
  const float grey = 96.0f / 255 * 0.5f;
  struct Want {
    std::string name;
    std::size_t batch, first_vertex;
    std::array<float, 3> color;
    float alpha, texscale;
  };
  // The light batch holds two triangles for the piece: the ambient tint at vertex 0 and the
  // light's own colour at vertex 3. The highlight is the light's colour times 0.2, so its green is
  // 128 / 255 * 0.2, about 0.1.
  const Want want[] = {
      {"shadow", 0, 0, {0, 0, 0}, 0.4f, 1.02f},
      {"light, ambient tint", 1, 0, {grey, grey, grey}, 0.8f, 0.9995f},
      {"light, own colour", 1, 3, {1.0f, 128.0f / 255, 0}, 0.5f, 0.9995f},
      {"highlight", 2, 0, {0.2f, 128.0f / 255 * 0.2f, 0}, 0.1f, 1.0f},
  };
  const TLightGeometry& p = light.geometry[0];
  for (const Want& w : want) {
    SCOPED_TRACE(w.name);
    const auto* v = &batches[w.batch].vertices[w.first_vertex];
    // Factors for the centre and the two outer vertices. The shadow's 0.4 thus becomes 0.4, 0.2
    // and 0.1.
    const float outer_alpha[] = {1, 0.5f, 0.25f};
    // Only the outer offsets are divided; the centre stays put. A scale of 1.02 shortens them, so
    // the same triangle shows slightly less of the map, enlarged by 2 percent.
    const float u[] = {p.uc, p.uc + p.u0 / w.texscale, p.uc + p.u1 / w.texscale};
    const float tv[] = {p.vc, p.vc + p.v0 / w.texscale, p.vc + p.v1 / w.texscale};
    const double x[] = {p.xc, p.x0, p.x1};
    const double y[] = {p.yc, p.y0, p.y1};
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE("vertex " + std::to_string(k));
      EXPECT_FLOAT_EQ(v[k].r, w.color[0]);
      EXPECT_FLOAT_EQ(v[k].g, w.color[1]);
      EXPECT_FLOAT_EQ(v[k].b, w.color[2]);
      EXPECT_FLOAT_EQ(v[k].a, w.alpha * outer_alpha[k]);
      EXPECT_FLOAT_EQ(v[k].u, u[k]);
      EXPECT_FLOAT_EQ(v[k].v, tv[k]);
      EXPECT_EQ(v[k].x, x[k]);
      EXPECT_EQ(v[k].y, y[k]);
    }
  }
}

TEST_F(LightPasses, LightMapWithoutAFrameLeavesOnlyTheHighlight) {
  // Cells larger than the image: no frame 0.
  SetLightMap(Image::FromPixels(4, 4, std::vector<std::uint8_t>(64, 255), 8, 8, 0, 1));
  // Makes sure the case is the intended one: an image that exists but has no frame to draw.
  ASSERT_EQ(light_map->Frames(), 0);
  Light(100, 80, Color{255, 255, 255});
  TLightSource::DrawAll();

  const auto batches = TriangleCalls(rec);
  // The shadow and light passes need the map's frame; the highlight is untextured and still covers
  // all 24 pieces.
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].image, nullptr);
  EXPECT_EQ(batches[0].blend, kBlendLight);
  EXPECT_EQ(batches[0].vertices.size(), 24u * 3);
}

std::array<float, 3> Rgb(const RecordingGraphics::Call& c) { return {c.r, c.g, c.b}; }

TEST_F(LightPasses, AmbientPassDrawsTheShiftedShadowThenTheGreyLightMap) {
  DrawAmbientLight(90, 0.7f, 0.7f);

  const auto& calls = rec.Calls();
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& c : calls) {
    EXPECT_EQ(c.kind, RecordingGraphics::Kind::Image);
    EXPECT_EQ(c.image, light_map.get());
    EXPECT_EQ(c.frame, 0);
    EXPECT_FLOAT_EQ(c.alpha, 0.7f);
  }
  EXPECT_EQ(calls[0].blend, kBlendAlpha);
  // An angle of 90 puts the whole shift on y. The check on x has a tolerance because the cosine of
  // 90 degrees need not come out as exactly 0 in floating point.
  EXPECT_NEAR(calls[0].x, 0, 1e-6);
  EXPECT_FLOAT_EQ(calls[0].y, 0.7f);
  EXPECT_EQ(Rgb(calls[0]), (std::array{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(calls[1].blend, kBlendLight);
  EXPECT_EQ(calls[1].x, 0);
  EXPECT_EQ(calls[1].y, 0);
  EXPECT_EQ(Rgb(calls[1]), (std::array{96.0f, 96.0f, 96.0f}));
}

}  // namespace
