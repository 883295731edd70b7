/*
 * Turns settings into text and back, and holds the one set of choices the running game uses.
 * Writing lists every value of the given settings and of a default-constructed Settings side by
 * side and keeps the lines that differ; reading starts from the defaults and replaces values one
 * by one. LoadSettings adds the file handling around the parser and decides whether the file may
 * be written later. SettingsKeeper compares snapshots handed to it and delays writing by the clock
 * its caller passes in. The functions at the end change the shared settings() object, and those
 * for mute and start-up also pass the change on to the sound.
 */
#include "shell/profile/settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "core/sound.h"
#include "core/tables.h"
#include "platform/file_words.h"
#include "platform/input_names.h"
#include "platform/language.h"
#include "platform/user_files.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// Indexed by slot. The word is the last part of a binding's key in the file, so a changed word
// makes the lines of existing files unknown.
constexpr const char* kSlotNames[kSlots] = {"1", "2", "pad"};

// The '\r' goes too, so files with Windows line ends read the same. The result is a view into the
// caller's text and lives no longer than that; a text of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The whole text must be one decimal int: the end check refuses "80%", and an empty or overflowing
// number gives nothing. "-5" does pass, so ranges are the caller's to check.
std::optional<int> Number(std::string_view s) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Accepts more words than YesNoText writes: a hand-written "ja" is read, and the next save writes
// it as "yes". Case counts, so "Yes" is refused.
std::optional<bool> YesNo(std::string_view s) {
  if (s == "yes" || s == "ja" || s == "on" || s == "true" || s == "1") return true;
  if (s == "no" || s == "nein" || s == "off" || s == "false" || s == "0") return false;
  return std::nullopt;
}

const char* YesNoText(bool b) { return b ? "yes" : "no"; }

// The values of the file beside the bindings, in the order they are
// written: each a key, the member it sets and what kind of value it holds.
// Reading and writing go through this table alone.
struct Field {
  // Decides which of the members below are used. A new kind needs a case in both ValueText and
  // ReadField; without one, its value is written as empty text and refused as "unknown" on
  // reading.
  enum Kind { kChoice, kPercent, kFlag, kWindowSize, kNumberOf };
  const char* key;
  Kind kind;
  int Settings::*number = nullptr;          // kChoice, kPercent; kWindowSize: the width
  bool Settings::*flag = nullptr;           // kFlag
  std::span<const std::string> names = {};  // kChoice: the words, by index
  const char* wrong = "";                   // kChoice, kNumberOf: what a bad value is not
  std::span<const int> numbers = {};        // kNumberOf: the values it may take
};

// Every combination of three hint bits. A fourth hint would need the values up to 15 here and a
// new text in the table's "not 0 to 7".
constexpr int kHintSets[] = {0, 1, 2, 3, 4, 5, 6, 7};
// Copies as std::string, because Field::names is a span of strings while the header's codes are
// plain character pointers.
const std::string kLanguageWords[] = {kLanguageCodes[0], kLanguageCodes[1]};

// Built on the first call. The entries hold spans of the word and number lists, not copies, so
// those lists must last as long as the table. The array's size has to match the entries: a larger
// one would leave a Field with a null key, which ReadValue would then compare against.
const std::array<Field, 16>& Fields() {
  static const std::array<Field, 16> fields = {{
      {"difficulty", Field::kChoice, &Settings::difficulty, nullptr, difficulty_names,
       "not leicht, mittel or schwer"},
      {"steering", Field::kChoice, &Settings::steering, nullptr, control_mode_names,
       "not absolut or relativ"},
      {"effects_volume", Field::kPercent, &Settings::effects_volume},
      {"ambience_volume", Field::kPercent, &Settings::ambience_volume},
      {"mute", Field::kFlag, nullptr, &Settings::mute},
      {"fullscreen", Field::kFlag, nullptr, &Settings::fullscreen},
      {"window_size", Field::kWindowSize, &Settings::window_w},
      {"overlay", Field::kFlag, nullptr, &Settings::overlay},
      {"assist_wear_off",
       Field::kNumberOf,
       &Settings::assist_wear_off_s,
       nullptr,
       {},
       "not 0, 10 or 5",
       kWearOffChoices},
      {"assist_items", Field::kFlag, nullptr, &Settings::assist_items},
      {"assist_speed",
       Field::kNumberOf,
       &Settings::assist_speed,
       nullptr,
       {},
       "not 100, 80 or 60",
       kSpeedChoices},
      {"assist_pillars", Field::kFlag, nullptr, &Settings::assist_pillars},
      {"guide_seen", Field::kFlag, nullptr, &Settings::guide_seen},
      {"hints", Field::kFlag, nullptr, &Settings::hints},
      {"hints_shown",
       Field::kNumberOf,
       &Settings::hints_shown,
       nullptr,
       {},
       "not 0 to 7",
       kHintSets},
      {"language", Field::kChoice, &Settings::language, nullptr, kLanguageWords, "not de or en"},
  }};
  return fields;
}

