/*
 * Reads, replaces, appends to and sets aside files for one user, and finds the folders they live
 * in. Failures reach the caller as UserFileError, usually with the errno and the path to blame,
 * while reading an absent file gives an empty optional. A replacement is written under a ".new-"
 * name with the process id beside the target, flushed, renamed over it, and then the folder is
 * flushed; ClearLeftovers relies on that exact name form to find what interrupted writes left.
 * GrowingFile instead holds one descriptor from construction until Close or Discard, with -1
 * meaning closed.
 */
#include "platform/user_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace fs = std::filesystem;

namespace {

// Reads errno, so it must run before another system call can change it.
std::string Why() { return std::strerror(errno); }

// A relative value in the variable counts as unset. With no usable variable and HOME=/h, the
// config folder becomes /h/.config/vendral.
fs::path UserDir(const char* variable, const char* fallback) {
  const char* set = std::getenv(variable);
  if (set && set[0] == '/') return fs::path(set) / "vendral";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    throw UserFileError(std::string("neither ") + variable + " nor HOME is set");
  }
  return fs::path(home) / fallback / "vendral";
}

// Writes all of `data` to `fd`, retrying short writes.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write only moves the start forward: 4 of 10 bytes taken leaves 6 for the next round.
    // On failure errno is left for the caller to report.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// What stops `folder` being made: the deepest of it and its ancestors that
// exists.
fs::path RefusingFolder(const fs::path& folder) {
  std::error_code ec;
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    if (fs::exists(p, ec)) return p;
    // The root is its own parent, so without this the walk would never end. A relative path ends
    // by becoming empty instead.
    if (p == p.parent_path()) break;
  }
  return folder;
}

void MakeFolders(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec) return;
  // The folder that refuses, or the file that stands where a folder should.
  const int e = ec.value();
  // These errors usually come from an ancestor: if a/b is a file, making a/b/c blames a/b. Other
  // errors, such as a full disk, name the folder itself.
  const fs::path at = e == EACCES || e == EPERM || e == EROFS || e == ENOTDIR || e == EEXIST
                          ? RefusingFolder(folder)
                          : folder;
  throw UserFileError(folder.string() + ": cannot be made: " + ec.message() +
                          (at != folder ? " (in " + at.string() + ")" : ""),
                      ec.value(), at);
}

// A bare file name has an empty parent path, which can't be opened or made; "." stands for the
// same place.
fs::path FolderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// Reads a regular file: all of it when `whole` (more than `max_bytes` is an
// error), else its first `max_bytes`.
std::optional<std::string> ReadRegular(const fs::path& file, std::size_t max_bytes, bool whole) {
  // Never waits: a pipe opens at once and is refused below.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw UserFileError(file.string() + ": cannot be opened: " + Why(), errno, file);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file checked is the one that is read.
  if (::fstat(fd, &st) != 0)
    throw UserFileError(file.string() + ": cannot be read: " + Why(), errno, file);
  if (!S_ISREG(st.st_mode)) {
    throw UserFileError(
        file.string() + (S_ISDIR(st.st_mode) ? ": is a folder, not a file"
                                             : ": is not a regular file (a pipe or a device)"),
        S_ISDIR(st.st_mode) ? EISDIR : 0, file, UserFileError::Problem::kNotAFile);
  }
  const auto too_large = [&] {
    return UserFileError(file.string() + ": is larger than the " + std::to_string(max_bytes) +
                             " bytes such a file can hold",
                         EFBIG, file, UserFileError::Problem::kTooLarge);
  };
  const auto size = static_cast<unsigned long long>(st.st_size);
  if (whole && size > max_bytes) throw too_large();
  // One byte more than allowed tells a file that grew while being read.
  const std::size_t limit = whole ? max_bytes + 1 : max_bytes;
  // The spare byte lets the end show without growing the buffer: a 100-byte file gets 101 bytes,
  // one read fills 100 and the next returns 0. A file that reports size 0 but has content starts
  // at 1 byte and doubles up to the limit.
  std::string bytes(std::min<unsigned long long>(size + 1, limit), '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() >= limit) break;
      bytes.resize(std::min(limit, bytes.size() * 2));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw UserFileError(file.string() + ": cannot be read: " + Why(), errno, file);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // With a maximum of 1000, a file that grew to 1200 stops at 1001 bytes read and is refused here.
  if (whole && got > max_bytes) throw too_large();
  bytes.resize(got);
  return bytes;
}

}  // namespace

fs::path ConfigDir() { return UserDir("XDG_CONFIG_HOME", ".config"); }
fs::path DataDir() { return UserDir("XDG_DATA_HOME", ".local/share"); }

std::optional<std::string> ReadUserFile(const fs::path& file, std::size_t max_bytes) {
  return ReadRegular(file, max_bytes, true);
}

std::optional<std::string> ReadUserFileStart(const fs::path& file, std::size_t bytes) {
  return ReadRegular(file, bytes, false);
}

// Flushing a file doesn't cover its directory entry; this makes a new, renamed or removed name
// survive a crash.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw UserFileError(folder.string() + ": cannot be opened: " + Why(), errno, folder);
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot
  const int error = ok ? 0 : errno;
  ::close(fd);
  if (!ok)
    throw UserFileError(folder.string() + ": cannot be flushed: " + std::strerror(error), error,
                        folder);
}

