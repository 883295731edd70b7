/*
 * Draws lights into a recording graphics layer and checks what arrives there: the order of the
 * batches, their blend and texture state, and the colour, alpha and texture coordinates of the
 * vertices. The fixture sets an all-white light map before each test; a test then creates its
 * lights, calls TLightSource::DrawAll and reads rec.batches. The ambient pass draws whole images
 * instead, so its test reads rec.Calls().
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

// A recording layer that also keeps the raw triangle batches: the state each
// batch was opened in and every vertex with its texture coordinate and
// colour.
class BatchRecorder : public RecordingGraphics {
public:
  struct RawVertex {
    float u = 0, v = 0;
    float r = 0, g = 0, b = 0, a = 0;
    double x = 0, y = 0;
  };
  struct Batch {
    int blend = 0;
    bool texturing = false;
    const Image* bound = nullptr;
    std::vector<RawVertex> vertices;
  };

  // Only the address is kept, for comparison with light_map. It is not cleared when texturing goes
  // off, so the untextured highlight batches still report the light map as bound.
  void BindTexture(const Image& image) override {
    RecordingGraphics::BindTexture(image);
    bound_ = &image;
  }
  void BeginTriangles() override {
    RecordingGraphics::BeginTriangles();
    batches.push_back({Blend(), Texturing(), bound_, {}});
  }
  // Texture coordinate and colour only go into next_; Vertex copies them together with the
  // position, so a value set once holds for all later vertices until it is set again.
  void TexCoord(float u, float v) override {
    next_.u = u;
    next_.v = v;
  }
  void VertexColor(float r, float g, float b, float a) override {
    next_.r = r;
    next_.g = g;
    next_.b = b;
    next_.a = a;
  }
  void Vertex(double x, double y) override {
    RecordingGraphics::Vertex(x, y);
    next_.x = x;
    next_.y = y;
    batches.back().vertices.push_back(next_);
  }

  std::vector<Batch> batches;

private:
  const Image* bound_ = nullptr;
  RawVertex next_;
};

std::shared_ptr<Image> WhiteImage(int w, int h) {
  return Image::FromPixels(w, h,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255));
}

class LightPasses : public CleanWorld {
protected:
  void SetUp() override { SetLightMap(WhiteImage(256, 256)); }

  // The position has to be set before UpdateGeometry, so that the pieces are laid out around (x,
  // y).
  static TLightSource& Light(float x, float y, const Color& color) {
    TLightSource& light = TLightSource::New()->Init(150, color);
    light.x = x;
    light.y = y;
    light.UpdateGeometry();
    return light;
  }

  // Declared before layer, which is built on it: members are destroyed in reverse order, so the
  // recorder outlives layer.
  BatchRecorder rec;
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
  // A light has 24 pieces of 15 degrees. The shadow and highlight passes send one triangle for
  // each, 24 * 3 = 72 vertices; the light pass sends two, ambient tint and own colour, which makes
  // 144.
  const Want want[] = {
      {&a, kBlendAlpha, true, 24 * 3},     {&b, kBlendAlpha, true, 24 * 3},
      {&a, kBlendLight, true, 24 * 3 * 2}, {&b, kBlendLight, true, 24 * 3 * 2},
      {&a, kBlendLight, false, 24 * 3},    {&b, kBlendLight, false, 24 * 3},
  };
  ASSERT_EQ(rec.batches.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE("batch " + std::to_string(i));
    const auto& batch = rec.batches[i];
    EXPECT_EQ(batch.blend, want[i].blend);
    EXPECT_EQ(batch.texturing, want[i].textured);
    EXPECT_EQ(batch.bound, light_map.get());
    ASSERT_EQ(batch.vertices.size(), want[i].vertices);
    // The first vertex is the centre of the fan, which tells whose batch this is.
    EXPECT_EQ(batch.vertices[0].x, want[i].light->x);
    EXPECT_EQ(batch.vertices[0].y, want[i].light->y);
  }
  EXPECT_TRUE(rec.Texturing());
  EXPECT_TRUE(rec.TexturingRecord());
}

TEST_F(LightPasses, WithoutLightsDrawAllOnlySwitchesTexturingOn) {
  // Texturing starts switched off, so the check below holds only if DrawAll turns it on even with
  // nothing to draw.
  rec.RawDisableTexturing();
  TLightSource::DrawAll();
  EXPECT_TRUE(rec.batches.empty());
  EXPECT_TRUE(rec.Calls().empty());
  EXPECT_TRUE(rec.Texturing());
  EXPECT_TRUE(rec.TexturingRecord());
}

// What each pass sends for the first piece (sector [0, 15]) of a light: the
// colour and alpha of every vertex, and the light map seen scaled about the
// centre (the outer texture offsets divided by the pass's scale).
TEST_F(LightPasses, EachPassSendsItsColourAlphaAndLightMapScale) {
  TLightSource& light = Light(100, 80, Color{255, 128, 0});
  light.geometry[0].alpha0 = 0.5f;  // so the outer factors show in the vertex alphas
  light.geometry[0].alpha1 = 0.25f;
  TLightSource::DrawAll();
  ASSERT_EQ(rec.batches.size(), 3u);

  const float grey = 96.0f / 255 * 0.5f;
  struct Want {
    std::string name;
    std::size_t batch, first_vertex;
    std::array<float, 3> color;
    float alpha, texscale;
  };
  // With one light, batches 0, 1 and 2 are its three passes. Vertex 3 of batch 1 starts the second
  // triangle of the same first piece.
  const Want want[] = {
      {"shadow", 0, 0, {0, 0, 0}, 0.4f, 1.02f},
      {"light, ambient tint", 1, 0, {grey, grey, grey}, 0.8f, 0.9995f},
      {"light, own colour", 1, 3, {1.0f, 128.0f / 255, 0}, 0.5f, 0.9995f},
      {"highlight", 2, 0, {0.2f, 128.0f / 255 * 0.2f, 0}, 0.1f, 1.0f},
  };
  const TLightGeometry& p = light.geometry[0];
  for (const Want& w : want) {
    SCOPED_TRACE(w.name);
    const auto* v = &rec.batches[w.batch].vertices[w.first_vertex];
    const float outer_alpha[] = {1, 0.5f, 0.25f};
    // A scale above 1 shortens the offsets from the centre, so the map looks larger: for the
    // shadow an offset of 0.51 becomes 0.51 / 1.02 = 0.5.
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
  ASSERT_EQ(light_map->Frames(), 0);
  Light(100, 80, Color{255, 255, 255});
  TLightSource::DrawAll();

  // The shadow and light passes need frame 0 of the map and drop out; the highlight is untextured
  // and still sends its 24 triangles.
  ASSERT_EQ(rec.batches.size(), 1u);
  EXPECT_FALSE(rec.batches[0].texturing);
  EXPECT_EQ(rec.batches[0].vertices.size(), 24u * 3);
  EXPECT_TRUE(rec.Texturing());
  EXPECT_TRUE(rec.TexturingRecord());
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
  // At 90 degrees the shift of 0.7 is (cos 90, sin 90) * 0.7 = (0, 0.7); the cosine may come out
  // as a tiny non-zero number, hence the tolerance.
  EXPECT_NEAR(calls[0].x, 0, 1e-6);
  EXPECT_FLOAT_EQ(calls[0].y, 0.7f);
  // Image calls record colours from 0 to 255, unlike the vertex colours, which run from 0 to 1.
  EXPECT_EQ(Rgb(calls[0]), (std::array{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(calls[1].blend, kBlendLight);
  EXPECT_EQ(calls[1].x, 0);
  EXPECT_EQ(calls[1].y, 0);
  EXPECT_EQ(Rgb(calls[1]), (std::array{96.0f, 96.0f, 96.0f}));
}

}  // namespace
