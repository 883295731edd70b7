#include "shell/replay/recorder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "core/world.h"
#include "platform/file_words.h"
#include "platform/language.h"
#include "platform/process.h"
#include "platform/user_files.h"
#include "platform/utf8_path.h"
#include "shell/game/rule_hash.h"
#include "shell/game/session.h"
#include "shell/replay/replay_file.h"

namespace fs = std::filesystem;

namespace {

struct Recorder {
  fs::path folder;
  std::function<std::set<std::string>()> kept;
  std::unique_ptr<ReplayEncoder> encoder;
  std::unique_ptr<GrowingFile> file;
  fs::path last;
  int start_time = 0;
  int checkpoints = 0;
  int flushed_at = 0;
  RecordingLimits limits;
  std::size_t file_bytes = 0;       // written into the file so far
  std::size_t flushed_records = 0;  // record bytes in it as of the latest flush
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

// Says on stderr why a game is not recorded, and on screen once per run
// for each cause.
void Complain(const std::string& why, const std::string& for_player) {
  std::fprintf(stderr, "vendral: the game is not recorded: %s\n", why.c_str());
  TellOnce(Format(Tr("Aufzeichnung nicht gespeichert: {1}."), {for_player}));
}

// A recording that cannot be written whole is removed: no empty or cut
// file stands among the replays.
void Abandon(Recorder& r, const UserFileError& e) {
  Complain(e.what(), PlayersCause(e, true));
  if (r.file) r.file->Discard();
  r.file.reset();
  r.encoder.reset();
}

std::string Stamp(std::int64_t date) {
  const std::time_t t = static_cast<std::time_t>(date);
  std::tm tm{};
  LocalTime(t, tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);
  return stamp;
}

// A new file "2026-12-16-134502.vrp" (local time); "-2", "-3"... for a
// second game in the same second. Throws UserFileError.
std::unique_ptr<GrowingFile> NewReplayFile(const fs::path& folder, std::int64_t date) {
  const std::string stamp = Stamp(date);
  for (int n = 1;; ++n) {
    std::string name = stamp;
    if (n > 1) name.append("-").append(std::to_string(n));
    const fs::path p = folder / (name + kReplayExtension);
    try {
      return std::make_unique<GrowingFile>(p);
    } catch (const UserFileError& e) {
      if (e.Error() != EEXIST || n >= 1000) throw;
    }
  }
}

void Write(Recorder& r, bool flush) {
  if (!r.file) return;
  if (flush) r.encoder->Flush();
  const std::string bytes = r.encoder->Take();
  try {
    r.file->Append(bytes);
  } catch (const UserFileError& e) {
    return Abandon(r, e);
  }
  r.file_bytes += bytes.size();
  if (flush) r.flushed_records = r.encoder->RecordBytes();
}

// Closes the file; true when it is on disk whole.
bool Close(Recorder& r) {
  if (!r.file) return false;
  try {
    r.file->Close();
  } catch (const UserFileError& e) {
    Abandon(r, e);
    return false;
  }
  r.file.reset();
  r.encoder.reset();
  return true;
}

// Whether one more frame, and the end after it, keep the replay within what
// a reader accepts: its records, and its file with what the stream still
// holds back coming out at deflate's worst (far less than 1/32 over, and a
// few bytes to end the stream).
bool RoomForAFrame(const Recorder& r) {
  const std::size_t records = r.encoder->RecordBytes() + ReplayEncoder::MostForAFrameAndTheEnd();
  const std::size_t held_back = records - r.flushed_records;
  const std::size_t file = r.file_bytes + held_back + held_back / 32 + 64;
  return records <= r.limits.record_bytes && file <= r.limits.file_bytes;
}

// The recording has reached the most a replay holds: it ends here, as a
// game killed here would leave it, and the game goes on unrecorded.
void StopAtTheLimit(Recorder& r) {
  std::fprintf(stderr, "vendral: %s\n",
               (Utf8Of(r.file->path()) + " holds as much as a replay can (" +
                std::to_string(r.encoder->RecordBytes()) +
                " bytes of records); the rest of the game is not recorded")
                   .c_str());
  Write(r, true);
  Close(r);
}

// Whether `file` holds at least a replay's header: what the rotation counts.
bool WholeReplay(const fs::path& file) {
  try {
    LoadReplayHeader(Utf8Of(file));
    return true;
  } catch (const ReplayError&) {
    return false;
  }
}

}  // namespace

void EnableRecording(const fs::path& folder) {
  StopRecording();
  recorder().folder = folder;
}

void SetRecordingLimits(const RecordingLimits& limits) { recorder().limits = limits; }

void SetKeptReplays(std::function<std::set<std::string>()> kept) {
  recorder().kept = std::move(kept);
}

void BeginRecording(const ReplayHeader& start) {
  Recorder& r = recorder();
  StopRecording();
  r.last.clear();
  if (r.folder.empty()) return;
  try {
    r.file = NewReplayFile(r.folder, start.date);
  } catch (const UserFileError& e) {
    return Complain(e.what(), PlayersCause(e, true));
  }
  r.encoder = std::make_unique<ReplayEncoder>(start);
  r.start_time = start.start_time;
  r.checkpoints = 0;
  r.flushed_at = start.start_time;
  r.file_bytes = 0;
  r.flushed_records = 0;
  Write(r, true);
}

void RecordFrame(const PlayerCommand& in, int ticks, int clock, GameOutcome ended,
                 const GameStats& stats) {
  Recorder& r = recorder();
  if (!r.encoder) return;
  if (!RoomForAFrame(r)) return StopAtTheLimit(r);
  r.encoder->Frame(in, ticks);
  const int played = in.time - r.start_time;
  if (played / 1000 > r.checkpoints) {
    r.checkpoints = played / 1000;
    r.encoder->Checkpoint(RuleStateHash());
  }
  if (ended != GameOutcome::kNone) {
    r.encoder->End({ended, played, stats});
    const fs::path path = r.file->path();
    Write(r, false);
    if (!Close(r)) return;
    r.last = path;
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
  // Names begin with the date and time: the newest sort first, and a "-2"
  // before its plain name from the same second.
  std::sort(replays.begin(), replays.end(), [](const fs::path& a, const fs::path& b) {
    return a.stem().string() > b.stem().string();
  });
  // Only whole replays count among the newest kept, and only they go: an
  // empty or foreign file is no game to make room for.
  int whole = 0;
  for (const fs::path& p : replays) {
    if (!WholeReplay(p)) continue;
    if (++whole > keep) fs::remove(p, ec);
  }
}
