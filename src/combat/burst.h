#pragma once

#include "core/color.h"

// The particle bursts of combat. Each particle flies off in a random
// direction; the random numbers are drawn per particle in the order
// direction, speed, lifetime, scale.

// 20 sparks where a projectile or a bomb strikes.
void EmitImpactBurst(float x, float y, const Color& color);
// 10 sparkles around a figure that heals, restores mana or cleanses itself.
void EmitSparkleBurst(float x, float y, const Color& color);
