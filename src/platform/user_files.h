#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>

// The player's own files: settings, replays and best times. They live in
// the user's folders (XDG; on Windows %APPDATA%\Vendral), are replaced only
// by writing a new file beside the old one, flushing it to disk and renaming
// it over the old one, and a file the game cannot read is set aside, never
// overwritten.

// A file or folder of the player's that cannot be read or written; the
// message names it and says why.
class UserFileError : public std::runtime_error {
public:
  // `error`: the errno behind it (on Windows the errno nearest to the
  // system's error), 0 when there is none.
  explicit UserFileError(const std::string& what, int error = 0)
      : std::runtime_error(what), error_(error) {}
  int Error() const { return error_; }

private:
  int error_;
};

// $XDG_CONFIG_HOME/vendral, or ~/.config/vendral when it is unset or not an
// absolute path. Throws UserFileError when neither it nor HOME is set.
// On Windows %APPDATA%\Vendral (the roaming application data folder).
std::filesystem::path ConfigDir();
// $XDG_DATA_HOME/vendral, or ~/.local/share/vendral; on Windows the same
// folder as ConfigDir().
std::filesystem::path DataDir();

// The errno of an exceeded disk quota, where the system has one (-1, which
// no error is, where it has not).
#ifdef EDQUOT
inline constexpr int kQuotaExceeded = EDQUOT;
#else
inline constexpr int kQuotaExceeded = -1;
#endif

// The whole file, or nothing when it does not exist. Throws UserFileError
// when it exists but cannot be read.
std::optional<std::string> ReadUserFile(const std::filesystem::path& file);

// Replaces `file` with `contents` so that a crash at any moment leaves
// either the old file or the new one, complete: the folders are made, the
// contents go to a new file beside it, which is flushed to disk, renamed
// over the old one, and the folder is flushed. Throws UserFileError (and
// leaves the old file as it was) when any step fails.
void WriteUserFile(const std::filesystem::path& file, std::string_view contents);

// Moves a file the game cannot use out of the way, keeping it beside the
// old name with today's date: settings.ini becomes
// settings.2026-12-16.ini (then settings.2026-12-16-2.ini, ...). Returns the
// new path. Throws UserFileError when it cannot be moved.
std::filesystem::path SetAsideUserFile(const std::filesystem::path& file);

// Flushes a folder's entries (a rename or a new file in it) to disk.
void SyncFolder(const std::filesystem::path& folder);

// A new file for writing ("wb"), made only when no file of that name
// exists: nullptr (errno set) when one does or it cannot be made.
std::FILE* CreateNewUserFile(const std::filesystem::path& file);

// Flushes an open file's data to disk (for a file written bit by bit whose
// every flushed part must survive a crash). False when the system refused.
bool SyncUserFile(std::FILE* file);
