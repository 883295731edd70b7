#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "core/world.h"
#include "shell/game/command.h"
#include "shell/game/session.h"
#include "shell/replay/replay_file.h"

// Every game the menu starts is recorded into a folder of the player's
// (DataDir()/replays in the game) from its first frame: the file grows while
// the game runs and is flushed every second, so a game killed half-way
// leaves a replay that plays up to that second. After a game the oldest
// recordings go, leaving the newest kKeptReplays and every replay a best time
// still names.
inline constexpr int kKeptReplays = 20;
inline constexpr char kReplayExtension[] = ".vrp";

// Records into `folder` from the next game on; an empty path records
// nothing (tests, benchmarks, watching).
void EnableRecording(const std::filesystem::path& folder);
// The most a recording holds: what the replay reader accepts. A game that
// reaches it (some sixty hours) goes on unrecorded from there; its replay
// ends where the recording stopped and plays and verifies up to there.
// Tests make the limits small.
struct RecordingLimits {
  std::size_t record_bytes = kMaxRecordBytes;
  std::size_t file_bytes = kMaxReplayFileBytes;
};
void SetRecordingLimits(const RecordingLimits& limits);

// The replays (file names) that must stay whatever their age.
void SetKeptReplays(std::function<std::set<std::string>()> kept);

// Called by the frame: when a game starts, and after each frame's rules,
// with how the game ended (kNone: it goes on) and its figures. Records
// nothing unless recording is enabled. `clock`, the real clock, times the
// flushes.
void BeginRecording(const ReplayHeader& start);
void RecordFrame(const PlayerCommand& command, int ticks, int clock, GameOutcome ended,
                 const GameStats& stats);
// Closes the file of a game still running (the program ends): it stays a
// replay without an end.
void StopRecording();

// The file of the latest game recorded to its end; empty when none.
std::filesystem::path LastRecording();

// Removes the oldest replays in `folder` beyond `keep`, sparing `spared`.
void PruneReplays(const std::filesystem::path& folder, int keep,
                  const std::set<std::string>& spared);
