// The settings reader on any text: never a crash, and what it reads comes
// back unchanged through the game's own writing (read, write, read again:
// the same settings, the same text, no complaint).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SettingsRead first =
      ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  // A file that is no settings file, or a newer one, is set aside unread.
  if (first.kind == SettingsRead::Kind::kUnreadable || first.kind == SettingsRead::Kind::kNewer)
    return 0;
  const std::string written = SettingsText(first.settings);
  const SettingsRead second = ParseSettings(written);
  if (second.kind != SettingsRead::Kind::kRead || !second.problems.empty()) __builtin_trap();
  if (!(second.settings == first.settings)) __builtin_trap();
  if (SettingsText(second.settings) != written) __builtin_trap();
  return 0;
}
