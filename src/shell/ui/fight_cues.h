#pragma once

// What the player's own figure shows beyond the figures and the HUD: the
// screen's edges turn cold while the player is frozen and flush red on the
// side a hit came from, and a heartbeat sounds while the player's health is
// low. Presentation only: nothing here changes the game.

// Whether the player's health is low enough to warn about (under a quarter).
bool PlayerHealthLow();

// Once per frame of play, after the update ticks: the low-health heartbeat.
void UpdateFightCues();

// The edges of the arena, drawn over the scene and under the HUD.
void DrawScreenEdgeCues();