std::string ValueText(const Settings& s, const Field& f) {
  switch (f.kind) {
    case Field::kChoice:
      // The index is not checked here, so whoever sets a choice must keep it within its list of
      // words; ReadField stores only indices it found there.
      return f.names[static_cast<std::size_t>(s.*f.number)];
    case Field::kPercent:
    case Field::kNumberOf:
      return std::to_string(s.*f.number);
    case Field::kFlag:
      return YesNoText(s.*f.flag);
    case Field::kWindowSize:
      // The width alone decides: 0 means "auto" whatever the height is. One line carries both
      // sides, as in "1280x720".
      return s.window_w > 0 ? std::to_string(s.window_w) + "x" + std::to_string(s.window_h)
                            : "auto";
  }
  return {};
}

// Reads one value of the table into `s`; returns what is wrong with it, ""
// when nothing.
std::string ReadField(Settings& s, const Field& f, std::string_view value) {
  // Each case stores only after its checks have passed, so a refused value leaves what was there
  // before: the default, or the value from an earlier line with the same key.
  switch (f.kind) {
    case Field::kChoice:
      for (std::size_t i = 0; i < f.names.size(); ++i) {
        if (f.names[i] == value) {
          s.*f.number = static_cast<int>(i);
          return "";
        }
      }
      return f.wrong;
    case Field::kPercent: {
      const auto n = Number(value);
      if (!n || *n < 0 || *n > 100) return "not a percentage from 0 to 100";
      s.*f.number = *n;
      return "";
    }
    case Field::kNumberOf: {
      const auto n = Number(value);
      if (!n || std::find(f.numbers.begin(), f.numbers.end(), *n) == f.numbers.end())
        return f.wrong;
      s.*f.number = *n;
      return "";
    }
    case Field::kFlag: {
      const auto b = YesNo(value);
      if (!b) return "neither yes nor no";
      s.*f.flag = *b;
      return "";
    }
    case Field::kWindowSize: {
      if (value == "auto") {
        s.window_w = s.window_h = 0;
        return "";
      }
      const auto x = value.find('x');
      // Splits at the first 'x'; Number then refuses leftovers on either side, so "800x600x2"
      // fails on "600x2" and "800 x 600" on the blanks.
      const auto w = x == std::string_view::npos ? std::nullopt : Number(value.substr(0, x));
      const auto h = x == std::string_view::npos ? std::nullopt : Number(value.substr(x + 1));
      if (!w || !h || *w < kMinWindowW || *h < kMinWindowH || *w > kMaxWindowSide ||
          *h > kMaxWindowSide)
        return "not WIDTHxHEIGHT from 256x192 to 16384x16384";
      s.window_w = *w;
      s.window_h = *h;
      return "";
    }
  }
  return "unknown";
}

// The settings file's lines after the version, one per value, in the order
// they are written.
struct Line {
  std::string key;
  std::string value;
};

