/*
 * Turns a random direction in degrees and a random speed into each particle's velocity, so a burst
 * spreads out around its point.
 */
#include "combat/burst.h"

#include "core/mathx.h"
#include "light/particle.h"
#include "platform/random.h"

void EmitImpactBurst(float x, float y, const Color& color) {
  for (int i = 0; i < 20; ++i) {
    // Drawn in separate statements because C++ does not fix the order in which a call's arguments
    // are evaluated.
    const int a = Rand(0, 359);
    const double s = Rnd(0.2, 1.0);
    const int lifetime = Rand(400, 600);
    const double scale = Rnd(0.5, 1.0);
    EmitParticle(x, y, static_cast<float>(Cos(a) * s), static_cast<float>(Sin(a) * s),
                 static_cast<float>(scale), color, lifetime, 1.0f);
  }
}

void EmitSparkleBurst(float x, float y, const Color& color) {
  for (int i = 0; i < 10; ++i) {
    const int a = Rand(0, 359);
    const double s = Rnd(0.5, 2.0);
    const double scale = Rnd(1.0, 2.0);
    EmitParticle(x, y, static_cast<float>(Cos(a) * s), static_cast<float>(Sin(a) * s),
                 static_cast<float>(scale), color, 200, 1.0f);
  }
}
