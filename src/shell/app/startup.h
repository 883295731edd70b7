#pragma once

#include <optional>
#include <string>

#include "shell/app/command_line.h"

// Start-up without a window: tables, assets from `gfx_dir`, the cursor
// light, the light map and the screens. Throws AssetError when an asset is
// at fault.
void StartUp(const std::string& gfx_dir);

// Back to a freshly started shell: the widgets' pointer and highlight, the
// overlay, the hints, the player's choices (the default settings), and no
// screens.
void ResetShell();

// Finds the game's data (--data-dir, VENDRAL_DATA_DIR, beside the program)
// and starts up from it; returns the data folder, or nothing after saying on
// stderr what went wrong.
std::optional<std::string> StartUpFromData(const std::string& program_path,
                                           const CommandLine& options);