// All values as lines, defaults included: writing keeps those that differ.
std::vector<Line> Lines(const Settings& s) {
  std::vector<Line> lines;
  for (const Field& f : Fields()) lines.push_back({f.key, ValueText(s, f)});
  // Bindings come after all the table's values, kSlots lines for each action in turn. SettingsText
  // computes positions from this layout.
  for (int a = 0; a < kActionCount; ++a) {
    for (int slot = 0; slot < kSlots; ++slot) {
      const InputId id = s.bindings.At(a, slot);
      lines.push_back({std::string("bind.") + ActionKey(a) + "." + kSlotNames[slot],
                       id ? InputName(id) : "none"});
    }
  }
  return lines;
}

// Reads one value into `s`; returns what is wrong with it, "" when nothing.
std::string ReadValue(Settings& s, std::string_view key, std::string_view value,
                      std::vector<std::array<bool, kSlots>>& bound_here) {
  for (const Field& f : Fields()) {
    if (key == f.key) return ReadField(s, f, value);
  }
  if (key.starts_with("bind.")) {
    const std::string_view rest = key.substr(5);
    // The last dot separates the slot, so an action's key may contain dots itself.
    const auto dot = rest.rfind('.');
    if (dot == std::string_view::npos) return "unknown";
    const std::string_view action_key = rest.substr(0, dot), slot_key = rest.substr(dot + 1);
    int action = -1, slot = -1;
    for (int a = 0; a < kActionCount; ++a) {
      if (action_key == ActionKey(a)) action = a;
    }
    for (int i = 0; i < kSlots; ++i) {
      if (slot_key == kSlotNames[i]) slot = i;
    }
    if (action < 0 || slot < 0) return "unknown";
    InputId id;
    if (value != "none") {
      // A pad slot takes pad names alone and the other slots keys and mouse buttons alone; a name
      // of the wrong sort is refused, not moved to a fitting slot.
      id = slot == kPadSlot ? PadFromName(value) : KeyOrMouseFromName(value);
      if (!id) return "no such key or button";
      if (Reserved(id)) return "kept for going back";
    }
    s.bindings.slots[action][slot] = id;
    // Reached only when the value was accepted. A slot whose line was refused keeps its default
    // and still counts as one, so it can lose its key to another line.
    bound_here[action][slot] = true;
    return "";
  }
  return "unknown";
}

// A key the file binds to one action is gone from the slots it had by
// default elsewhere: the file's word counts.
void DropDefaultsTakenByTheFile(Bindings& b, const std::vector<std::array<bool, kSlots>>& here) {
  for (int a = 0; a < kActionCount; ++a) {
    for (int slot = 0; slot < kSlots; ++slot) {
      const InputId id = b.At(a, slot);
      if (!here[a][slot] || !id) continue;
      for (int o = 0; o < kActionCount; ++o) {
        for (int os = 0; os < kSlots; ++os) {
          // Only slots the file does not name are emptied; two slots that it names may share a
          // key. If the file binds a key to action 1 and the key is action 4's by default, action
          // 4 loses it unless its own line repeats it.
          if ((o != a || os != slot) && !here[o][os] && b.At(o, os) == id) b.slots[o][os] = {};
        }
      }
    }
  }
}

}  // namespace

Assists ChosenAssists(const Settings& s) {
  Assists a;
  a.status_wears_off_s = s.assist_wear_off_s;
  a.items_without_energy = s.assist_items;
  a.speed_percent = s.assist_speed;
  a.pillars_stop_bolts = s.assist_pillars;
  return a;
}

