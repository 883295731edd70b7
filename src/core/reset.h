#pragma once

// Back to the state of a freshly started program, before start-up: zeroed
// input and choices, no game, no cursor light, empty lists, no light map, no
// spells, no images or fonts, no sound, the drawing layer that draws
// nothing and the game's own arithmetic for the rules (core/mathx.h).
void ResetWorld();
