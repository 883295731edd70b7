#pragma once

// Whether this build computes the C library's maths functions as the Linux
// builds did before the game had its own (core/mathx.h): then the games
// recorded by those builds play back exactly here, with RulesMath::kLibrary.
// Other C libraries round some results differently in the last bit.
bool HasRecordingsLibraryMath();
