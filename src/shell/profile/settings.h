#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/assists.h"
#include "core/layout.h"
#include "platform/display_fit.h"
#include "shell/input/bindings.h"

// What the player chose, kept from one start to the next in
// $XDG_CONFIG_HOME/vendral/settings.ini: readable `key = value` lines after
// a format version, only the values that differ from the defaults (a slot
// the player unbound is written as "none", so it stays unbound).
struct Settings {
  int difficulty = 0;  // index into difficulty_names
  int steering = 0;    // control_mode: 0 absolute, 1 relative
  int effects_volume = 100;
  int ambience_volume = 100;  // percent
  bool mute = false;
  bool fullscreen = false;
  int window_w = 0, window_h = 0;  // 0: the game picks the size
  bool overlay = false;            // the frame-time overlay
  // The assists the next game starts with (core/assists.h), all off.
  int assist_wear_off_s = 0;
  bool assist_items = false;
  int assist_speed = 100;
  bool assist_pillars = false;
  bool guide_seen = false;  // the guide opens by itself once, on the very first start
  bool hints = true;        // hints in the first games
  int hints_shown = 0;      // which of them were shown: one bit each (shell/ui/hints.h)
  int language = 0;         // the texts on screen: index into kLanguageCodes (German first)
  Bindings bindings = DefaultBindings();
  bool operator==(const Settings&) const = default;
};

inline constexpr int kSettingsVersion = 1;
// settings.ini's words for the languages, as Settings::language numbers them.
inline constexpr const char* kLanguageCodes[] = {"de", "en"};
// The window's sides run from its smallest size (a quarter of the picture,
// which the map fills; the window itself keeps to it) to a limit no screen comes near; a size
// outside is taken for a slip of the hand.
inline constexpr int kMinWindowW = kMapWidth / kSmallestWindowPart,
                     kMinWindowH = kMapHeight / kSmallestWindowPart;
inline constexpr int kMaxWindowSide = 16384;
// The window size kept for a window of w × h: within those bounds, so the
// next start reads back what this one wrote (a desktop without a window
// manager lets a window be made smaller than its smallest size).
void KeepWindowSize(Settings& settings, int w, int h);

std::string SettingsText(const Settings& settings);

// The assists the settings choose for the next game.
Assists ChosenAssists(const Settings& settings);

struct SettingsRead {
  enum class Kind {
    kEmpty,       // nothing in it: the defaults
    kRead,        // read; values it lacked or got wrong are the defaults
    kUnreadable,  // not a settings file at all
    kNewer        // written by a newer version of the game
  };
  Kind kind = Kind::kEmpty;
  Settings settings;
  // What was wrong with single lines ("line 3: effects_volume = 140: ...").
  std::vector<std::string> problems;
};
// Reads each value on its own: a missing, malformed or out-of-range value
// is its default alone.
SettingsRead ParseSettings(std::string_view text);

// The settings file, or throws UserFileError when there is no place for it.
std::filesystem::path SettingsPath();

// Start-up: the settings of the file at `path`. A file that is no settings
// file, or one from a newer version, is set aside with the date and the
// notice says so; when it cannot even be set aside, `can_save` is
// false so it is never overwritten.
struct LoadedSettings {
  Settings settings;
  bool can_save = true;
  std::string notice;  // for the player, in their language; "" when all went well
};
LoadedSettings LoadSettings(const std::filesystem::path& path);

// A settings file holds a few KB; one far larger is no settings file.
inline constexpr std::size_t kMaxSettingsBytes = 64u << 10;
// Warnings about one file's lines stop after this many ("… and N more").
inline constexpr std::size_t kWarningsShown = 5;
// Prints the first kWarningsShown of a file's problems to stderr, then how
// many more there were.
void WarnCapped(const std::filesystem::path& file, const std::vector<std::string>& problems);

// Why a settings file cannot be written, in the player's words, from the
// errno behind it.
std::string CannotKeepNotice(const std::filesystem::path& folder, int error);

// Keeps the file in step with the settings: a change is written a moment
// after it was made (so a burst of changes is one write), and at the end.
// A write that fails never stops the game: the notice says once why the
// settings cannot be kept.
class SettingsKeeper {
public:
  static constexpr int kDelayMs = 300;

  SettingsKeeper(std::filesystem::path path, const Settings& on_file, bool can_save);
  // The settings now, at this clock; writes when they have changed and
  // kDelayMs have passed since the latest change.
  void Note(const Settings& now, int clock_ms);
  // Writes what is not yet written.
  void Flush();
  // A notice to show once ("" when none), then cleared.
  std::string TakeNotice();
  int Writes() const { return writes_; }

private:
  void Write();

  std::filesystem::path path_;
  bool can_save_;
  Settings written_;  // what the file holds (or what the last try held)
  Settings pending_;
  bool dirty_ = false;
  int changed_at_ = 0;
  bool told_ = false;
  std::string notice_;
  int writes_ = 0;
};

// The player's choices, held here alone: the menu's (difficulty, steering),
// the options' (sound, display, bound keys, assists) and the switches' (mute,
// the frame-time overlay, fullscreen). The menu, the options and the bound
// keys change them here; the keeper saves them when they changed; a game's
// start takes difficulty, steering and assists from them into the running
// game (StartNewGame). Watching a replay leaves them alone: it starts games
// of its own from the replay's start.
Settings& settings();
// Start-up: the settings read become the player's choices, and the sound
// follows their mute switch and volumes (without a notice), the texts their
// language.
void UseSettings(const Settings& chosen);
// The mute switch (its bound key): the choice flips and the sound follows,
// with the short notice on screen.
void ToggleMuteChoice();
// The options' mute switch: no notice.
void SetMuteChoice(bool muted);
// The bindings in force: the player's, in the settings.
inline Bindings& bindings() { return settings().bindings; }
