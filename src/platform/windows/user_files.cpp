// The player's files on Windows: %APPDATA%\Vendral, wide paths throughout,
// FlushFileBuffers for fsync and MoveFileExW for rename.

#include <windows.h>
// windows.h first: the other system headers build on it.
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>

#include "platform/process.h"
#include "platform/user_files.h"
#include "platform/user_files_folders.h"
#include "platform/windows/support.h"

namespace fs = std::filesystem;

namespace {

// The errno the rest of the game understands for a Windows error.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    default:
      return EIO;
  }
}

[[noreturn]] void Fail(const fs::path& path, const char* what, DWORD error, const fs::path& where) {
  throw UserFileError(Utf8Of(path) + ": " + what + ": " + WindowsErrorText(error), ErrnoOf(error),
                      where);
}

struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// Reads a regular file: all of it when `whole` (more than `max_bytes` is an
// error), else its first `max_bytes`.
std::optional<std::string> ReadRegular(const fs::path& file, std::size_t max_bytes, bool whole) {
  // Backup semantics open a folder too, so that it can be told apart.
  const Handle in{CreateFileW(file.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  if (in.h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    Fail(file, "cannot be opened", error, file);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool folder =
      GetFileInformationByHandle(in.h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  if (folder || GetFileType(in.h) != FILE_TYPE_DISK) {
    throw UserFileError(Utf8Of(file) + (folder ? ": is a folder, not a file"
                                               : ": is not a regular file (a pipe or a device)"),
                        folder ? EISDIR : 0, file, UserFileError::Problem::kNotAFile);
  }
  const auto too_large = [&] {
    return UserFileError(Utf8Of(file) + ": is larger than the " + std::to_string(max_bytes) +
                             " bytes such a file can hold",
                         EFBIG, file, UserFileError::Problem::kTooLarge);
  };
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(in.h, &size)) Fail(file, "cannot be read", GetLastError(), file);
  if (whole && static_cast<unsigned long long>(size.QuadPart) > max_bytes) throw too_large();
  // One byte more than allowed tells a file that grew while being read.
  const std::size_t limit = whole ? max_bytes + 1 : max_bytes;
  std::string bytes(std::min<unsigned long long>(size.QuadPart + 1, limit), '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() >= limit) break;
      bytes.resize(std::min(limit, bytes.size() * 2));
    }
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 30));
    if (!ReadFile(in.h, bytes.data() + got, want, &n, nullptr))
      Fail(file, "cannot be read", GetLastError(), file);
    if (n == 0) break;
    got += n;
  }
  if (whole && got > max_bytes) throw too_large();
  bytes.resize(got);
  return bytes;
}

bool WriteAll(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = data.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(data.size());
    DWORD written = 0;
    if (!WriteFile(file, data.data(), chunk, &written, nullptr)) return false;
    data.remove_prefix(written);
  }
  return true;
}

}  // namespace

fs::path PlayerFolder() {
  // %APPDATA% as the session sets it (so a test can point it elsewhere, as
  // XDG_CONFIG_HOME elsewhere), else the folder Windows names for roaming
  // application data.
  if (const auto set = WideEnvironment(L"APPDATA"); set && fs::path(*set).is_absolute())
    return fs::path(*set) / L"Vendral";
  PWSTR roaming = nullptr;
  fs::path folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming) == S_OK)
    folder = fs::path(roaming) / L"Vendral";
  CoTaskMemFree(roaming);
  return folder;
}

fs::path ConfigDir() {
  fs::path folder = PlayerFolder();
  if (folder.empty()) throw UserFileError("Windows names no application data folder (%APPDATA%)");
  return folder;
}
fs::path DataDir() { return ConfigDir(); }

std::optional<std::string> ReadUserFile(const fs::path& file, std::size_t max_bytes) {
  return ReadRegular(file, max_bytes, true);
}

std::optional<std::string> ReadUserFileStart(const fs::path& file, std::size_t bytes) {
  return ReadRegular(file, bytes, false);
}

// Windows keeps a folder's entries with the files themselves: a rename with
// MOVEFILE_WRITE_THROUGH is on disk when it returns. Nothing is left to do.
void SyncFolder(const fs::path&) {}

