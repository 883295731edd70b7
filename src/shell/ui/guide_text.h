#pragma once

#include <string>
#include <vector>

// The guide's text ("So wird gespielt"), a line each, from the game's own
// tables and the bindings in force. A line starting with '#' is a heading;
// a spell's line holds its key, what it does and what it costs and needs,
// apart by tabs.
std::vector<std::string> GuideLines();
