// The records list with 10,000 replays in the folder: what opening it costs
// (the names, then the rows on show read), beside reading every replay whole
// as a list that describes all of them would. Each replay is a copy of one
// minute of play by the bot, recorded once, untimed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/reset.h"
#include "core/world.h"
#include "platform/random.h"
#include "replay_bot.h"
#include "shell/app/startup.h"
#include "shell/screens/replays_screen.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 10000;

const fs::path& Folder() {
  static const fs::path folder = [] {
    ResetWorld();
    SeedRnd(3);
    StartUp(VENDRAL_GFX_DIR);
    const fs::path base = fs::temp_directory_path() / "vendral_records_list_bench";
    fs::remove_all(base);
    BotPlan plan;
    plan.walk_ms = 50 * 1000;
    plan.give_up_ms = 60 * 1000;
    const fs::path one = PlayRecordedGame(plan, base / "one");
    const fs::path replays = base / "replays";
    fs::create_directories(replays);
    for (int i = 0; i < kFiles; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "2026-%02d-%02d-%06d.vrp", 1 + i / 1000, 1 + i % 28, i);
      fs::copy_file(one, replays / name);
    }
    return replays;
  }();
  return folder;
}

// What the list does when it opens: every name, the rows on show read.
void BM_OpenTheList(benchmark::State& state) {
  const fs::path& folder = Folder();
  for (auto _ : state) {
    std::vector<ReplayListing> list = ListReplays(folder);
    for (int i = 0; i < kReplayRowsShown && i < static_cast<int>(list.size()); ++i)
      DescribeReplay(folder, list[static_cast<std::size_t>(i)]);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["files"] = kFiles;
}
BENCHMARK(BM_OpenTheList)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every replay read and summarised: what a list that shows all at once pays.
void BM_DescribeEveryReplay(benchmark::State& state) {
  const fs::path& folder = Folder();
  for (auto _ : state) {
    std::vector<ReplayListing> list = ListReplays(folder);
    for (ReplayListing& l : list) DescribeReplay(folder, l);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["files"] = kFiles;
}
BENCHMARK(BM_DescribeEveryReplay)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  fs::remove_all(Folder().parent_path());
  return 0;
}
