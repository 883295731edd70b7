// The replay reader on any bytes: a replay, or ReplayError with its clear
// message; never a crash, a hang or a frame no game could have.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Replay r =
        Replay::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.vrp");
    r.Summarise();
    for (Replay::Record rec = r.Next(); rec.type != Replay::Record::Type::kStop; rec = r.Next()) {
      if (rec.type == Replay::Record::Type::kFrame &&
          (rec.frame.ticks < 0 || rec.frame.ticks > kMaxTicksPerFrame))
        __builtin_trap();
    }
  } catch (const ReplayError&) {
  }
  return 0;
}
