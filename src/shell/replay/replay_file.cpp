/*
 * Packs a game's frames, state hashes and end into compact records and unpacks them again.
 * ReplayEncoder gathers records in raw_, compresses them when told to flush, take or end, and
 * collects the output in out_, header first. Replay inflates the whole stream when loaded but
 * decodes one record per Next(). A frame is stored against the one before it, so both sides carry
 * last_ and last_step_ from the same starting values, and records can only be read in order.
 * Field, IsDifference() and FieldsOf() serve both directions: changing one changes the file
 * format.
 */
#include "shell/replay/replay_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "platform/file_words.h"
#include "platform/language.h"
#include "platform/library_math.h"
#include "platform/user_files.h"
#include "platform/utf8_path.h"

namespace {

constexpr std::string_view kMagic = "Vendral replay\n";
// Far above what the encoder writes, 288 bytes at most: 256 for the version text and its length,
// 28 for the fixed fields and 4 for the assists.
constexpr std::size_t kMaxHeaderBytes = 4096;

// The tag is the low two bits of a record's leading varint; a frame keeps its field mask in the
// bits above. The value 3 is free, and Next() refuses it.
enum RecordTag : std::uint64_t { kTagFrame = 0, kTagCheckpoint = 1, kTagEnd = 2 };

// The fields of a frame in the order of the mask's bits, the busiest first
// so that an ordinary frame's mask fits in one byte.
enum Field : int {
  // These numbers are bit positions in files already written, so reordering or inserting fields
  // changes how those files decode. Next() also relies on the order: from kFieldMouseHits on, the
  // fields are counts with one range check.
  kFieldStep,  // change of the time step
  kFieldMouseX,
  kFieldMouseY,
  kFieldTicks,
  // The last field whose bit leaves the leading varint at one byte: bit 4 shifted past the two tag
  // bits is 64, while bit 5 becomes 128 and needs a second byte.
  kFieldKeys,  // W, A, S, D held and the focus lost, as bits
  kFieldMouseHits,
  kFieldAnyPresses,
  kFieldEscapeHits,
  kFieldWheel,
  kFieldPauseHits,
  kFieldSpellHits,  // kSpellCount of them
  // With the spells last, the other fields' bits do not depend on kSpellCount. Mask and tag share
  // 64 bits, so there is room for 62 fields.
  kFieldCount = kFieldSpellHits + kSpellCount
};

// Fields stored as the change since the previous frame; the others are
// counts stored when not zero, and the keys stored when they changed.
constexpr bool IsDifference(int field) {
  // When its mask bit is clear, a field listed here keeps its previous value, while a count goes
  // back to zero.
  return field == kFieldStep || field == kFieldMouseX || field == kFieldMouseY ||
         field == kFieldTicks;
}

using Fields = std::array<std::int64_t, kFieldCount>;

// W and D held give 1 + 8 = 9. All five bits give 31, the largest value Next() accepts, so a sixth
// flag needs that check raised too.
int KeyBits(const PlayerCommand& in) {
  return (in.key_w ? 1 : 0) | (in.key_a ? 2 : 0) | (in.key_s ? 4 : 0) | (in.key_d ? 8 : 0) |
         (in.focus_lost ? 16 : 0);
}

// Lays a frame out in mask order, for the comparison in ReplayEncoder::Frame() and as the starting
// values in Replay::Next(). The step is passed in because a ReplayFrame holds only the absolute
// time.
Fields FieldsOf(const ReplayFrame& f, int step) {
  Fields v{};
  v[kFieldStep] = step;
  v[kFieldMouseX] = f.command.mouse_x;
  v[kFieldMouseY] = f.command.mouse_y;
  v[kFieldTicks] = f.ticks;
  v[kFieldKeys] = KeyBits(f.command);
  v[kFieldMouseHits] = f.command.mouse_hits;
  v[kFieldAnyPresses] = f.command.any_presses;
  v[kFieldEscapeHits] = f.command.escape_hits;
  v[kFieldWheel] = f.command.wheel;
  v[kFieldPauseHits] = f.command.pause_hits;
  for (int i = 0; i < kSpellCount; ++i) v[kFieldSpellHits + i] = f.command.spell_key_hits[i];
  return v;
}

// Seven bits a byte, low bits first, with the top bit set on all bytes but the last: 300 becomes
// 0xac 0x02. Zero still takes one byte.
void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. Unfolded, -1 would take ten bytes.
std::uint64_t ZigZag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The reverse: 5 gives 2 with all bits flipped, which is -3.
std::int64_t UnZigZag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Lowest byte first, whatever the machine's own byte order; bits of v beyond `bytes` bytes are
// dropped.
void PutFixed(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

// Reads little-endian numbers and varints from a span; each read reports
// whether the bytes were there.
class Cursor {
public:
  // `at` must not lie beyond the end: Fixed() and Text() subtract it from the size in unsigned
  // arithmetic, which would wrap to a huge remainder.
  Cursor(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}
  bool Fixed(int n, std::uint64_t* v) {
    if (bytes_.size() - at_ < static_cast<std::size_t>(n)) return false;
    *v = 0;
    for (int i = 0; i < n; ++i)
      *v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += n;
    return true;
  }
  // 0 when the bytes end first, -1 for a varint longer than 64 bits.
  int Varint(std::uint64_t* v) {
    *v = 0;
    // Ten bytes at most. A failed read has already moved at_, which does Next() no harm: it takes
    // over the cursor's position only after a whole record.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) return 0;
      const auto b = static_cast<unsigned char>(bytes_[at_++]);
      *v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return 1;
    }
    return -1;
  }
  bool Text(std::size_t n, std::string* s) {
    if (bytes_.size() - at_ < n) return false;
    s->assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  std::size_t at() const { return at_; }

private:
  std::string_view bytes_;
  std::size_t at_;
};

[[noreturn]] void Fail(ReplayError::Kind kind, const std::string& name, const std::string& why) {
  throw ReplayError(kind, name + ": " + why);
}

}  // namespace

// Keeps zlib's type out of the header. The encoder's constructor and destructor must be defined
// below this, where the type is complete.
struct ReplayEncoder::Stream {
  // Zeroed, so that zlib uses its own allocation functions.
  z_stream z{};
};

// Puts the header into out_ straight away, so the first Take() delivers it even before any frame.
// The body is built first because its length goes in front of it. Order and widths must match
// ParseReplayHeader() field for field.
ReplayEncoder::ReplayEncoder(const ReplayHeader& h) : stream_(std::make_unique<Stream>()) {
  std::string body;
  // The length is a single byte, so a longer version text is cut to the 255 bytes it can count.
  body.push_back(static_cast<char>(std::min<std::size_t>(h.game_version.size(), 255)));
  body.append(h.game_version.substr(0, 255));
  PutFixed(body, h.gfx_hash, 8);
  PutFixed(body, h.seed, 4);
  body.push_back(static_cast<char>(h.difficulty_index));
  body.push_back(static_cast<char>(h.control_mode));
  body.push_back(static_cast<char>(h.selected_spell));
  PutFixed(body, static_cast<std::uint32_t>(h.start_time), 4);
  PutFixed(body, static_cast<std::uint64_t>(h.date), 8);
  // Format 1 has no place for this byte; its reader would take it for the first of the assists.
  if (h.format_version >= 2) body.push_back(static_cast<char>(h.rules_math));
  if (h.assists.Any()) {
    body.push_back(static_cast<char>(h.assists.status_wears_off_s));
    body.push_back(static_cast<char>(h.assists.items_without_energy));
    body.push_back(static_cast<char>(h.assists.speed_percent));
    body.push_back(static_cast<char>(h.assists.pillars_stop_bolts));
  }
  out_.append(kMagic);
  PutFixed(out_, static_cast<std::uint16_t>(h.format_version), 2);
  PutFixed(out_, body.size(), 4);
  out_.append(body);
  // The first frame's step is counted from the start time; Rewind() sets the same value on the
  // reading side.
  last_.command.time = h.start_time;
  // Raw deflate: the stream's end is the end record, no checksum trailer a
  // cut-off file could never have.
  if (deflateInit2(&stream_->z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
}

// Frees zlib's state without finishing the stream: records not flushed and taken before are lost.
ReplayEncoder::~ReplayEncoder() { deflateEnd(&stream_->z); }

// After a start at 1000, a frame at 1016 has step 16 against 0. If nothing else changed, the mask
// is 1, written as lead 4, then zigzag 32. A next frame at 1032 has step 16 again, so its mask is
// 0 and the whole frame is one zero byte.
void ReplayEncoder::Frame(const PlayerCommand& in, int ticks) {
  if (ended_) return;
  ReplayFrame now{in, ticks};
  const int step = in.time - last_.command.time;
  const Fields a = FieldsOf(last_, last_step_);
  const Fields b = FieldsOf(now, step);
  std::uint64_t mask = 0;
  // The mask goes in front of the values but is complete only after the loop, hence the separate
  // buffer.
  std::string values;
  for (int i = 0; i < kFieldCount; ++i) {
    const std::int64_t v = IsDifference(i) ? b[i] - a[i] : b[i];
    // Keys are stored on a change, even to zero: letting go of the last key has to reach the
    // reader, which otherwise keeps them held.
    const bool store = i == kFieldKeys ? a[i] != b[i] : v != 0;
    if (!store) continue;
    mask |= std::uint64_t{1} << i;
    PutVarint(values, ZigZag(v));
  }
  PutVarint(raw_, mask << 2 | kTagFrame);
  raw_.append(values);
  last_ = now;
  last_step_ = step;
}

// Nine bytes; the hash has a fixed width because a varint would not shorten a value spread over 64
// bits.
void ReplayEncoder::Checkpoint(std::uint64_t hash) {
  if (ended_) return;
  PutVarint(raw_, kTagCheckpoint);
  PutFixed(raw_, hash, 8);
}

// Afterwards ended_ turns Frame(), Checkpoint(), Flush() and a second End() into no-ops, since a
// finished deflate stream takes no more input. Take() still hands out the last bytes.
void ReplayEncoder::End(const ReplayEnd& end) {
  if (ended_) return;
  PutVarint(raw_, kTagEnd);
  raw_.push_back(static_cast<char>(end.outcome));
  // The casts to 32 bits keep a negative number at five bytes instead of ten, the size
  // MostForAFrameAndTheEnd() reckons with.
  PutVarint(raw_, static_cast<std::uint32_t>(end.length_ms));
  PutVarint(raw_, static_cast<std::uint32_t>(end.stats.minions_defeated));
  PutVarint(raw_, static_cast<std::uint32_t>(end.stats.spells_cast));
  PutVarint(raw_, static_cast<std::uint32_t>(end.stats.hits));
  Put(raw_, Z_FINISH);
  raw_.clear();
  ended_ = true;
}

void ReplayEncoder::Flush() {
  if (ended_) return;
  // A sync flush brings the output to a byte boundary, so an inflater given the bytes up to here
  // yields the records so far. They wait in out_ for Take().
  Put(raw_, Z_SYNC_FLUSH);
  raw_.clear();
}

// Callers pass raw_ and must clear it afterwards: put_bytes_ has counted its bytes by then, and
// RecordBytes() adds the two.
void ReplayEncoder::Put(std::string_view bytes, int flush) {
  put_bytes_ += bytes.size();
  z_stream& z = stream_->z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  std::array<char, 16384> chunk;
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    const int rc = deflate(&z, flush);
    out_.append(chunk.data(), chunk.size() - z.avail_out);
    if (rc == Z_STREAM_END) break;
    // A chunk filled to the brim may mean more output is waiting, so the loop goes round again
    // with the same flush. If nothing was left, deflate returns Z_BUF_ERROR with the chunk unused,
    // which ends the loop here and is no failure.
    if (z.avail_out != 0 && z.avail_in == 0) break;
  }
}

// Counts uncompressed bytes, as RecordBytes() does, so the two can be compared against a limit
// before a frame is written. The end record's four numbers are 32-bit varints of up to five bytes.
std::size_t ReplayEncoder::MostForAFrameAndTheEnd() {
  constexpr std::size_t kVarint = 10;  // a 64-bit value, 7 bits a byte
  const std::size_t frame = kVarint + kFieldCount * kVarint;
  const std::size_t checkpoint = 1 + 8;
  const std::size_t end = 1 + 1 + 4 * 5;
  return frame + checkpoint + end;
}

std::string ReplayEncoder::Take() {
  // Records not flushed yet go into the stream, which keeps what it cannot
  // emit yet: Take() alone never makes a record readable, Flush() does.
  if (!ended_ && !raw_.empty()) {
    Put(raw_, Z_NO_FLUSH);
    raw_.clear();
  }
  return std::exchange(out_, {});
}

// Works from front to back and throws at the first thing wrong; `*body` is set only on success.
ReplayHeader ParseReplayHeader(std::string_view bytes, const std::string& name, std::size_t* body) {
  using Kind = ReplayError::Kind;
  if (bytes.empty()) Fail(Kind::kNotAReplay, name, "not a replay: the file is empty");
  const std::size_t n = std::min(bytes.size(), kMagic.size());
  // Compares only as much of the magic as the file has: a file holding just "Vend" passes here and
  // counts as cut short below, while "Vexd" is another kind of file.
  if (bytes.substr(0, n) != kMagic.substr(0, n))
    Fail(Kind::kNotAReplay, name, "not a replay of this game");
  Cursor c(bytes, n);
  std::uint64_t version = 0, length = 0;
  if (n < kMagic.size() || !c.Fixed(2, &version))
    Fail(Kind::kTruncatedHeader, name, "the replay's header is cut short");
  ReplayHeader h;
  h.format_version = static_cast<int>(version);
  // Checked before the length and the fields, whose layout is known only for these formats.
  if (version < 1 || version > kReplayFormatVersion)
    Fail(Kind::kFormatVersion, name,
         "written in replay format " + std::to_string(version) + "; this game reads formats 1 to " +
             std::to_string(kReplayFormatVersion));
  if (!c.Fixed(4, &length) || length > bytes.size() - c.at())
    Fail(Kind::kTruncatedHeader, name, "the replay's header is cut short");
  if (length > kMaxHeaderBytes) Fail(Kind::kNotAReplay, name, "not a replay of this game");
  const std::size_t end = c.at() + length;
  // This cursor stops at the header's end, so no field can run on into the compressed stream,
  // while its positions still count from the start of the file.
  Cursor f(bytes.substr(0, end), c.at());
  std::uint64_t text = 0, gfx = 0, seed = 0, difficulty = 0, steering = 0, spell = 0, start = 0,
                date = 0;
  // Format 1 has no field for the arithmetic: it is the library's.
  std::uint64_t math = static_cast<std::uint64_t>(RulesMath::kLibrary);
  // Evaluated left to right, so `text` already holds the length when Text() uses it.
  if (!f.Fixed(1, &text) || !f.Text(text, &h.game_version) || !f.Fixed(8, &gfx) ||
      !f.Fixed(4, &seed) || !f.Fixed(1, &difficulty) || !f.Fixed(1, &steering) ||
      !f.Fixed(1, &spell) || !f.Fixed(4, &start) || !f.Fixed(8, &date) ||
      (version >= 2 && !f.Fixed(1, &math)))
    Fail(Kind::kTruncatedHeader, name, "the replay's header is cut short");
  if (difficulty > 2 || steering > 1 || spell >= kSpellCount ||
      math > static_cast<std::uint64_t>(RulesMath::kOwn))
    Fail(Kind::kDamaged, name, "the replay's header holds choices the game does not have");
  h.rules_math = static_cast<RulesMath>(math);
  h.gfx_hash = gfx;
  h.seed = static_cast<std::uint32_t>(seed);
  h.difficulty_index = static_cast<int>(difficulty);
  h.control_mode = static_cast<int>(steering);
  h.selected_spell = static_cast<int>(spell);
  // The detour through 32 unsigned bits brings the sign back: 0xffffffff becomes -1, not
  // 4294967295.
  h.start_time = static_cast<std::int32_t>(static_cast<std::uint32_t>(start));
  h.date = static_cast<std::int64_t>(date);
  // Length alone tells that assists follow; a header that ends here leaves them at their defaults.
  if (f.at() < end) {
    std::uint64_t wear = 0, items = 0, speed = 0, pillars = 0;
    if (!f.Fixed(1, &wear) || !f.Fixed(1, &items) || !f.Fixed(1, &speed) || !f.Fixed(1, &pillars))
      Fail(Kind::kTruncatedHeader, name, "the replay's header is cut short");
    h.assists.status_wears_off_s = static_cast<int>(wear);
    h.assists.items_without_energy = items != 0;
    h.assists.speed_percent = static_cast<int>(speed);
    h.assists.pillars_stop_bolts = pillars != 0;
    // A byte of 7 has become plain true above, so the raw numbers are checked too.
    if (items > 1 || pillars > 1 || !ValidAssists(h.assists))
      Fail(Kind::kDamaged, name, "the replay's header holds assists the game does not have");
  }
  if (body) *body = end;
  return h;
}

// The records are inflated here but not decoded, so a replay with bad values in them loads and
// throws only from Next().
Replay Replay::FromBytes(std::string_view bytes, const std::string& name) {
  Replay r;
  r.name_ = name;
  std::size_t body = 0;
  r.header_ = ParseReplayHeader(bytes, name, &body);
  z_stream z{};
  // The negative window size means raw deflate, as the encoder writes it; the two calls must
  // agree.
  if (inflateInit2(&z, -15) != Z_OK) throw std::bad_alloc();
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + body));
  z.avail_in = static_cast<uInt>(bytes.size() - body);
  std::array<char, 65536> chunk;
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&z, Z_NO_FLUSH);
    r.records_.append(chunk.data(), chunk.size() - z.avail_out);
    // Checked after each chunk, so a small file that inflates enormously exceeds the limit in
    // memory by at most one 64 KiB chunk.
    if (r.records_.size() > kMaxRecordBytes) {
      inflateEnd(&z);
      Fail(ReplayError::Kind::kDamaged, name, "the replay's records are damaged (far too long)");
    }
    // Out of input with nothing more to give: a file cut off.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)) break;
  }
  inflateEnd(&z);
  if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
    Fail(ReplayError::Kind::kDamaged, name,
         "the replay's records are damaged after " + std::to_string(r.records_.size()) + " bytes");
  // Needs header_, which supplies the time the first step is added to.
  r.Rewind();
  return r;
}

