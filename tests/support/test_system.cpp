/*
 * Gives tests control over the environment, files and processes, in a Windows half and a POSIX
 * half picked at compile time. Environment changes reach the whole process, so the scoped guards
 * save the old value first and put it back on destruction. To kill work midway, the POSIX half
 * forks, while the Windows half starts the test program again and hands it the folder through an
 * environment variable.
 */
#include "test_system.h"

#include <cstdlib>
#include <thread>

#include "platform/process.h"
#include "platform/utf8_path.h"

#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  // Wide, so that a value beyond the code page is set whole; an empty value
  // removes the variable.
  const fs::path wide_name = PathFromUtf8(name), wide_value = PathFromUtf8(value ? value : "");
  _wputenv_s(wide_name.c_str(), wide_value.c_str());
#else
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
#endif
}

// old_ is read before the body overwrites the variable. Only the pointer to the name is kept, so
// the name must outlive the guard.
ScopedEnv::ScopedEnv(const char* name, const char* value)
    : name_(name), old_(EnvironmentVariable(name)) {
  SetEnvironment(name, value);
}

// An empty old_ means the variable was unset before, so it is unset again.
ScopedEnv::~ScopedEnv() { SetEnvironment(name_, old_ ? old_->c_str() : nullptr); }

ScopedPlayerFolders::ScopedPlayerFolders(const fs::path& dir)
    : config_("XDG_CONFIG_HOME", Utf8Of(dir).c_str()),
      data_("XDG_DATA_HOME", Utf8Of(dir).c_str()),
      appdata_("APPDATA", Utf8Of(dir).c_str()) {}

#ifdef _WIN32

const char* const kPlayerFolderName = "Vendral";

void PreferOffscreenVideo() {}

const bool kHasPipesAndDevices = false;
bool MakePipe(const fs::path&) { return false; }

const bool kLongDoubleMathIsAReference = false;
const bool kCanLimitFileSizes = false;
bool LimitFileSizes(std::uintmax_t) { return false; }

bool MakeReadOnlyFolder(const fs::path&) { return false; }

namespace {
constexpr char kChildVariable[] = "VENDRAL_TEST_KILLED_CHILD";
// Differs from the 3 a child exits with when its work finishes first, so the exit code tells the
// two endings apart.
constexpr UINT kKilled = 99;
}  // namespace

// Runs in both processes and needs a running test, whose name picks what the child runs. The child
// repeats the test up to this call, then works in the parent's folder, not in its own argument.
bool KillWhileRunning(const std::function<void(const fs::path&)>& work, const fs::path& folder,
                      std::chrono::microseconds after) {
  const fs::path started = folder / "child-started";
  if (const char* child = std::getenv(kChildVariable)) {
    const fs::path its = PathFromUtf8(child);
    std::FILE* mark = _wfopen((its / "child-started").c_str(), L"wb");
    if (mark) std::fclose(mark);
    work(its);
    std::_Exit(3);
  }
  std::error_code ec;
  // A mark left by an earlier call would end the wait below before this child has begun.
  fs::remove(started, ec);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring command =
      L"\"" + std::wstring(exe) + L"\" --gtest_filter=" +
      PathFromUtf8(std::string(test->test_suite_name()) + "." + test->name()).native();
  SetEnvironment(kChildVariable, Utf8Of(folder).c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;  // the child's test report stays out of ours
  PROCESS_INFORMATION process{};
  // Wine now and then refuses a new process right after another has ended
  // (ERROR_INTERNAL_ERROR, a few times in ten thousand starts); a moment
  // later it starts one.
  BOOL made = FALSE;
  DWORD error = 0;
  for (int attempt = 0; attempt < 20 && !made; ++attempt) {
    if (attempt > 0) Sleep(50);
    made = CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process);
    if (!made) error = GetLastError();
  }
  // Set only for the child to inherit; left in place, the next call here would take this process
  // for the child.
  SetEnvironment(kChildVariable, nullptr);
  if (!made) {
    ADD_FAILURE() << "cannot start a second test process: Windows error " << error;
    return false;
  }
  // Starting a process takes Windows a while: the clock runs from the
  // moment the child is at work (or has ended without getting there).
  for (int i = 0; i < 3000 && !fs::exists(started, ec) &&
                  WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
       ++i)
    Sleep(10);
  std::this_thread::sleep_for(after);
  TerminateProcess(process.hProcess, kKilled);
  // Termination is asynchronous: without this wait the exit code might not be final yet.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  fs::remove(started, ec);
  return code == kKilled;
}

#else

const char* const kPlayerFolderName = "vendral";

void PreferOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

const bool kHasPipesAndDevices = true;
bool MakePipe(const fs::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

const bool kLongDoubleMathIsAReference = true;
const bool kCanLimitFileSizes = true;
// SIGXFSZ is ignored because by default it ends the process at a write past the limit, before the
// write could fail with an error.
bool LimitFileSizes(std::uintmax_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool MakeReadOnlyFolder(const fs::path& dir) {
  if (geteuid() == 0) return false;
  fs::create_directories(dir);
  return chmod(dir.c_str(), 0555) == 0;
}

bool KillWhileRunning(const std::function<void(const fs::path&)>& work, const fs::path& folder,
                      std::chrono::microseconds after) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    work(folder);
    // Skips exit handlers and the flushing of stdio buffers copied by fork, and never returns into
    // the test.
    _exit(3);
  }
  std::this_thread::sleep_for(after);
  kill(child, SIGKILL);
  int status = 0;
  // Reaps the child; if it had already exited with 3, the kill changed nothing and the result is
  // false.
  waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

#endif
