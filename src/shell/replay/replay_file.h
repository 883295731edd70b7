#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/game/command.h"
#include "shell/game/session.h"

// A replay: everything needed to play a game again, and proof along the way
// that it plays the same.
//
// The file is a short uncompressed header, then one deflate stream of
// records, flushed (a sync flush) every second while the game runs, so a
// file cut off anywhere still plays up to its last flush:
//
//   "Vendral replay\n"   15 bytes
//   u16 format version   (kReplayFormatVersion)
//   u32 header length    then that many bytes:
//     game version (u8 length + text), gfx hash u64, seed u32,
//     difficulty index u8, steering u8, selected spell u8,
//     start time i32 (game time of the frame the game began in),
//     date i64 (seconds since 1970, UTC),
//     rules' arithmetic u8 (RulesMath; from format 2 on, format 1 is
//       kLibrary: the games the Linux builds recorded before)
//     and, only for a game played with assists, four u8: the seconds after
//     which status wears off, items without energy, game speed in percent,
//     pillars stop bolts (a header without them: no assists)
//   deflate stream of records, each starting with a varint:
//     frame       mask << 2     then one zigzag varint per set bit of mask
//     checkpoint  1             then the rule-state hash, u64
//     end         2             then outcome u8 and varints: length ms,
//                               minions defeated, spells cast, hits
//
// A frame stores what changed since the previous frame: for the time, the
// change of its step; for positions and the tick count, the difference; for
// the held keys, their new bits; for counted presses, the count when it is
// not zero. All integers are little-endian.

inline constexpr int kReplayFormatVersion = 2;

// The game's start (seed, choices, start time) and what the file must fit.
struct ReplayHeader : GameStart {
  int format_version = kReplayFormatVersion;
  std::string game_version;
  std::uint64_t gfx_hash = 0;
  std::int64_t date = 0;
};

struct ReplayEnd {
  GameOutcome outcome = GameOutcome::kNone;
  int length_ms = 0;
  GameStats stats;
};

// One frame as the game ran it: the player's command and its ticks.
struct ReplayFrame {
  PlayerCommand command;
  int ticks = 1;
  bool operator==(const ReplayFrame&) const = default;
};

// A file the game cannot use as a replay; what() names the file and what is
// wrong with it.
class ReplayError : public std::runtime_error {
public:
  enum class Kind {
    kUnreadable,  // cannot be opened or read
    kNotAReplay,  // another kind of file
    kTruncatedHeader,
    kFormatVersion,  // written by another format version
    kGameVersion,    // recorded by another version of the game
    kGfxDiffers,     // the rules' files in gfx/ are not those it was recorded with
    kRulesMath,      // computed with arithmetic this build does not have
    kDamaged,        // the records after the header cannot be decoded
  };
  // `for_player`: what is wrong in the player's words and language; by
  // default the kind's.
  ReplayError(Kind kind, const std::string& what, std::string for_player = {})
      : std::runtime_error(what), kind_(kind), for_player_(std::move(for_player)) {}
  Kind kind() const { return kind_; }
  // "sie ist beschädigt", "… fehlt" (or their English): for a notice
  // naming the file.
  std::string ForPlayer() const;

private:
  Kind kind_;
  std::string for_player_;
};

// Ten hours of frames take some 10 MB of records; more is no game's.
inline constexpr std::size_t kMaxRecordBytes = 64u << 20;
// The largest file those records make, with room for deflate's worst case.
inline constexpr std::size_t kMaxReplayFileBytes = kMaxRecordBytes + (kMaxRecordBytes >> 5);

// Writes a replay: the header at once, then records into a deflate stream.
// Take() hands over the bytes produced since the previous call; Flush() makes
// everything written so far readable from the bytes handed over.
class ReplayEncoder {
public:
  explicit ReplayEncoder(const ReplayHeader& header);
  ~ReplayEncoder();
  ReplayEncoder(const ReplayEncoder&) = delete;
  ReplayEncoder& operator=(const ReplayEncoder&) = delete;

  void Frame(const PlayerCommand& command, int ticks);
  void Checkpoint(std::uint64_t hash);
  // The last record; the stream is closed after it.
  void End(const ReplayEnd& end);
  void Flush();
  std::string Take();

  // The bytes of records so far, before they are compressed: what a reader
  // holds against kMaxRecordBytes.
  std::size_t RecordBytes() const { return put_bytes_ + raw_.size(); }
  // The most that one frame, a checkpoint and the end record take together.
  static std::size_t MostForAFrameAndTheEnd();

private:
  void Put(std::string_view bytes, int flush);
  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::string raw_;            // records not yet handed to the stream
  std::size_t put_bytes_ = 0;  // records handed to it
  std::string out_;
  ReplayFrame last_;
  int last_step_ = 0;
  bool ended_ = false;
};

// The header alone, or ReplayError (kNotAReplay, kTruncatedHeader,
// kFormatVersion) naming `name`. `*body` receives the offset of the stream.
ReplayHeader ParseReplayHeader(std::string_view bytes, const std::string& name,
                               std::size_t* body = nullptr);

// The header of the replay file at `path`, reading no more than a header
// can take; throws ReplayError as Replay::Load does.
ReplayHeader LoadReplayHeader(const std::string& path);

// A whole replay read into memory, its records decoded one by one.
class Replay {
public:
  // Reads and checks the header and inflates the records; throws
  // ReplayError. A stream that simply stops (a file cut off) is not an
  // error: the replay then ends with its last whole record.
  static Replay FromBytes(std::string_view bytes, const std::string& name);
  // Reads a regular file of at most kMaxReplayFileBytes; anything else is
  // kUnreadable.
  static Replay Load(const std::string& path);

  const ReplayHeader& header() const { return header_; }
  const std::string& name() const { return name_; }

  struct Record {
    enum class Type { kFrame, kCheckpoint, kEnd, kStop } type = Type::kStop;
    ReplayFrame frame;       // kFrame
    std::uint64_t hash = 0;  // kCheckpoint
    ReplayEnd end;           // kEnd
  };

  // Back to the first record.
  void Rewind();
  // The next record, kStop at the end. Throws ReplayError (kDamaged) for a
  // record that cannot be decoded or holds values no game produces.
  Record Next();

  // A pass over every record: the game's length (the last frame's time
  // minus the start), the number of frames and checkpoints and the end.
  struct Summary {
    int length_ms = 0;
    int frames = 0;
    int checkpoints = 0;
    std::optional<ReplayEnd> end;
  };
  Summary Summarise();

private:
  ReplayHeader header_;
  std::string name_;
  std::string records_;
  std::size_t at_ = 0;
  ReplayFrame last_;
  int last_step_ = 0;
  bool ended_ = false;
};

// Checks that a replay's header fits this game: its version, the hash of
// the files in gfx/ the rules read and the rules' arithmetic. Throws
// ReplayError (kGameVersion, kGfxDiffers, kRulesMath).
void CheckReplayFits(const ReplayHeader& header, const std::string& name,
                     const std::string& game_version, std::uint64_t gfx_hash);

// "1:23": minutes and seconds of a time in ms.
std::string FormatGameTime(int ms);
