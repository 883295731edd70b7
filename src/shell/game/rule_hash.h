#pragma once

#include <cstdint>

// A 64-bit hash of everything the rules read and write: the figures, the
// projectiles, the drops, the spawn points, the random generator and the
// game's own state (state, pause, selected spell). What only the picture or
// the sound needs (lights, particles, presentation fields of the figures)
// stays out: a replay must match it whatever was drawn.
std::uint64_t RuleStateHash();
