#pragma once

#include <memory>

#include "shell/screen.h"

// The end screen: the message of a won or lost game and "erneut spielen",
// over the last picture of the fight, dimmed.
std::unique_ptr<Screen> MakeEndScreen();

// Draws the fight as it stands with `draw_fight` and keeps the picture for
// the end screen; called in the frame that decides the game, before the game
// is discarded. Where the drawing layer keeps no picture (or the window
// changed size since), the end screen shows the scene as always.
void KeepFightPicture(void (*draw_fight)());
