#pragma once

#include <cstdint>
#include <string>

// Loads every image and font of core/assets.h from `gfx_dir`, in the game's
// order, and sets their handle points. Throws AssetError naming the file at
// fault, also when an image is smaller than the layout the game draws from it.
void LoadAssets(const std::string& gfx_dir);
// Throws AssetError naming the first loaded image whose padded texture has a
// side beyond `max_side` (the OpenGL limit, known once the window is open).
void CheckTextureSides(const std::string& gfx_dir, int max_side);
// A hash of the files in `gfx_dir` that decide how a game plays, which a
// replay must match. A missing file hashes as empty.
std::uint64_t HashRuleFiles(const std::string& gfx_dir);