namespace {

// The file's bytes: all of them (at most kMaxReplayFileBytes) or its first
// `start` when not 0. Throws ReplayError (kUnreadable).
std::string ReplayBytes(const std::string& path, std::size_t start) {
  // The system would see a name with a NUL byte cut short.
  if (path.find('\0') != std::string::npos)
    Fail(ReplayError::Kind::kUnreadable, path.c_str(), "the name holds a NUL byte");
  std::optional<std::string> bytes;
  // An empty result is reported as a missing file, other failures arrive as UserFileError. In both
  // cases PlayersCause() supplies a text that ForPlayer() prefers to the kind's.
  try {
    bytes = start ? ReadUserFileStart(PathFromUtf8(path), start)
                  : ReadUserFile(PathFromUtf8(path), kMaxReplayFileBytes);
  } catch (const UserFileError& e) {
    throw ReplayError(ReplayError::Kind::kUnreadable, e.what(), PlayersCause(e, false));
  }
  if (!bytes)
    throw ReplayError(ReplayError::Kind::kUnreadable, path + ": cannot open it: it does not exist",
                      PlayersCause(ENOENT, path, false));
  // `*bytes` is not itself a local variable, so without the move the whole file would be copied.
  return std::move(*bytes);
}

}  // namespace

Replay Replay::Load(const std::string& path) { return FromBytes(ReplayBytes(path, 0), path); }

