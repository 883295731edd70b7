#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The player's own files: settings, replays and best times. They live in
// the user's folders (XDG), are replaced only by writing a new file beside
// the old one, flushing it to disk and renaming it over the old one, and a
// file the game cannot read is set aside, never overwritten.

// A file or folder of the player's that cannot be read or written; the
// message names it and says why.
class UserFileError : public std::runtime_error {
public:
  enum class Problem {
    kSystem,    // the system refused: Error() says why
    kNotAFile,  // a folder, a pipe or a device where a file should be
    kTooLarge,  // larger than anything the game writes there
  };
  // `error`: the errno behind it, 0 when there is none. `where`: the file or
  // folder at fault (the folder that refuses a new file, say).
  explicit UserFileError(const std::string& what, int error = 0, std::filesystem::path where = {},
                         Problem problem = Problem::kSystem)
      : std::runtime_error(what), error_(error), where_(std::move(where)), problem_(problem) {}
  int Error() const { return error_; }
  const std::filesystem::path& Where() const { return where_; }
  Problem Kind() const { return problem_; }

private:
  int error_;
  std::filesystem::path where_;
  Problem problem_;
};

// $XDG_CONFIG_HOME/vendral, or ~/.config/vendral when it is unset or not an
// absolute path. Throws UserFileError when neither it nor HOME is set.
std::filesystem::path ConfigDir();
// $XDG_DATA_HOME/vendral, or ~/.local/share/vendral.
std::filesystem::path DataDir();

// The whole file, or nothing when it does not exist. Only a regular file of
// at most `max_bytes` is read: a folder, a pipe or a device (never waited
// on), or a larger file, throws UserFileError as does one that exists but
// cannot be read.
inline constexpr std::size_t kDefaultMaxUserFileBytes = 1u << 20;
std::optional<std::string> ReadUserFile(const std::filesystem::path& file,
                                        std::size_t max_bytes = kDefaultMaxUserFileBytes);
// The first `bytes` of a regular file (all of a shorter one), or nothing
// when it does not exist; throws UserFileError as ReadUserFile does.
std::optional<std::string> ReadUserFileStart(const std::filesystem::path& file, std::size_t bytes);

// Replaces `file` with `contents` so that a crash at any moment leaves
// either the old file or the new one, complete: the folders are made, the
// contents go to a new file beside it, which is flushed to disk, renamed
// over the old one, and the folder is flushed. Throws UserFileError (and
// leaves the old file as it was) when any step fails.
void WriteUserFile(const std::filesystem::path& file, std::string_view contents);

// Removes the new files (name.new-PID) that writers killed half-way left in
// `folder`: those of processes no longer running, and this process's own
// (called before it writes anything). Returns how many went.
int ClearLeftovers(const std::filesystem::path& folder);

// Moves a file the game cannot use out of the way, keeping it beside the
// old name with today's date: settings.ini becomes
// settings.2026-12-16.ini (then settings.2026-12-16-2.ini, ...). Returns the
// new path. Throws UserFileError when it cannot be moved.
std::filesystem::path SetAsideUserFile(const std::filesystem::path& file);

// Flushes a folder's entries (a rename or a new file in it) to disk.
void SyncFolder(const std::filesystem::path& folder);

// A file that grows while the game runs (a recording): made new (never over
// another file), appended to, flushed now and then. Every failing step
// throws UserFileError; a file that could not be written whole is removed
// with Discard().
class GrowingFile {
public:
  explicit GrowingFile(std::filesystem::path path);  // throws; EEXIST when it exists
  ~GrowingFile();
  GrowingFile(const GrowingFile&) = delete;
  GrowingFile& operator=(const GrowingFile&) = delete;

  void Append(std::string_view bytes);
  // Into the system's hands: a killed game keeps what was handed over.
  // `to_disk` also waits for the disk.
  void Flush(bool to_disk);
  // Flushes to disk, closes and flushes the folder.
  void Close();
  // Closes (if open) and removes the file.
  void Discard();
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
  int fd_ = -1;
};
