#pragma once

#include <memory>

#include "core/vec2.h"

class TFigure;

// Questions about where the figures stand, asked by projectiles and by the
// computer figures.

// The first figure in figure_list order (not the nearest) whose circle grown
// by `margin` holds the point `p`.
TFigure* FigureTouching(Vec2f p, float margin);

// The first figure (in figure_list order, by whole pixels along the ray) whose
// circle grown by `margin` a ray from `from` along `dir` passes through ahead
// of its start; writes the ray's point nearest to that figure's centre into
// `hit`, which stays untouched when there is none.
std::shared_ptr<TFigure> RayHitFigure(Vec2f from, Vec2f dir, float margin, Vec2f& hit);
