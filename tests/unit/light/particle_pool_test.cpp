// Particles live in a pool of recycled blocks. The pool must not show: the
// list's walk rules, the order particles are updated and drawn in, and what
// ResetWorld clears stay as they are, whichever block a particle gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "clean_world.h"
#include "core/assets.h"
#include "core/reset.h"
#include "core/world.h"
#include "light/particle.h"
#include "object_list_inspection.h"
#include "platform/random.h"
#include "platform/recording_graphics.h"
#include "scoped_graphics.h"

namespace {

constexpr Color kTint{255, 128, 0};
constexpr int kLong = 1 << 20;

// A particle's name in these tests is its posy; posx counts its updates.
TParticle& Emit(int id, int lifetime = kLong) {
  EmitParticle(0, static_cast<float>(id), 1, 0, 1, kTint, lifetime, 1);
  return *Items(particle_list).back();
}

int Id(const TParticle& p) { return static_cast<int>(p.posy); }

std::vector<int> Ids() {
  std::vector<int> out;
  for (const auto& p : Items(particle_list)) out.push_back(Id(*p));
  return out;
}

struct WalkCase {
  std::string name;
  // Runs when the walk visits particle `id`; `made` holds particles 0 to 3
  // as created, which particle_list alone owns.
  std::function<void(const std::vector<TParticle*>& made, int id)> on_visit;
  std::vector<int> visited;
  std::vector<int> after;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class ParticleWalk : public CleanWorld, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ParticleWalk, VisitsWhatTheListRulesSay) {
  const WalkCase& c = GetParam();
  std::vector<TParticle*> made;
  for (int id = 0; id < 4; ++id) made.push_back(&Emit(id));

  std::vector<int> visited;
  particle_list.ForEach([&](TParticle& p) {
    visited.push_back(Id(p));
    c.on_visit(made, Id(p));
  });
  EXPECT_EQ(visited, c.visited);
  EXPECT_EQ(Ids(), c.after);
  EXPECT_EQ(particle_list.Size(), c.after.size());
  EXPECT_EQ(TParticle::Pool().InUse(), c.after.size());
}

INSTANTIATE_TEST_SUITE_P(
    Pooled, ParticleWalk,
    ::testing::Values(WalkCase{"plain", [](auto&, int) {}, {0, 1, 2, 3}, {0, 1, 2, 3}},
                      WalkCase{"visited_removes_itself",
                               [](auto& made, int id) {
                                 if (id == 1) particle_list.Remove(made[1]);
                               },
                               {0, 1, 2, 3},
                               {0, 2, 3}},
                      WalkCase{"every_visited_removes_itself",
                               [](auto& made, int id) { particle_list.Remove(made[id]); },
                               {0, 1, 2, 3},
                               {}},
                      WalkCase{"removed_ahead_is_not_visited",
                               [](auto& made, int id) {
                                 if (id == 0) particle_list.Remove(made[2]);
                               },
                               {0, 1, 3},
                               {0, 1, 3}},
                      WalkCase{"emitted_during_the_walk_is_visited",
                               [](auto&, int id) {
                                 if (id == 3) Emit(4);
                                 if (id == 4) Emit(5);
                               },
                               {0, 1, 2, 3, 4, 5},
                               {0, 1, 2, 3, 4, 5}},
                      // Particle 2 goes ahead of the walk and its block is free at once; the
                      // next particle takes it but still joins the end of the list.
                      WalkCase{"emitted_into_a_freed_block_comes_last",
                               [](auto& made, int id) {
                                 if (id != 0) return;
                                 particle_list.Remove(made[2]);
                                 EXPECT_EQ(&Emit(4), made[2]) << "the freed block was not reused";
                               },
                               {0, 1, 3, 4},
                               {0, 1, 3, 4}},
                      // The walk holds the visited particle, so its block is not handed
                      // out while its own visit still runs.
                      WalkCase{"visited_keeps_its_block_until_its_visit_ends",
                               [](auto& made, int id) {
                                 if (id != 1) return;
                                 particle_list.Remove(made[1]);
                                 EXPECT_NE(&Emit(4), made[1]);
                                 EXPECT_EQ(Id(*made[1]), 1);
                               },
                               {0, 1, 2, 3, 4},
                               {0, 2, 3, 4}}),
    [](const auto& info) { return info.param.name; });

class ParticlePool : public CleanWorld {
protected:
  void SetUp() override {
    img_flare = Image::FromPixels(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
  }

  void Frame(int time) {
    game_time = time;
    rec.Clear();
    TParticle::UpdateAll();
    TParticle::DrawAll();
  }
  std::vector<int> DrawnIds() const {
    std::vector<int> out;
    for (const auto& c : rec.Calls()) out.push_back(static_cast<int>(c.y));
    return out;
  }

  RecordingGraphics rec;
  ScopedGraphics layer{rec};
};

// Reused blocks lie before younger ones in memory; updating and drawing
// still go by creation, and every particle is updated once per frame.
TEST_F(ParticlePool, UpdatesAndDrawsInCreationOrderWhateverBlockAParticleGets) {
  game_time = 0;
  Emit(10);
  TParticle* b = &Emit(20, 50);
  TParticle* c = &Emit(30, 50);
  Emit(40);
  Frame(100);
  EXPECT_EQ(DrawnIds(), (std::vector<int>{10, 40}));

  TParticle& e = Emit(50);
  TParticle& f = Emit(60);
  EXPECT_TRUE((&e == b || &e == c) && (&f == b || &f == c) && &e != &f)
      << "the new particles did not take the freed blocks";
  Frame(116);
  EXPECT_EQ(DrawnIds(), (std::vector<int>{10, 40, 50, 60}));
  std::vector<float> moved;
  for (const auto& p : Items(particle_list)) moved.push_back(p->posx);
  EXPECT_EQ(moved, (std::vector<float>{2, 2, 1, 1}));
}

// Once the pool has grown to a fight's size, the fight goes on without a
// new chunk, and every live particle sits in the pool.
TEST_F(ParticlePool, AGrownPoolServesTheSameFightAgainWithoutGrowing) {
  struct Fight {
    const char* name;
    int per_frame;           // particles created each frame
    int min_life, max_life;  // milliseconds
    int frames;
  };
  const Fight fights[] = {
      {"a wave that dies at once", 2000, 100, 100, 2},
      {"a rolling fight", 130, 50, 600, 200},
  };
  for (const Fight& fight : fights) {
    SCOPED_TRACE(fight.name);
    ResetWorld();
    SeedRnd(7);
    int t = 0;
    auto play = [&] {
      for (int frame = 0; frame < fight.frames; ++frame, t += 16) {
        game_time = t;
        for (int i = 0; i < fight.per_frame; ++i) {
          EmitParticle(0, 0, 0, 0, 1, kTint, Rand(fight.min_life, fight.max_life), 1);
        }
        TParticle::UpdateAll();
        ASSERT_EQ(TParticle::Pool().InUse(), particle_list.Size());
      }
      // Let the rest die out.
      t += fight.max_life + 16;
      game_time = t;
      TParticle::UpdateAll();
      ASSERT_TRUE(particle_list.Empty());
      ASSERT_EQ(TParticle::Pool().InUse(), 0u);
    };
    play();
    const std::size_t grown = TParticle::Pool().Capacity();
    EXPECT_GE(grown, static_cast<std::size_t>(fight.per_frame));
    play();
    EXPECT_EQ(TParticle::Pool().Capacity(), grown);
  }
}

// ResetWorld and a new game's clearing leave nothing behind, while a
// particle somebody still holds stays whole until it is let go.
TEST_F(ParticlePool, ClearingTheListsLeavesNoParticleBehind) {
  struct Clearing {
    const char* name;
    std::function<void()> clear;
    bool kept;
  };
  const Clearing clearings[] = {
      {"ResetWorld", [] { ResetWorld(); }, false},
      {"the lists without the particles", [] { ClearObjectLists(KeepParticles::kNo); }, false},
      {"the lists, keeping the particles", [] { ClearObjectLists(KeepParticles::kYes); }, true},
  };
  for (const Clearing& c : clearings) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    ASSERT_EQ(TParticle::Pool().InUse(), 0u);
    game_time = 0;
    std::vector<std::weak_ptr<TParticle>> seen;
    for (int id = 0; id < 600; ++id) seen.push_back(Emit(id).weak_from_this());
    const auto held = Items(particle_list)[123];

    c.clear();
    const auto alive =
        std::count_if(seen.begin(), seen.end(), [](const auto& w) { return !w.expired(); });
    EXPECT_EQ(alive, c.kept ? 600 : 1);
    EXPECT_EQ(particle_list.Size(), c.kept ? 600u : 0u);
    EXPECT_EQ(Id(*held), 123);
    EXPECT_EQ(held->lifetime, kLong);
    // As with make_shared, a block comes back once its weak_ptrs are gone too.
    seen.clear();
    EXPECT_EQ(TParticle::Pool().InUse(), c.kept ? 600u : 1u);
  }
  ResetWorld();
  EXPECT_EQ(TParticle::Pool().InUse(), 0u);
}

}  // namespace
