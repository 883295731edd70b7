/*
 * Checks how obstacles draw their light overlays. Each drawing test puts an obstacle and its
 * lights into the world's lists, calls DrawAll, and reads back what reached the recording graphics
 * layer. A light in reach leaves one image call whose rotation, alpha and colour come from that
 * light, while the position and frame come from the obstacle.
 */
#include "light/light_obstacle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clean_world.h"
#include "core/world.h"
#include "light/light_source.h"
#include "platform/recording_graphics.h"
#include "scoped_graphics.h"

namespace {

class LightObstacle : public CleanWorld {
protected:
  void SetUp() override {
    // 128 x 64 pixels cut into 64 x 64 cells give two frames, so 0 and 1 are the frame numbers a
    // test can use.
    overlay =
        Image::FromPixels(128, 64, std::vector<std::uint8_t>(128 * 64 * 4, 255), 64, 64, 0, 2);
    overlay->MidHandle();
  }

  static void Light(float x, float y, float radius, const Color& color) {
    TLightSource& light = TLightSource::New()->Init(radius, color);
    light.x = x;
    light.y = y;
  }

  // Must stay declared before the layer, which is built from it: members are constructed in this
  // order and destroyed in reverse, so the recorder outlives the layer.
  RecordingGraphics rec;
  ScopedGraphics layer{rec};
  std::shared_ptr<Image> overlay;
};

// The three numbers differ, so swapped arguments would show up.
TEST_F(LightObstacle, InitTakesThePositionFirstAndTheRadiusThird) {
  TLightObstacle& o = TLightObstacle::New()->Init(300, 200, 16, overlay, 1);
  EXPECT_EQ(o.x, 300);
  EXPECT_EQ(o.y, 200);
  EXPECT_EQ(o.r, 16);
  EXPECT_EQ(o.img_overlay, overlay);
  EXPECT_EQ(o.img_overlay_frame, 1);
  EXPECT_TRUE(obstacle_list.Contains(&o));
}

struct OverlayCase {
  std::string name;
  float dx, dy, radius;  // the light relative to the obstacle
  bool drawn;
  // Rotation is the direction to the light in degrees, with y growing downwards: (0, -20) gives
  // -90. Alpha is 1 - distance / radius: 15 px of 30 gives 0.5. Neither is checked when nothing is
  // drawn.
  float rotation, alpha;
};

class RimLight : public LightObstacle, public ::testing::WithParamInterface<OverlayCase> {};

// The overlay turns towards the light and fades with the distance, down to
// alpha 0 at exactly the light's reach; beyond it nothing is drawn.
TEST_P(RimLight, FacesTheLightAndFadesWithDistance) {
  const OverlayCase& c = GetParam();
  TLightObstacle::New()->Init(400, 300, 8, overlay, 1);
  Light(400 + c.dx, 300 + c.dy, c.radius, Color{0, 255, 255});
  TLightObstacle::DrawAll();

  if (!c.drawn) {
    EXPECT_TRUE(rec.Calls().empty());
    return;
  }
  // Has to be fatal, since the next line indexes the first call.
  ASSERT_EQ(rec.Calls().size(), 1u);
  const auto& call = rec.Calls()[0];
  EXPECT_EQ(call.kind, RecordingGraphics::Kind::Image);
  EXPECT_EQ(call.image, overlay.get());
  EXPECT_EQ(call.frame, 1);
  EXPECT_EQ(call.x, 400);
  EXPECT_EQ(call.y, 300);
  EXPECT_EQ(call.blend, kBlendLight);
  EXPECT_FLOAT_EQ(call.rotation, c.rotation);
  EXPECT_NEAR(call.alpha, c.alpha, 1e-6);
  EXPECT_FLOAT_EQ(call.r, 0);
  EXPECT_FLOAT_EQ(call.g, 255);
  EXPECT_FLOAT_EQ(call.b, 255);
  EXPECT_EQ(call.scale_x, 1);
  // The layer's rotation is back at 0 after drawing, even when the overlay was turned.
  EXPECT_EQ(rec.Rotation(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RimLight, ::testing::Values(
    OverlayCase{"CursorLightToTheRight", 15, 0, 30, true, 0, 0.5f},
    OverlayCase{"LightOnTheCentre", 0, 0, 30, true, 0, 1},
    OverlayCase{"LightAbove", 0, -20, 40, true, -90, 0.5f},
    OverlayCase{"LightDownLeft", -30, 30, 150, true, 135, 1 - 42.426407f / 150},
    OverlayCase{"LightExactlyAtItsReach", 0, 30, 30, true, 90, 0},
    OverlayCase{"LightJustOutOfReach", 0, 30.01f, 30, false, 0, 0}
    ), [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(LightObstacle, DrawsOneOverlayPerLightInReachInListOrder) {
  TLightObstacle::New()->Init(400, 300, 8, overlay, 0);
  Light(500, 300, 150, Color{255, 0, 0});
  // Stands between two lights in reach, so skipping it must not end the pass over the lights.
  Light(400, 900, 150, Color{0, 255, 0});  // out of reach
  Light(400, 200, 150, Color{0, 0, 255});
  TLightObstacle::DrawAll();

  ASSERT_EQ(rec.Calls().size(), 2u);
  EXPECT_FLOAT_EQ(rec.Calls()[0].rotation, 0);
  EXPECT_FLOAT_EQ(rec.Calls()[0].r, 255);
  EXPECT_FLOAT_EQ(rec.Calls()[1].rotation, -90);
  EXPECT_FLOAT_EQ(rec.Calls()[1].b, 255);
  EXPECT_EQ(rec.Rotation(), 0);
}

TEST_F(LightObstacle, NothingIsDrawnWithoutLights) {
  TLightObstacle::New()->Init(400, 300, 8, overlay, 0);
  TLightObstacle::DrawAll();
  EXPECT_TRUE(rec.Calls().empty());
}

}  // namespace
