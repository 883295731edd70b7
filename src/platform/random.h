#pragma once

#include <cstdint>

// The game's one pseudo-random generator, seeded once at start-up (tests seed
// it explicitly).
void SeedRnd(std::uint32_t seed);
// A seed from the system's entropy source, so every start of the game plays
// differently.
std::uint32_t EntropySeed();
// Uniform real in [a, b); the order of the arguments does not matter.
double Rnd(double a, double b);
// Uniform integer in [a, b] inclusive; the order of the arguments does not matter.
int Rand(int a, int b);