ReplayHeader LoadReplayHeader(const std::string& path) {
  // 15 bytes of magic, 6 for version and length, and the longest body: 4117 bytes.
  return ParseReplayHeader(ReplayBytes(path, kMagic.size() + 6 + kMaxHeaderBytes), path);
}

// There is no default case: a new Kind without its own text reaches the last line and is called
// damaged.
std::string ReplayError::ForPlayer() const {
  if (!for_player_.empty()) return for_player_;
  switch (kind_) {
    case Kind::kUnreadable:
      return Tr("sie kann nicht gelesen werden");
    case Kind::kNotAReplay:
      return Tr("sie ist keine Aufzeichnung");
    case Kind::kTruncatedHeader:
      return Tr("sie ist abgeschnitten");
    case Kind::kFormatVersion:
    case Kind::kGameVersion:
      return Tr("sie stammt von einer anderen Version des Spiels");
    case Kind::kGfxDiffers:
      return Tr("sie wurde mit anderen Spieldaten aufgenommen");
    case Kind::kRulesMath:
      return Tr(
          "sie wurde mit der früheren Rechenweise der Linux-Fassung aufgenommen und lässt sich "
          "nur dort abspielen");
    case Kind::kDamaged:
      break;
  }
  return Tr("sie ist beschädigt");
}

