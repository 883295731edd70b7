/*
 * Writes diagnostic lines to stderr behind one flag, off at the start, tested per call.
 */
#include "platform/details.h"

#include <cstdio>

namespace {
bool details_shown = false;
}

void ShowDetails(bool shown) { details_shown = shown; }
bool DetailsShown() { return details_shown; }

void Detail(const std::string& line) {
  if (details_shown) std::fprintf(stderr, "vendral: %s\n", line.c_str());
}
