#pragma once

#include <filesystem>
#include <string>

// Where the player's files go beyond the file system. On the desktop the
// files are all there is. In the browser they live in its storage, which
// must be told after every save, may refuse to keep anything, and a file
// leaves it only as a download.
#ifdef __EMSCRIPTEN__
// Hands the player's files, as they are now, to the browser's storage.
void KeepUserFiles();
// Once, when the browser keeps nothing (refused or full): what to tell the
// player; empty otherwise.
std::string TakeUserStorageNotice();
inline constexpr bool kOffersDownloads = true;
// Offers the file to the player as a download under its own name.
void OfferDownload(const std::filesystem::path& file);
#else
inline void KeepUserFiles() {}
inline std::string TakeUserStorageNotice() { return {}; }
inline constexpr bool kOffersDownloads = false;
inline void OfferDownload(const std::filesystem::path&) {}
#endif
