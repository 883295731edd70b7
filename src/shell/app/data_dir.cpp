/*
 * Finds the folder to load the game's data from. DataPlaces lists the candidates, the last two
 * built from a program folder such as ProgramDir returns, and FindGameData takes the first that
 * passes HoldsGameData. The order of the list is therefore the precedence.
 */
#include "shell/app/data_dir.h"

#include "core/build_info.h"
#include "platform/process.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// The first file the game loads; a folder without it holds no game data.
constexpr const char kMarkerFile[] = "txMap.png";

std::string Shown(const DataPlace& place) { return Utf8Of(place.dir) + " (" + place.source + ")"; }

}  // namespace

std::vector<DataPlace> DataPlaces(const std::string& option, const std::string& environment,
                                  const fs::path& program_dir) {
  std::vector<DataPlace> places;
  if (!option.empty()) places.push_back({PathFromUtf8(option), "--data-dir", true});
  if (!environment.empty()) places.push_back({PathFromUtf8(environment), "VENDRAL_DATA_DIR", true});
  // Normalising works on the text alone: /usr/bin with ../share/vendral becomes
  // /usr/share/vendral, which reads better in messages.
  places.push_back({(program_dir / DataFromBinary()).lexically_normal(), "installed data"});
  places.push_back({(program_dir / "gfx").lexically_normal(), "beside the program"});
  return places;
}

bool HoldsGameData(const fs::path& dir) {
  // With an error code the test returns false for a missing or unreadable folder instead of
  // throwing, so the search goes on.
  std::error_code ec;
  return fs::is_regular_file(dir / kMarkerFile, ec);
}

FoundData FindGameData(const std::vector<DataPlace>& places) {
  FoundData found;
  std::string passed;  // places the player named that hold no data
  for (const DataPlace& place : places) {
    if (HoldsGameData(place.dir)) {
      found.dir = place.dir;
      if (!passed.empty())
        found.warning = "no game data in " + passed + "; using " + Utf8Of(place.dir);
      return found;
    }
    // Only misses before the first hit are collected, and misses of the game's own places stay
    // silent.
    if (place.named) passed += (passed.empty() ? "" : ", ") + Shown(place);
  }
  std::string message = "cannot find the game's data (";
  message += kMarkerFile;
  message += ") in any of: ";
  for (size_t i = 0; i < places.size(); ++i) message += (i ? ", " : "") + Shown(places[i]);
  throw DataDirError(message);
}

fs::path ProgramDir(const std::string& program_path) {
  return ProgramFile(program_path).parent_path();
}
