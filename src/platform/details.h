#pragma once

#include <string>

// What the platform met on the way (the OpenGL driver and context, the sound
// system's own messages), for a player looking into a problem: told on
// stderr with --verbose, kept back otherwise so that the game's own lines
// stand alone.
void ShowDetails(bool shown);
bool DetailsShown();
// Writes "vendral: LINE" on stderr when details are shown.
void Detail(const std::string& line);
