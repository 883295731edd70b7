#pragma once

// Back to the state of a freshly started program, before start-up: zeroed
// input and choices, no game, no cursor light, empty lists, no light map, no
// spells, no images or fonts, no sound and the drawing layer that draws
// nothing.
void ResetWorld();
