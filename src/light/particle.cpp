#include "light/particle.h"

#include "core/assets.h"
#include "core/world.h"
#include "platform/graphics.h"

TParticle& TParticle::Init(float posx_, float posy_, float vx_, float vy_, float scale_,
                           const Color& color_, int lifetime_, float alpha_) {
  posx = posx_;
  posy = posy_;
  vx = vx_;
  vy = vy_;
  scale = scale_;
  color = &color_;
  lifetime = lifetime_;
  alpha = alpha_;
  endtime = game_time + lifetime;
  particle_list.Add(shared_from_this());
  return *this;
}

void EmitParticle(float posx, float posy, float vx, float vy, float scale, const Color& color,
                  int lifetime, float alpha) {
  TParticle::New()->Init(posx, posy, vx, vy, scale, color, lifetime, alpha);
}

void TParticle::UpdateAll() {
  particle_list.ForEach([](TParticle& p) { p.Update(); });
}

void TParticle::Update() {
  if (game_time > endtime) {
    particle_list.Remove(this);
    return;
  }
  posx += vx;
  posy += vy;
}

void TParticle::DrawAll() {
  particle_list.ForEach([](TParticle& p) { p.Draw(); });
}

void TParticle::Draw() {
  float f = static_cast<float>(endtime - game_time) / static_cast<float>(lifetime);
  Graphics& g = gfx();
  g.SetBlend(kBlendLight);
  g.SetAlpha(f * alpha);
  g.SetColor(static_cast<float>((*color)[0]), static_cast<float>((*color)[1]),
             static_cast<float>((*color)[2]));
  g.SetScale(scale, scale);
  if (img_flare) g.DrawImage(*img_flare, posx, posy, 0);
  g.SetScale(1, 1);
}
