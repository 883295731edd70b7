// The settings reader on any text: never a crash, every value it gives is
// one the game has, and what it read is what it writes: the written text
// reads back to the same settings, and writes the same text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/profile/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SettingsRead read =
      ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  const Settings& s = read.settings;
  if (s.difficulty < 0 || s.difficulty > 2 || s.steering < 0 || s.steering > 1 ||
      s.effects_volume < 0 || s.effects_volume > 100 || s.ambience_volume < 0 ||
      s.ambience_volume > 100)
    __builtin_trap();
  const std::string text = SettingsText(s);
  const SettingsRead again = ParseSettings(text);
  // The game's own text is read without a single complaint.
  if (again.kind != SettingsRead::Kind::kRead || !again.problems.empty()) __builtin_trap();
  if (!(again.settings == s)) __builtin_trap();
  if (SettingsText(again.settings) != text) __builtin_trap();
  return 0;
}
