#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The game's strings are UTF-8; paths are the system's own (wide on
// Windows). These two cross between them without losing a character, where
// std::filesystem's narrow conversions would go through the Windows code
// page.

inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
