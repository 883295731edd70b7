#pragma once

#include <filesystem>
#include <memory>

#include "shell/screens/screen.h"

// "Bestzeiten": the ten fastest wins of each difficulty and steering mode;
// a click on a time watches its replay.
std::unique_ptr<Screen> MakeBestTimesScreen(const std::filesystem::path& data_folder);
