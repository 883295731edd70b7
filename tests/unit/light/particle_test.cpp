/*
 * Steps particles through time by setting the game clock, then updating and drawing them, and
 * checks their movement, fading, drawing and removal. The fixture supplies a white flare image and
 * records each frame's calls, while the particles themselves are reached through references, the
 * shared list or a held pointer.
 */
#include "light/particle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clean_world.h"
#include "core/assets.h"
#include "core/world.h"
#include "object_list_inspection.h"
#include "platform/recording_graphics.h"
#include "scoped_graphics.h"

namespace {

constexpr Color kTint{0, 204, 255};

class Particles : public CleanWorld {
protected:
  void SetUp() override {
    img_flare = Image::FromPixels(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255));
    img_flare->MidHandle();
  }

  // One displayed frame as far as particles go: update, then draw.
  void Frame(int time) {
    // The clock is set first because fading and expiry depend on it. Clearing the recorder makes
    // the call count that of this frame alone.
    game_time = time;
    rec.Clear();
    TParticle::UpdateAll();
    TParticle::DrawAll();
  }

  RecordingGraphics rec;
  ScopedGraphics layer{rec};
};

// Created at 1000 with a lifetime of 400: it moves once per frame, fades
// linearly to 0 at 1400 and goes, unmoved and undrawn, at 1401.
TEST_F(Particles, MovesEveryFrameFadesOverItsLifetimeAndThenGoes) {
  game_time = 1000;
  TParticle& p = TParticle::New()->Init(200, 100, 2, -1, 1.5f, kTint, 400, 0.8f);
  // Keeps the particle alive after the list drops it, so p can still be read at 1401.
  const auto keep = p.shared_from_this();
  EXPECT_EQ(p.endtime, 1400);

  struct Step {
    int time;
    bool drawn;
    float alpha, posx, posy;
  };
  // At 1200 half the lifetime is left: 0.8 * (1400 - 1200) / 400 = 0.4. The end time itself still
  // counts as alive, so at 1400 the particle moves and is drawn with alpha 0.
  const Step steps[] = {
      {1000, true, 0.8f, 202, 99},
      {1200, true, 0.4f, 204, 98},
      {1400, true, 0.0f, 206, 97},
      {1401, false, 0, 206, 97},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("game_time " + std::to_string(s.time));
    Frame(s.time);
    EXPECT_EQ(p.posx, s.posx);
    EXPECT_EQ(p.posy, s.posy);
    EXPECT_EQ(particle_list.Contains(&p), s.drawn);
    ASSERT_EQ(rec.Calls().size(), s.drawn ? 1u : 0u);
    if (s.drawn) {
      EXPECT_FLOAT_EQ(rec.Calls()[0].alpha, s.alpha);
    }
  }
}

TEST_F(Particles, DrawsTheTintedScaledFlareAdditivelyAndRestoresTheScale) {
  game_time = 500;
  TParticle::New()->Init(320, 240, 0, 0, 2.5f, kTint, 100, 1);
  TParticle::DrawAll();

  ASSERT_EQ(rec.Calls().size(), 1u);
  const auto& c = rec.Calls()[0];
  EXPECT_EQ(c.image, img_flare.get());
  EXPECT_EQ(c.frame, 0);
  EXPECT_EQ(c.x, 320);
  EXPECT_EQ(c.y, 240);
  EXPECT_EQ(c.blend, kBlendLight);
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.g, 204);
  EXPECT_EQ(c.b, 255);
  EXPECT_EQ(c.scale_x, 2.5f);
  EXPECT_EQ(c.scale_y, 2.5f);
  // The scale belongs to the layer, so a leftover 2.5 would enlarge whatever is drawn next.
  EXPECT_EQ(rec.ScaleX(), 1);
  EXPECT_EQ(rec.ScaleY(), 1);
}

// Expired particles remove themselves while UpdateAll walks the list; the
// walk still reaches every particle after them.
TEST_F(Particles, RemovalDuringTheWalkDisturbsNoOtherParticle) {
  game_time = 0;
  const float starts[] = {10, 20, 30, 40, 50};
  // At time 100 the first, third and fourth have expired, which covers removal at the head of the
  // list and of two neighbours in a row.
  const int lifetimes[] = {50, 600, 50, 50, 600};
  for (int i = 0; i < 5; ++i) TParticle::New()->Init(starts[i], 0, 1, 0, 1, kTint, lifetimes[i], 1);

  game_time = 100;
  TParticle::UpdateAll();

  const auto left = Items(particle_list);
  ASSERT_EQ(left.size(), 2u);
  // Each survivor moved exactly once, from 20 to 21 and from 50 to 51, so none was skipped or
  // updated twice.
  EXPECT_EQ(left[0]->posx, 21);
  EXPECT_EQ(left[1]->posx, 51);
}

}  // namespace
