#pragma once

#include <memory>

#include "core/block_pool.h"
#include "core/color.h"

// A short-lived glow sprite: an additively blended, tinted and scaled flare
// that drifts in a straight line and fades out over its lifetime.
class TParticle : public std::enable_shared_from_this<TParticle> {
public:
  float posx = 0;
  float posy = 0;
  float vx = 0;  // pixels per displayed frame
  float vy = 0;
  float scale = 0;
  const Color* color = nullptr;  // one of the game's colour tables
  float alpha = 0;
  int lifetime = 0;  // milliseconds
  int endtime = 0;   // game_time at creation + lifetime

  // The particle and its shared_ptr bookkeeping share one block of Pool().
  static std::shared_ptr<TParticle> New();
  // Note the order: lifetime before alpha. Joins particle_list.
  TParticle& Init(float posx, float posy, float vx, float vy, float scale, const Color& color,
                  int lifetime, float alpha);

  // Where every particle lives; its counts show how far the pool has grown.
  static const TBlockPool& Pool();

  static void UpdateAll();
  void Update();
  static void DrawAll();
  void Draw();
};

// Fire and forget: creates a particle that lives in particle_list.
void EmitParticle(float posx, float posy, float vx, float vy, float scale, const Color& color,
                  int lifetime, float alpha);
