#pragma once

// Shared by the Windows half of the platform (src/platform/windows) alone.

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/utf8_path.h"

inline std::string Utf8FromWide(std::wstring_view wide) {
  return Utf8Of(std::filesystem::path(std::wstring(wide)));
}

// The environment variable `name` as the system holds it, wide (the C
// library's copy goes through the code page); nothing when it is not set.
inline std::optional<std::wstring> WideEnvironment(const wchar_t* name) {
  std::wstring value(64, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::wstring();
    }
    // Too small: n is the room needed, with the terminating zero.
    if (n >= value.size()) {
      value.resize(n);
      continue;
    }
    value.resize(n);
    return value;
  }
}

// The system's own words for a GetLastError() code, without the line end.
inline std::string WindowsErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n && text ? std::wstring(text, n) : std::wstring();
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.'))
    message.pop_back();
  if (message.empty()) return "Windows error " + std::to_string(error);
  return Utf8FromWide(message);
}

// %APPDATA%\Vendral: the player's settings, replays, best times and log.
// Empty when Windows names no such folder.
std::filesystem::path PlayerFolder();