// Restores the state of a new encoder: a default frame at the start time and step 0. With other
// values the first frame's differences, and the frames built on them, would come out wrong.
void Replay::Rewind() {
  at_ = 0;
  last_ = ReplayFrame{};
  last_.command.time = header_.start_time;
  last_step_ = 0;
  ended_ = false;
}

// at_ moves on only after a whole record, so the byte named in an error is where the bad record
// starts.
Replay::Record Replay::Next() {
  Record rec;
  if (ended_) return rec;
  Cursor c(records_, at_);
  std::uint64_t lead = 0;
  const int got = c.Varint(&lead);
  if (got < 0) Fail(ReplayError::Kind::kDamaged, name_, "the replay's records are damaged");
  // Covers both the regular end and a lead cut off in the middle; at_ stays put, so further calls
  // stop here again.
  if (got == 0) return rec;
  const auto damaged = [&](const char* what) {
    Fail(ReplayError::Kind::kDamaged, name_,
         std::string("the replay's records are damaged (") + what + " at byte " +
             std::to_string(at_) + ")");
  };
  // A record cut off by the file's end ends the replay before it.
  const auto cut = [&]() {
    ended_ = true;
    return Record{};
  };
  switch (lead & 3) {
    case kTagFrame: {
      const std::uint64_t mask = lead >> 2;
      if (mask >> kFieldCount) damaged("an unknown field");
      // Starts from the previous frame and applies what was stored: with mouse x at 400, a raw 5
      // means -3 and gives 397.
      Fields v = FieldsOf(last_, last_step_);
      for (int i = 0; i < kFieldCount; ++i) {
        if (!(mask >> i & 1)) {
          if (!IsDifference(i) && i != kFieldKeys) v[i] = 0;
          continue;
        }
        std::uint64_t raw = 0;
        const int ok = c.Varint(&raw);
        if (ok < 0) damaged("an overlong number");
        if (ok == 0) return cut();
        const std::int64_t d = UnZigZag(raw);
        // With both numbers inside the int range, the sum below cannot overflow its 64 bits.
        if (d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min())
          damaged("a number out of range");
        v[i] = IsDifference(i) ? v[i] + d : d;
      }
      // Added in 64 bits so that a time past the int range is noticed before it is narrowed.
      const std::int64_t time = static_cast<std::int64_t>(last_.command.time) + v[kFieldStep];
      if (v[kFieldStep] < 0 || time > std::numeric_limits<int>::max())
        damaged("time running backwards");
      // Every length a reader takes from the start stays an int.
      if (v[kFieldStep] > std::numeric_limits<int>::max() ||
          time - header_.start_time > std::numeric_limits<int>::max())
        damaged("a game longer than any");
      if (v[kFieldTicks] < 0 || v[kFieldTicks] > kMaxTicksPerFrame) damaged("a bad tick count");
      if (v[kFieldKeys] < 0 || v[kFieldKeys] > 31) damaged("unknown keys");
      for (int i : {kFieldMouseX, kFieldMouseY})
        if (v[i] < -100000 || v[i] > 100000) damaged("the pointer far off the window");
      // The wheel turns both ways, so it alone may be negative.
      for (int i = kFieldMouseHits; i < kFieldCount; ++i)
        if (v[i] < (i == kFieldWheel ? -1000 : 0) || v[i] > 1000) damaged("too many presses");
      ReplayFrame& f = rec.frame;
      f.command.time = static_cast<int>(time);
      f.command.mouse_x = static_cast<int>(v[kFieldMouseX]);
      f.command.mouse_y = static_cast<int>(v[kFieldMouseY]);
      f.ticks = static_cast<int>(v[kFieldTicks]);
      const auto keys = v[kFieldKeys];
      f.command.key_w = keys & 1;
      f.command.key_a = keys & 2;
      f.command.key_s = keys & 4;
      f.command.key_d = keys & 8;
      f.command.focus_lost = keys & 16;
      f.command.mouse_hits = static_cast<int>(v[kFieldMouseHits]);
      f.command.any_presses = static_cast<int>(v[kFieldAnyPresses]);
      f.command.escape_hits = static_cast<int>(v[kFieldEscapeHits]);
      f.command.wheel = static_cast<int>(v[kFieldWheel]);
      f.command.pause_hits = static_cast<int>(v[kFieldPauseHits]);
      for (int i = 0; i < kSpellCount; ++i)
        f.command.spell_key_hits[i] = static_cast<int>(v[kFieldSpellHits + i]);
      rec.type = Record::Type::kFrame;
      // The next frame is decoded against this one; checkpoints in between leave both values
      // alone.
      last_ = f;
      last_step_ = static_cast<int>(v[kFieldStep]);
      break;
    }
    case kTagCheckpoint: {
      // Nothing may stand above the tag here: a lead of 5 has a checkpoint's low bits but is
      // refused.
      if (lead != kTagCheckpoint) damaged("an unknown record");
      if (!c.Fixed(8, &rec.hash)) return cut();
      rec.type = Record::Type::kCheckpoint;
      break;
    }
    case kTagEnd: {
      if (lead != kTagEnd) damaged("an unknown record");
      std::uint64_t outcome = 0;
      std::array<std::uint64_t, 4> n{};
      if (!c.Fixed(1, &outcome)) return cut();
      for (auto& x : n) {
        const int ok = c.Varint(&x);
        if (ok < 0) damaged("an overlong number");
        if (ok == 0) return cut();
        if (x > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
          damaged("a number out of range");
      }
      if (outcome < 1 || outcome > 3) damaged("an unknown outcome");
      rec.end.outcome = static_cast<GameOutcome>(outcome);
      rec.end.length_ms = static_cast<int>(n[0]);
      rec.end.stats = {static_cast<int>(n[1]), static_cast<int>(n[2]), static_cast<int>(n[3])};
      rec.type = Record::Type::kEnd;
      // Bytes after the end record are not read; Next() returns kStop until Rewind().
      ended_ = true;
      break;
    }
    default:
      damaged("an unknown record");
  }
  at_ = c.at();
  return rec;
}

// Rewinds before and after, so the caller's place is lost and Next() begins again at the first
// record. Without an end record `end` stays empty.
Replay::Summary Replay::Summarise() {
  Rewind();
  Summary s;
  for (;;) {
    Record r = Next();
    if (r.type == Record::Type::kStop) break;
    if (r.type == Record::Type::kFrame) {
      s.frames += 1;
      s.length_ms = r.frame.command.time - header_.start_time;
    } else if (r.type == Record::Type::kCheckpoint) {
      s.checkpoints += 1;
    } else {
      s.end = r.end;
    }
  }
  Rewind();
  return s;
}

// Reports the first mismatch only. Loading does not call this, so a caller about to play the
// replay has to.
void CheckReplayFits(const ReplayHeader& h, const std::string& name,
                     const std::string& game_version, std::uint64_t gfx_hash) {
  if (h.game_version != game_version)
    Fail(ReplayError::Kind::kGameVersion, name,
         "recorded by Vendral " + h.game_version + "; this is Vendral " + game_version);
  if (h.gfx_hash != gfx_hash)
    Fail(ReplayError::Kind::kGfxDiffers, name,
         "recorded with other files in gfx/: the files the rules read differ");
  if (h.rules_math == RulesMath::kLibrary && !HasRecordingsLibraryMath())
    Fail(ReplayError::Kind::kRulesMath, name,
         "recorded with the C library's arithmetic of the Linux builds (as replays of format 1 "
         "are), which this build does not have: only a Linux build plays it back");
}

// Drops fractions of a second and has no hours: 83999 gives "1:23", 3600000 gives "60:00", and a
// negative time gives "0:00".
std::string FormatGameTime(int ms) {
  if (ms < 0) ms = 0;
  const int s = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}