void WriteUserFile(const fs::path& file, std::string_view contents) {
  const fs::path folder = FolderOf(file);
  MakeFolders(folder);
  fs::path fresh = file;
  fresh += L".new-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE out = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) Fail(fresh, "cannot be written", GetLastError(), folder);
  if (!WriteAll(out, contents) || !FlushFileBuffers(out)) {
    const DWORD error = GetLastError();
    CloseHandle(out);
    DeleteFileW(fresh.c_str());
    Fail(fresh, "cannot be written", error, folder);
  }
  CloseHandle(out);
  // Another program may hold the old file open for a moment (a virus
  // scanner, a search indexer): Windows then refuses to replace it, and a
  // moment later does.
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(fresh.c_str(), file.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return;
    const DWORD error = GetLastError();
    if (attempt < 20 && (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)) {
      Sleep(10);
      continue;
    }
    DeleteFileW(fresh.c_str());
    Fail(file, "cannot be replaced", error, file);
  }
}

int ClearLeftovers(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = Utf8Of(entry.path().filename());
    const auto mark = name.rfind(".new-");
    if (mark == std::string::npos || mark == 0) continue;
    const char* first = name.data() + mark + 5;
    const char* last = name.data() + name.size();
    unsigned long pid = 0;
    const auto [end, err] = std::from_chars(first, last, pid);
    if (err != std::errc() || end != last || pid == 0 || first == last) continue;
    if (!entry.is_regular_file(ec)) continue;
    // A writer still running keeps its file; a dead one's is only garbage,
    // and so is one left under this process's id by an earlier process.
    bool dead = pid == GetCurrentProcessId();
    if (!dead) {
      const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
      dead = !process ? GetLastError() == ERROR_INVALID_PARAMETER
                      : WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
      if (process) CloseHandle(process);
    }
    if (dead && DeleteFileW(entry.path().c_str())) ++removed;
  }
  return removed;
}

fs::path SetAsideUserFile(const fs::path& file) {
  std::tm local{};
  LocalTime(std::time(nullptr), local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    fs::path aside = file.parent_path() / file.stem();
    std::string suffix = std::string(".") + date;
    if (n > 1) suffix.append("-").append(std::to_string(n));
    aside += suffix;
    aside += file.extension();
    if (fs::exists(aside, ec)) continue;
    // Without MOVEFILE_REPLACE_EXISTING a file of the new name is never replaced.
    if (MoveFileExW(file.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return aside;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
    Fail(file, "cannot be set aside", error, FolderOf(file));
  }
  throw UserFileError(Utf8Of(file) + ": cannot be set aside: too many files of the same day");
}

// A recording: made with CREATE_NEW (the C library's "x" is not heard
// here), written through a descriptor of its own.
GrowingFile::GrowingFile(fs::path path) : path_(std::move(path)) {
  MakeFolders(FolderOf(path_));
  const HANDLE handle = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    Fail(path_, "cannot be made", GetLastError(), FolderOf(path_));
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd_ < 0) {
    CloseHandle(handle);
    throw UserFileError(Utf8Of(path_) + ": cannot be made", EMFILE, FolderOf(path_));
  }
}

GrowingFile::~GrowingFile() {
  if (fd_ >= 0) _close(fd_);
}

void GrowingFile::Append(std::string_view bytes) {
  if (fd_ < 0) throw UserFileError(Utf8Of(path_) + ": is closed", EBADF, path_);
  if (!WriteAll(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)), bytes))
    Fail(path_, "cannot be written", GetLastError(), FolderOf(path_));
}

void GrowingFile::Flush(bool to_disk) {
  // Every Append is in the system's hands already.
  if (!to_disk || fd_ < 0) return;
  if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd_))))
    Fail(path_, "cannot be written", GetLastError(), FolderOf(path_));
}

void GrowingFile::Close() {
  if (fd_ < 0) return;
  Flush(true);
  const int fd = fd_;
  fd_ = -1;
  if (_close(fd) != 0)
    throw UserFileError(Utf8Of(path_) + ": cannot be written", EIO, FolderOf(path_));
}

void GrowingFile::Discard() {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
  DeleteFileW(path_.c_str());
}
