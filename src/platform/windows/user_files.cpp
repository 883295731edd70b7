// The player's files on Windows: %APPDATA%\Vendral, wide paths throughout,
// FlushFileBuffers for fsync and MoveFileExW for rename.

#include <windows.h>
// windows.h first: the other system headers build on it.
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>

#include <cerrno>

#include "platform/user_files.h"
#include "platform/user_files_system.h"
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

[[noreturn]] void Fail(const fs::path& path, const char* what, DWORD error) {
  throw UserFileError(Utf8Of(path) + ": " + what + ": " + WindowsErrorText(error), ErrnoOf(error));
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
  if (const wchar_t* set = _wgetenv(L"APPDATA"); set && fs::path(set).is_absolute())
    return fs::path(set) / L"Vendral";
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

// Windows keeps a folder's entries with the files themselves: a rename with
// MOVEFILE_WRITE_THROUGH is on disk when it returns. Nothing is left to do.
void SyncFolder(const fs::path&) {}

void WriteUserFile(const fs::path& file, std::string_view contents) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw UserFileError(Utf8Of(folder) + ": cannot be made: " + ec.message(), ec.value());
  fs::path fresh = file;
  fresh += L".new-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE out = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) Fail(fresh, "cannot be written", GetLastError());
  if (!WriteAll(out, contents) || !FlushFileBuffers(out)) {
    const DWORD error = GetLastError();
    CloseHandle(out);
    DeleteFileW(fresh.c_str());
    Fail(fresh, "cannot be written", error);
  }
  CloseHandle(out);
  // Another program may hold the old file open for a moment (a virus
  // scanner, a search indexer): Windows then refuses to replace it, and a
  // moment later does.
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(fresh.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return;
    const DWORD error = GetLastError();
    if (attempt < 20 && (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)) {
      Sleep(10);
      continue;
    }
    DeleteFileW(fresh.c_str());
    Fail(file, "cannot be replaced", error);
  }
}

bool MoveAsideWithoutReplacing(const fs::path& file, const fs::path& aside) {
  // Without MOVEFILE_REPLACE_EXISTING a file of the new name is never replaced.
  if (MoveFileExW(file.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
  Fail(file, "cannot be set aside", error);
}

std::FILE* CreateNewUserFile(const fs::path& file) {
  // The C library's "x" is not heard here; CREATE_NEW is exclusive.
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "wb");
  if (!stream) _close(fd);
  return stream;
}

bool SyncUserFile(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}
