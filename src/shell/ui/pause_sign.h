#pragma once

// Dims the scene and shows "Pause" with how to go on.
void DrawPauseSign();
