#pragma once

#include <vector>

#include "light/light_source.h"

// The shadow fan built the plain way: every recursive step works out the
// obstacle's direction, distance and tangents afresh. TLightSource's
// UpdateGeometry must build exactly these pieces, bit for bit; the tests
// check that and the benchmark measures what the shortcut gains.
std::vector<TLightGeometry> ReferenceGeometry(const TLightSource& light);
