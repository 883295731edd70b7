#include "platform/user_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/user_storage.h"

namespace fs = std::filesystem;

namespace {

std::string Why() { return std::strerror(errno); }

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
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

fs::path ConfigDir() { return UserDir("XDG_CONFIG_HOME", ".config"); }
fs::path DataDir() { return UserDir("XDG_DATA_HOME", ".local/share"); }

std::optional<std::string> ReadUserFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    if (ec) throw UserFileError(file.string() + ": " + ec.message());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UserFileError(file.string() + ": cannot be opened: " + Why(), errno);
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) throw UserFileError(file.string() + ": cannot be read: " + Why(), errno);
  return std::move(out).str();
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw UserFileError(folder.string() + ": cannot be opened: " + Why(), errno);
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot
  const int error = ok ? 0 : errno;
  ::close(fd);
  if (!ok) throw UserFileError(folder.string() + ": cannot be flushed: " + std::strerror(error), error);
  // In the browser the player's files reach its storage only when told.
  KeepUserFiles();
}

void WriteUserFile(const fs::path& file, std::string_view contents) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw UserFileError(folder.string() + ": cannot be made: " + ec.message(), ec.value());
  // One writer per process at a time is the game's way; the process id keeps
  // two games from writing into each other's new file.
  const fs::path fresh = file.string() + ".new-" + std::to_string(::getpid());
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw UserFileError(fresh.string() + ": cannot be written: " + Why(), errno);
  if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(fresh.c_str());
    throw UserFileError(fresh.string() + ": cannot be written: " + std::strerror(error), error);
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(fresh.c_str());
    throw UserFileError(fresh.string() + ": cannot be written: " + std::strerror(error), error);
  }
  if (::rename(fresh.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(fresh.c_str());
    throw UserFileError(file.string() + ": cannot be replaced: " + std::strerror(error), error);
  }
  SyncFolder(folder);
}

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
      throw UserFileError(file.string() + ": cannot be set aside: " + Why(), errno);
    }
    SyncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    return aside;
  }
  throw UserFileError(file.string() + ": cannot be set aside: too many files of the same day");
}
