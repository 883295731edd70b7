#pragma once

#include <vector>

#include "light/light_source.h"

// Replaces `pieces` with the light's shadow fan built the plain way: every
// recursive step works out the obstacle's direction, distance and tangents
// afresh. TLightSource's UpdateGeometry must build exactly these pieces, bit
// for bit; the tests check that and the benchmark measures what the shortcut
// gains.
void BuildReferenceGeometry(const TLightSource& light, std::vector<TLightGeometry>& pieces);
