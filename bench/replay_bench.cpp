// Replays: how fast a 10-minute game is checked headless (as a multiple of
// real time), and how long a jump to any moment of it takes while watching
// (replayed through the rules from the start, the last tenth of a second
// with the lights). The game is played once by the bot, untimed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/reset.h"
#include "core/world.h"
#include "platform/random.h"
#include "replay_bot.h"
#include "shell/app/frame.h"
#include "shell/app/startup.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"
#include "shell/screens/watch_screen.h"

namespace {

// Ten minutes on "leicht": nine of walking about, then a fight, left with
// Escape at 10:00.
const std::string& TenMinuteReplay() {
  static const std::string bytes = [] {
    ResetWorld();
    SeedRnd(3);
    StartUp(VENDRAL_GFX_DIR);
    const auto folder = std::filesystem::temp_directory_path() / "vendral_replay_bench";
    std::filesystem::remove_all(folder);
    BotPlan plan;
    plan.difficulty_index = 0;
    plan.walk_ms = 9 * 60 * 1000;
    const auto file = PlayRecordedGame(plan, folder);
    Replay r = Replay::Load(file.string());
    std::ifstream in(file, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    return b;
  }();
  return bytes;
}

void BM_VerifyTenMinutes(benchmark::State& state) {
  Replay replay = Replay::FromBytes(TenMinuteReplay(), "bench");
  double speed = 0;
  int length = 0;
  for (auto _ : state) {
    const VerifyResult r = VerifyReplay(replay);
    if (!r.matched) state.SkipWithError("the replay diverged");
    speed = r.length_ms / 1000.0 / r.seconds;
    length = r.length_ms;
  }
  state.counters["times_real_time"] = speed;
  state.counters["length_s"] = length / 1000.0;
  state.counters["bytes"] = static_cast<double>(TenMinuteReplay().size());
}
BENCHMARK(BM_VerifyTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

// A jump from the start to the given moment (in seconds), and back from the
// end to it: the worst case replays everything before it.
void BM_JumpTo(benchmark::State& state) {
  const int to = static_cast<int>(state.range(0)) * 1000;
  for (auto _ : state) {
    state.PauseTiming();
    ReplayWatch watch(Replay::FromBytes(TenMinuteReplay(), "bench"));
    watch.JumpTo(watch.Length());
    state.ResumeTiming();
    watch.JumpTo(to);
    benchmark::DoNotOptimize(watch.Position());
  }
}
BENCHMARK(BM_JumpTo)->Arg(10)->Arg(300)->Arg(590)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