// Until the rename succeeds the old file is untouched, so a failure before it loses only the new
// contents. If the last step, SyncFolder, throws, the new contents are already in place.
void WriteUserFile(const fs::path& file, std::string_view contents) {
  const fs::path folder = FolderOf(file);
  MakeFolders(folder);
  // One writer per process at a time is the game's way; the process id keeps
  // two games from writing into each other's new file.
  const fs::path fresh = file.string() + ".new-" + std::to_string(::getpid());
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw UserFileError(fresh.string() + ": cannot be written: " + Why(), errno, folder);
  // The data must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
    // Saved first, because close and unlink may overwrite errno.
    const int error = errno;
    ::close(fd);
    ::unlink(fresh.c_str());
    throw UserFileError(fresh.string() + ": cannot be written: " + std::strerror(error), error,
                        folder);
  }
  // Some file systems report a failed write only at close, so the old file isn't replaced until
  // this succeeds.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(fresh.c_str());
    throw UserFileError(fresh.string() + ": cannot be written: " + std::strerror(error), error,
                        folder);
  }
  if (::rename(fresh.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(fresh.c_str());
    throw UserFileError(file.string() + ": cannot be replaced: " + std::strerror(error), error,
                        file);
  }
  SyncFolder(folder);
}

// Must not run while this process is writing in the same folder, since files under its own id are
// removed too. A folder that can't be opened gives 0.
int ClearLeftovers(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const auto mark = name.rfind(".new-");
    if (mark == std::string::npos || mark == 0) continue;
    const char* first = name.data() + mark + 5;
    const char* last = name.data() + name.size();
    long pid = 0;
    const auto [end, err] = std::from_chars(first, last, pid);
    // The whole tail must be a positive number: "a.new-12x" stops at the x and is kept.
    if (err != std::errc() || end != last || pid <= 0 || first == last) continue;
    if (!entry.is_regular_file(ec)) continue;
    // A writer still running keeps its file; a dead one's is only garbage,
    // and so is one left under this process's id by an earlier process.
    const bool dead =
        pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    // Signal 0 only tests for the process; a refusal for lack of permission means it exists, so
    // only ESRCH counts as dead.
    if (dead && ::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

// Moves save.dat to save.DATE.dat, then save.DATE-2.dat and so on up to 999, and returns the name
// used.
fs::path SetAsideUserFile(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  const std::string stem = file.stem().string(), ext = file.extension().string();
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string name = stem + "." + date;
    if (n > 1) name += "-" + std::to_string(n);
    const fs::path aside = file.parent_path() / (name + ext);
    if (fs::exists(aside, ec)) continue;
    // link + unlink never replaces a file that appeared in the meantime.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      ::unlink(file.c_str());
    } else if (errno == EEXIST) {
      continue;
    } else if (::rename(file.c_str(), aside.c_str()) != 0) {
      // Serves file systems without hard links. A missing source fails both calls and ends here.
      throw UserFileError(file.string() + ": cannot be set aside: " + Why(), errno, FolderOf(file));
    }
    SyncFolder(FolderOf(file));
    return aside;
  }
  throw UserFileError(file.string() + ": cannot be set aside: too many files of the same day");
}

GrowingFile::GrowingFile(fs::path path) : path_(std::move(path)) {
  MakeFolders(FolderOf(path_));
  // O_EXCL makes an existing file an error, so earlier contents are neither truncated nor
  // extended.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0)
    throw UserFileError(path_.string() + ": cannot be made: " + Why(), errno, FolderOf(path_));
}

// Closes without flushing to disk or reporting errors; callers that need either must call Close
// first.
GrowingFile::~GrowingFile() {
  if (fd_ >= 0) ::close(fd_);
}

void GrowingFile::Append(std::string_view bytes) {
  if (fd_ < 0) throw UserFileError(path_.string() + ": is closed", EBADF, path_);
  // A failure may come after part of the bytes went in, so the file can end in a partial piece.
  if (!WriteAll(fd_, bytes))
    throw UserFileError(path_.string() + ": cannot be written: " + Why(), errno, FolderOf(path_));
}

void GrowingFile::Flush(bool to_disk) {
  // Every Append is in the system's hands already.
  if (!to_disk || fd_ < 0) return;
  if (::fsync(fd_) != 0 && errno != EINVAL)
    throw UserFileError(path_.string() + ": cannot be written: " + Why(), errno, FolderOf(path_));
}

void GrowingFile::Close() {
  if (fd_ < 0) return;
  // If this throws, the descriptor is still open and Discard can still drop the file.
  Flush(true);
  const int fd = fd_;
  // Cleared before closing so that a failed close is not repeated by the destructor, when the
  // number may belong to another file.
  fd_ = -1;
  if (::close(fd) != 0)
    throw UserFileError(path_.string() + ": cannot be written: " + Why(), errno, FolderOf(path_));
  SyncFolder(FolderOf(path_));
}

// Also works after Close, removing the finished file; errors are ignored.
void GrowingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(path_.c_str());
}
