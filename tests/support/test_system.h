#pragma once

// What tests ask of the system that POSIX and Windows do each their own way:
// environment variables, the player's folders, a folder the test cannot
// write to, and a process killed in the middle of its work.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Sets (or, with nullptr, unsets) an environment variable; the value is
// UTF-8 (on Windows set wide, whatever the code page holds).
void SetEnvironment(const char* name, const char* value);

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  const char* name_;
  std::optional<std::string> old_;
};

// Points the player's folders at `dir` for the life of the object: the
// settings then live in dir/<kPlayerFolderName>/settings.ini.
class ScopedPlayerFolders {
public:
  explicit ScopedPlayerFolders(const std::filesystem::path& dir);

private:
  ScopedEnv config_, data_, appdata_;
};
// "vendral" (XDG), "Vendral" (Windows).
extern const char* const kPlayerFolderName;

// Asks SDL for its offscreen video driver (no X server needed) unless
// SDL_VIDEODRIVER names one. Windows has no such driver: the tests there
// take a real window.
void PreferOffscreenVideo();

// Whether the file system holds pipes and devices (POSIX), and a named pipe
// made at `path` (false where it cannot be).
extern const bool kHasPipesAndDevices;
bool MakePipe(const std::filesystem::path& path);

// Whether a process can limit the size of the files it writes, as a full
// disk would (POSIX's RLIMIT_FSIZE; a write beyond fails with EFBIG), and
// the limit set for the rest of this process's life.
extern const bool kCanLimitFileSizes;
bool LimitFileSizes(std::uintmax_t bytes);

// Whether the C library's long double functions are good to within a
// double's last place, and so a reference for the rules' own maths. MinGW's
// are not (its asinl is off by more near 1).
extern const bool kLongDoubleMathIsAReference;

// Makes `dir` a folder nobody but root may write into. False where that
// cannot be had (as root; on Windows, whose read-only flag on a folder does
// not stop writing into it).
bool MakeReadOnlyFolder(const std::filesystem::path& dir);

// Runs work(folder) in a process of its own, which never returns from it;
// kills that process `after` it began and tells whether the kill ended it.
// On Windows the process is the test program again, started for the
// running test alone, which comes back here and does the work.
bool KillWhileRunning(const std::function<void(const std::filesystem::path&)>& work,
                      const std::filesystem::path& folder, std::chrono::microseconds after);
