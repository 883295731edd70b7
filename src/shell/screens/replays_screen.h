#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/replay/replay_file.h"
#include "shell/screens/screen.h"

// A kept replay as the list shows it.
struct ReplayListing {
  std::string file;  // name in the folder
  std::string date, difficulty, steering, outcome, length;
  bool best = false;  // a standing best time's replay
  std::string error;  // why it cannot be watched; empty when it can
};

// The replays in `folder`, newest first.
std::vector<ReplayListing> ListReplays(const std::filesystem::path& folder);
// One line of the list.
std::string ListingLine(const ReplayListing& listing);

// "Aufzeichnungen": the kept games; a click on one watches it.
std::unique_ptr<Screen> MakeReplaysScreen(const std::filesystem::path& folder);
