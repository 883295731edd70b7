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

// A fresh seed drawn from the generator: every game starts from a seed of
// its own, which its recording stores.
std::uint32_t NextSeed();
// A 64-bit fingerprint of the generator's state: equal states, equal
// fingerprints; one draw more or less changes it.
std::uint64_t RndStateHash();