std::string SettingsText(const Settings& settings) {
  std::string text = "# Vendral settings: only what differs from the defaults.\n";
  // Written even when nothing else is, since ParseSettings refuses a file whose first meaningful
  // line is not the version.
  text += "version = " + std::to_string(kSettingsVersion) + "\n";
  // Both lists come from the same function in the same order, so index i is the same key in each.
  const std::vector<Line> now = Lines(settings), defaults = Lines(Settings{});
  // A key bound to two actions is written at both, its default place too:
  // on reading, a key the file binds elsewhere leaves the slots the file
  // does not name.
  std::vector<bool> shared(now.size(), false);
  // Bindings are the tail of the list. With 16 table values and three slots, action 2, slot 1
  // stands at 16 + 2 * 3 + 1 = 23.
  const std::size_t first_binding = now.size() - static_cast<std::size_t>(kActionCount * kSlots);
  for (int a = 0; a < kActionCount; ++a) {
    for (int slot = 0; slot < kSlots; ++slot) {
      const InputId id = settings.bindings.At(a, slot);
      // Empty slots equal one another; without this skip, every pair of unbound slots would count
      // as a shared key.
      if (!id) continue;
      for (int o = 0; o < kActionCount; ++o)
        for (int os = 0; os < kSlots; ++os)
          if ((o != a || os != slot) && settings.bindings.At(o, os) == id)
            shared[first_binding + static_cast<std::size_t>(a * kSlots + slot)] = true;
    }
  }
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i].value != defaults[i].value || shared[i])
      text += now[i].key + " = " + now[i].value + "\n";
  }
  return text;
}

SettingsRead ParseSettings(std::string_view text) {
  SettingsRead read;
  std::vector<std::array<bool, kSlots>> bound_here(kActionCount, {false, false, false});
  bool versioned = false;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // The last line may lack its '\n': then all that remains is taken, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank and comment lines are skipped, so the number in a problem matches what
    // an editor shows.
    ++number;
    const std::string_view line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    const std::string_view key = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? "" : Trim(line.substr(eq + 1));
    if (!versioned) {
      // The first line that says anything names the format; without it this
      // is no settings file of ours.
      const auto version = Number(value);
      if (eq == std::string_view::npos || key != "version" || !version || *version < 0) {
        read.kind = SettingsRead::Kind::kUnreadable;
        read.settings = Settings{};
        return read;
      }
      // A newer file is given up at once, with the settings still at their defaults. An older
      // number, 0 included, is read by the same rules as the current one.
      if (*version > kSettingsVersion) {
        read.kind = SettingsRead::Kind::kNewer;
        return read;
      }
      versioned = true;
      read.kind = SettingsRead::Kind::kRead;
      continue;
    }
    const std::string where = "line " + std::to_string(number) + ": " + std::string(line) + ": ";
    if (eq == std::string_view::npos) {
      read.problems.push_back(where + "no '='");
      continue;
    }
    const std::string wrong = ReadValue(read.settings, key, value, bound_here);
    if (!wrong.empty()) read.problems.push_back(where + wrong);
  }
  // Has to wait for the last line: only then is it known which slots the file names, and the order
  // of its lines makes no difference.
  DropDefaultsTakenByTheFile(read.settings.bindings, bound_here);
  return read;
}

fs::path SettingsPath() { return ConfigDir() / "settings.ini"; }

std::string CannotKeepNotice(const fs::path& folder, int error) {
  return Format(Tr("Einstellungen können nicht gespeichert werden: {1}."),
                {PlayersCause(error, folder, true)});
}

void WarnCapped(const fs::path& file, const std::vector<std::string>& problems) {
  const std::size_t shown = std::min(problems.size(), kWarningsShown);
  for (std::size_t i = 0; i < shown; ++i)
    std::fprintf(stderr, "vendral: %s: %s (its default is used)\n", Utf8Of(file).c_str(),
                 problems[i].c_str());
  if (problems.size() > shown)
    std::fprintf(stderr, "vendral: %s: … and %zu more\n", Utf8Of(file).c_str(),
                 problems.size() - shown);
}

