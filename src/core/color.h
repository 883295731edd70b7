#pragma once

#include <array>

// A colour as red, green, blue in 0..255. Objects that take a colour keep a
// reference to one of the game's colour tables, which live for the whole run.
using Color = std::array<int, 3>;
