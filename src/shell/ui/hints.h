#pragma once

// Hints in a newcomer's first games, each shown once (and never again once
// it was, kept in the settings), all of them switchable off in the options:
// the first freeze, the first drop, the first weakness. Each stands above
// the HUD for a few seconds, or while what it speaks of lasts.
enum Hint : int { kHintFreeze = 1, kHintDrop = 2, kHintWeakness = 4 };

// After a frame's ticks in a played game: starts a hint whose moment has
// come, at the real clock `clock_ms`.
void UpdateHints(int clock_ms);
// The hint showing, if any (0 when none).
int HintShowing();
void DrawHint();
// No hint showing (a new world).
void ResetHints();
