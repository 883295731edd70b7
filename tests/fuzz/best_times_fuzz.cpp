// The best-times reader on any text: never a crash, at most the kept number
// of wins in each table, fastest first, and what it read is what it writes:
// the written text reads back to the same tables.

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/profile/best_times.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BestTimes times =
      BestTimes::FromText(std::string(reinterpret_cast<const char*>(data), size));
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    for (int steering = 0; steering < 2; ++steering) {
      const std::vector<BestTime>& table = times.Table(difficulty, steering);
      if (table.size() > static_cast<std::size_t>(kBestTimesKept)) __builtin_trap();
      for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i].length_ms < table[i - 1].length_ms) __builtin_trap();
      // Only dates a calendar shows and names the system sees whole.
      for (const BestTime& b : table) {
        if (b.length_ms <= 0 || b.date < 0 || b.date > 253402300799LL) __builtin_trap();
        for (const char c : b.replay)
          if (static_cast<unsigned char>(c) < 0x20 || c == '/') __builtin_trap();
      }
    }
  }
  const std::string text = times.Text();
  const BestTimes again = BestTimes::FromText(text);
  for (int difficulty = 0; difficulty < 3; ++difficulty)
    for (int steering = 0; steering < 2; ++steering)
      if (again.Table(difficulty, steering) != times.Table(difficulty, steering)) __builtin_trap();
  if (again.Text() != text) __builtin_trap();
  return 0;
}
