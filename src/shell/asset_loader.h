#pragma once

#include <string>

// Loads every image and font of core/assets.h from `gfx_dir`, in the game's
// order, and sets their handle points. Throws AssetError naming the file at
// fault.
void LoadAssets(const std::string& gfx_dir);
