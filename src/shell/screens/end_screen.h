#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/screens/screen.h"

// The end screen: the message of a won or lost game and "erneut spielen",
// over the last picture of the fight, dimmed.
std::unique_ptr<Screen> MakeEndScreen();

struct GameResult;
struct Assists;
// The assists in force, in a few words each ("" with none).
std::string AssistsSummary(const Assists& assists);
// The lines under the end screen's button: the time, minions defeated,
// spells cast, hits, the assists it was played with, and for a win "Neue
// Bestzeit!" or how far off the best.
std::vector<std::string> EndScreenLines(const GameResult& result);
