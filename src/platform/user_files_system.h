#pragma once

// What each system does its own way for user_files.cpp.

#include <filesystem>

// Gives `file` the name `aside` without ever replacing a file of that name:
// false when `aside` exists (or appeared meanwhile), true once moved and
// flushed. Throws UserFileError when the system refuses.
bool MoveAsideWithoutReplacing(const std::filesystem::path& file,
                               const std::filesystem::path& aside);
