#include "light/particle.h"

#include <cstddef>
#include <new>

#include "core/assets.h"
#include "core/world.h"
#include "platform/graphics.h"

// A busy fight keeps a few thousand particles alive and creates and retires
// hundreds every frame, so a particle and its shared_ptr control block share
// one block of a pool that is carved once and recycled: a running fight
// creates particles without touching the heap. The particles stay shared_ptrs
// in an ordinary ObjectList, so the list's walk rules and everyone who holds
// a particle work as for every other game object; a store of their own would
// have had to rebuild both. Which block a particle gets changes nothing the
// game shows, so the pool holds no state a new game or a test must reset.
namespace {

// Room for a particle and the control block that allocate_shared puts in
// front of it (a vtable pointer and two counters in the usual standard
// libraries); the allocator checks at compile time that this is enough.
constexpr std::size_t kParticleBlockSize = sizeof(TParticle) + 4 * sizeof(void*);
// About a quiet fight's worth; a busy one takes ten chunks or so.
constexpr std::size_t kParticlesPerChunk = 256;

// Never destroyed. particle_list is a global of another file and static
// destructors of different files run in no fixed order, so particles alive
// when the program ends may go after this file's statics. The chunks stay
// reachable from here until the process ends.
TBlockPool& ParticlePool() {
  union Forever {
    Forever() : pool(kParticleBlockSize, kParticlesPerChunk) {}
    ~Forever() {}
    TBlockPool pool;
  };
  static Forever forever;
  return forever.pool;
}

// Hands allocate_shared blocks of the particle pool: it asks for exactly one
// control block per particle.
template <class T>
struct TParticleAllocator {
  using value_type = T;

  TParticleAllocator() = default;
  template <class U>
  TParticleAllocator(const TParticleAllocator<U>&) {}

  T* allocate(std::size_t n) {
    static_assert(sizeof(T) <= kParticleBlockSize,
                  "raise kParticleBlockSize: this library's control block is larger");
    static_assert(alignof(T) <= alignof(std::max_align_t));
    if (n != 1) throw std::bad_alloc();
    return static_cast<T*>(ParticlePool().Take());
  }
  void deallocate(T* p, std::size_t) { ParticlePool().Give(p); }

  template <class U>
  bool operator==(const TParticleAllocator<U>&) const {
    return true;
  }
};

}  // namespace

std::shared_ptr<TParticle> TParticle::New() {
  return std::allocate_shared<TParticle>(TParticleAllocator<TParticle>{});
}

const TBlockPool& TParticle::Pool() { return ParticlePool(); }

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
