// The best-times reader on any text: never a crash, only tables the game
// keeps (ten at most, fastest first, plain replay names), and what it reads
// comes back unchanged through the game's own writing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/best_times.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BestTimes first = BestTimes::FromText(std::string(reinterpret_cast<const char*>(data), size));
  for (int d = 0; d < 3; ++d) {
    for (int s = 0; s < 2; ++s) {
      const auto& table = first.Table(d, s);
      if (table.size() > static_cast<std::size_t>(kBestTimesKept)) __builtin_trap();
      for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].length_ms <= 0 || table[i].date < 0) __builtin_trap();
        if (i > 0 && table[i].length_ms < table[i - 1].length_ms) __builtin_trap();
        for (const char c : table[i].replay)
          if (static_cast<unsigned char>(c) < 0x20 || c == '/') __builtin_trap();
      }
    }
  }
  const std::string written = first.Text();
  if (BestTimes::FromText(written).Text() != written) __builtin_trap();
  return 0;
}
