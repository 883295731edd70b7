#pragma once

#include <memory>

#include "shell/screens/screen.h"

// "So wird gespielt": the goal, the controls as they are bound, the eight
// spells with what they do, cost and need (from the game's own tables), and
// what a newcomer cannot guess: figures stay passive until attacked, drops
// refill the items, how freeze and weakness end, where the assists are.
// Opened from the menu, and once by itself on the very first start.
std::unique_ptr<Screen> MakeGuideScreen();
