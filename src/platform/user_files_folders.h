#pragma once

// The portable part of making the player's folders, shared by
// user_files_posix.cpp and windows/user_files.cpp.

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/user_files.h"
#include "platform/utf8_path.h"

// What stops `folder` being made: the deepest of it and its ancestors that
// exists.
inline std::filesystem::path RefusingFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
    if (std::filesystem::exists(p, ec)) return p;
    if (p == p.parent_path()) break;
  }
  return folder;
}

inline void MakeFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec) return;
  // The folder that refuses, or the file that stands where a folder should.
  const int e = ec.value();
  const std::filesystem::path at =
      e == EACCES || e == EPERM || e == EROFS || e == ENOTDIR || e == EEXIST
          ? RefusingFolder(folder)
          : folder;
  throw UserFileError(Utf8Of(folder) + ": cannot be made: " + ec.message() +
                          (at != folder ? " (in " + Utf8Of(at) + ")" : ""),
                      ec.value(), at);
}

inline std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}
