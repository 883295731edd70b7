/*
 * Answers false for every window, leaving the icon to the caller.
 */
#include "platform/window_icon.h"

bool ShowProgramIcon(SDL_Window*) { return false; }
