#pragma once

#include <memory>

#include "shell/screen.h"

// The end screen: the message of a won or lost game and "erneut spielen".
std::unique_ptr<Screen> MakeEndScreen();
