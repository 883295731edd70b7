#include "shell/replay/recorder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "core/world.h"
#include "platform/user_files.h"
#include "shell/game/rule_hash.h"
#include "shell/game/session.h"
#include "shell/replay/replay_file.h"

namespace fs = std::filesystem;

namespace {

struct Recorder {
  fs::path folder;
  std::function<std::set<std::string>()> kept;
  std::unique_ptr<ReplayEncoder> encoder;
  std::FILE* file = nullptr;
  fs::path path;
  fs::path last;
  int start_time = 0;
  int checkpoints = 0;
  int flushed_at = 0;
  bool failed_once = false;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

// Says once per run that games are not recorded, and why.
void Complain(const std::string& why) {
  Recorder& r = recorder();
  if (r.failed_once) return;
  r.failed_once = true;
  std::fprintf(stderr, "vendral: games are not recorded: %s\n", why.c_str());
}

// "2026-12-16-134502.vrp" in local time; "-2", "-3"... for a second game in
// the same second.
fs::path NewReplayPath(const fs::path& folder, std::int64_t date) {
  const std::time_t t = static_cast<std::time_t>(date);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);
  fs::path p = folder / (std::string(stamp) + kReplayExtension);
  for (int n = 2; fs::exists(p); ++n)
    p = folder / (std::string(stamp) + "-" + std::to_string(n) + kReplayExtension);
  return p;
}

void Write(Recorder& r, bool flush) {
  if (flush) r.encoder->Flush();
  const std::string bytes = r.encoder->Take();
  if (r.file && !bytes.empty() &&
      std::fwrite(bytes.data(), 1, bytes.size(), r.file) != bytes.size())
    Complain("cannot write " + r.path.string());
  // Into the system's hands: a killed game keeps what was flushed.
  if (r.file && flush) std::fflush(r.file);
}

void Close(Recorder& r) {
  if (r.file) {
    std::fflush(r.file);
    ::fsync(fileno(r.file));
    std::fclose(r.file);
    SyncFolder(r.folder);
  }
  r.file = nullptr;
  r.encoder.reset();
}

}  // namespace

void EnableRecording(const fs::path& folder) {
  StopRecording();
  recorder().folder = folder;
}

void SetKeptReplays(std::function<std::set<std::string>()> kept) {
  recorder().kept = std::move(kept);
}

void BeginRecording(const ReplayHeader& start) {
  Recorder& r = recorder();
  StopRecording();
  r.last.clear();
  if (r.folder.empty()) return;
  std::error_code ec;
  fs::create_directories(r.folder, ec);
  if (ec) return Complain("cannot make " + r.folder.string() + ": " + ec.message());
  r.path = NewReplayPath(r.folder, start.date);
  r.file = std::fopen(r.path.c_str(), "wbx");
  if (!r.file) return Complain("cannot create " + r.path.string());
  r.encoder = std::make_unique<ReplayEncoder>(start);
  r.start_time = start.start_time;
  r.checkpoints = 0;
  r.flushed_at = start.start_time;
  Write(r, true);
}

void RecordFrame(const PlayerCommand& in, int ticks, int clock, GameOutcome ended,
                 const GameStats& stats) {
  Recorder& r = recorder();
  if (!r.encoder) return;
  r.encoder->Frame(in, ticks);
  const int played = in.time - r.start_time;
  if (played / 1000 > r.checkpoints) {
    r.checkpoints = played / 1000;
    r.encoder->Checkpoint(RuleStateHash());
  }
  if (ended != GameOutcome::kNone) {
    r.encoder->End({ended, played, stats});
    Write(r, false);
    Close(r);
    r.last = r.path;
    std::set<std::string> spared;
    if (r.kept) spared = r.kept();
    PruneReplays(r.folder, kKeptReplays, spared);
    return;
  }
  // By the real clock: a paused game still records its frames.
  const bool flush = clock - r.flushed_at >= 1000 || clock < r.flushed_at;
  if (flush) r.flushed_at = clock;
  Write(r, flush);
}

void StopRecording() {
  Recorder& r = recorder();
  if (!r.encoder) return;
  Write(r, true);
  Close(r);
}

fs::path LastRecording() { return recorder().last; }

void PruneReplays(const fs::path& folder, int keep, const std::set<std::string>& spared) {
  std::vector<fs::path> replays;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const fs::path& p = entry.path();
    if (p.extension() == kReplayExtension && !spared.count(p.filename().string()))
      replays.push_back(p);
  }
  if (static_cast<int>(replays.size()) <= keep) return;
  // Names begin with the date and time: the oldest sort first, and a "-2"
  // after its plain name from the same second.
  std::sort(replays.begin(), replays.end(), [](const fs::path& a, const fs::path& b) {
    return a.stem().string() < b.stem().string();
  });
  for (std::size_t i = 0; i + keep < replays.size(); ++i) fs::remove(replays[i], ec);
}
