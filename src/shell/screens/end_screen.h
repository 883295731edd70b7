#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/screens/screen.h"

// The end screen: the message of a won or lost game and "erneut spielen",
// over the last picture of the fight, dimmed.
std::unique_ptr<Screen> MakeEndScreen();

struct GameResult;
// The lines under the end screen's button: the time, minions defeated,
// spells cast, hits, and for a win "Neue Bestzeit!" or how far off the best.
std::vector<std::string> EndScreenLines(const GameResult& result);
