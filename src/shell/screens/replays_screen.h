#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/replay/replay_file.h"
#include "shell/screens/screen.h"

// A kept replay as the list shows it.
struct ReplayListing {
  std::string file;        // name in the folder
  bool described = false;  // the fields below read from the file
  std::string date, difficulty, steering, outcome, length;
  bool best = false;  // a standing best time's replay
  std::string error;  // why it cannot be watched; empty when it can
};

// The replays in `folder`, newest first: their names and best-time marks
// alone, so that thousands list at once; DescribeReplay reads the rest.
std::vector<ReplayListing> ListReplays(const std::filesystem::path& folder);
// Reads what the list shows of one replay (when not described yet).
void DescribeReplay(const std::filesystem::path& folder, ReplayListing& listing);
// One line of the list.
std::string ListingLine(const ReplayListing& listing);

// Opens the replay at `path` to be watched, over the screens. When it
// cannot be watched, the player is told once on screen, naming it, and the
// English cause is returned for stderr; "" when it plays.
std::string WatchReplayFile(const std::filesystem::path& path, Screens& screens);

// The rows the list shows at once, above the band where notices show; the
// rest are reached by scrolling.
inline constexpr int kReplayRowsShown = 18;

// "Aufzeichnungen": the kept games; a click on one watches it. The list
// scrolls by the wheel, the arrow keys and the pad.
std::unique_ptr<Screen> MakeReplaysScreen(const std::filesystem::path& folder);
