#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/screens/screen.h"

// The end screen: the message of a won or lost game and "erneut spielen",
// over the last picture of the fight, dimmed.
std::unique_ptr<Screen> MakeEndScreen();

// Draws the fight as it stands with `draw_fight` and keeps the picture for
// the end screen; called in the frame that decides the game, before the game
// is discarded. Where the drawing layer keeps no picture (or the window
// changed size since), the end screen shows the scene as always.
void KeepFightPicture(void (*draw_fight)());

struct GameResult;
// The lines under the end screen's button: the time, minions defeated,
// spells cast, hits, and for a win "Neue Bestzeit!" or how far off the best.
std::vector<std::string> EndScreenLines(const GameResult& result);
