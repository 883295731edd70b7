#pragma once

#include <string>

struct UiInput;

// The frame-time overlay that F3 shows and hides: frames per second, the
// time between frames, and how many lights and particles the frame draws.

// Whether it shows is the player's choice (Settings::overlay); here are the
// real clock of the previous frame (-1: none yet) and the smoothed time
// between frames.
extern int frame_stats_clock;
extern float frame_stats_ms;
// Nothing measured.
void ResetFrameStats();

// F3 toggles the overlay; every frame feeds the time since the previous one
// into a smoothed average.
void UpdateFrameStats(const UiInput& in);
// The overlay's line, e.g. "60 fps  16.7 ms  3 Lichter  250 Partikel".
std::string FrameStatsText();
// Draws the line in the top-left corner while the overlay is shown.
void DrawFrameStats();
