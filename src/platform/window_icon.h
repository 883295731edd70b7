#pragma once

struct SDL_Window;

// Gives the window the icon the program file carries, where the system has
// program files with icons (Windows). False where it has not; the window
// then takes the icon from the game's data.
bool ShowProgramIcon(SDL_Window* window);
