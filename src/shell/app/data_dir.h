#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Where the game's data (the images, fonts and sounds of gfx/) may lie, in
// the order they are tried: a folder the player names (--data-dir, then
// VENDRAL_DATA_DIR), the installed data relative to the binary
// (../share/vendral), and gfx/ beside the binary as in a build folder.
struct DataPlace {
  std::filesystem::path dir;
  std::string source;  // what named it: "--data-dir", "VENDRAL_DATA_DIR", ...
  bool named = false;  // named by the player rather than found by the game
};

// `option` and `environment` (UTF-8) may be empty (not given).
std::vector<DataPlace> DataPlaces(const std::string& option, const std::string& environment,
                                  const std::filesystem::path& program_dir);

// Whether `dir` holds the game's data.
bool HoldsGameData(const std::filesystem::path& dir);

class DataDirError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct FoundData {
  std::filesystem::path dir;
  // Set when a folder the player named holds no data and a later place was
  // used: one line saying so.
  std::string warning;
};

// The first place that holds the data. Throws DataDirError naming every
// place tried when none does.
FoundData FindGameData(const std::vector<DataPlace>& places);

// The folder of the running program (through /proc/self/exe, else from
// argv[0]).
std::filesystem::path ProgramDir(const std::string& program_path);