LoadedSettings LoadSettings(const fs::path& path) {
  LoadedSettings loaded;
  std::optional<std::string> text;
  bool unreadable = false;
  try {
    text = ReadUserFile(path, kMaxSettingsBytes);
  } catch (const UserFileError& e) {
    std::fprintf(stderr, "vendral: %s\n", e.what());
    unreadable = true;
  }
  // Neither text nor an error: the defaults apply without a notice, and saving stays allowed.
  if (!text && !unreadable) return loaded;
  SettingsRead read;
  if (text) read = ParseSettings(*text);
  WarnCapped(path, read.problems);
  const bool newer = read.kind == SettingsRead::Kind::kNewer;
  // A file with nothing but blanks and comments (kEmpty) passes here too and stays where it is.
  if (!unreadable && read.kind != SettingsRead::Kind::kUnreadable && !newer) {
    loaded.settings = read.settings;
    return loaded;
  }
  // From here on loaded.settings is left at its defaults, whether or not the file can be moved.
  try {
    const fs::path aside = SetAsideUserFile(path);
    std::fprintf(stderr, "vendral: %s is set aside as %s\n", Utf8Of(path).c_str(),
                 Utf8Of(aside).c_str());
    loaded.notice =
        Format(newer ? Tr("Die Einstellungen stammen von einer neueren Version; sie liegen nun "
                          "als {1} daneben.")
                     : Tr("Die Einstellungen waren unlesbar; sie liegen nun als {1} daneben."),
               {aside.filename().string()});
  } catch (const UserFileError& e) {
    std::fprintf(stderr, "vendral: %s\n", e.what());
    loaded.can_save = false;
    loaded.notice = newer ? Tr("Die Einstellungen stammen von einer neueren Version und bleiben "
                               "unberührt; Änderungen werden nicht gespeichert.")
                          : Tr("Die Einstellungen sind unlesbar und bleiben unberührt; Änderungen "
                               "werden nicht gespeichert.");
  }
  return loaded;
}

// Both snapshots start out equal, so nothing is written until Note sees a difference.
SettingsKeeper::SettingsKeeper(fs::path path, const Settings& on_file, bool can_save)
    : path_(std::move(path)), can_save_(can_save), written_(on_file), pending_(on_file) {}

// Writing happens only inside a call, so this must be called repeatedly, not just on a change.
// With changes at 1000 and 1200 ms, the first call at 1500 or later writes both at once.
void SettingsKeeper::Note(const Settings& now, int clock_ms) {
  if (!(now == pending_)) {
    pending_ = now;
    // A choice changed and then changed back before the delay is over needs no write.
    dirty_ = !(pending_ == written_);
    changed_at_ = clock_ms;
  }
  if (dirty_ && static_cast<long long>(clock_ms) - changed_at_ >= kDelayMs) Write();
}

// Skips the delay, but writes the state last handed to Note; a change made since then is not in
// it.
void SettingsKeeper::Flush() {
  if (dirty_) Write();
}

void SettingsKeeper::Write() {
  // Marked as written before the attempt, so a failing disk is not tried again on each Note; the
  // next change brings the next try.
  dirty_ = false;
  written_ = pending_;
  if (!can_save_) return;
  try {
    WriteUserFile(path_, SettingsText(pending_));
    ++writes_;
  } catch (const UserFileError& e) {
    std::fprintf(stderr, "vendral: settings are not kept: %s\n", e.what());
    // told_ is not reset: later failures go to stderr alone.
    if (!told_) {
      told_ = true;
      notice_ = CannotKeepNotice(e.Where().empty() ? path_.parent_path() : e.Where(), e.Error());
    }
  }
}

std::string SettingsKeeper::TakeNotice() { return std::exchange(notice_, std::string()); }

Settings& settings() {
  static Settings chosen;
  return chosen;
}

void UseSettings(const Settings& chosen) {
  settings() = chosen;
  SetLanguage(chosen.language == 1 ? Language::kEnglish : Language::kGerman);
  SetMute(chosen.mute);
  SetVolumes(chosen.effects_volume, chosen.ambience_volume);
}

void ToggleMuteChoice() {
  Settings& s = settings();
  s.mute = !s.mute;
  // Called for its notice on screen; SetMute by itself shows none.
  ToggleMute();
  // Should the sound have been switched behind the choice's back, it
  // follows the choice all the same.
  SetMute(s.mute);
}

void SetMuteChoice(bool muted) {
  settings().mute = muted;
  SetMute(muted);
}

void KeepWindowSize(Settings& s, int w, int h) {
  // Each side is bounded on its own: 100x5000 is kept as 256x5000. A width of 0 becomes the
  // smallest size too, not "auto".
  s.window_w = std::clamp(w, kMinWindowW, kMaxWindowSide);
  s.window_h = std::clamp(h, kMinWindowH, kMaxWindowSide);
}
