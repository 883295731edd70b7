// The program on Windows: a window program (no console opens beside the
// game), wide command line, GetModuleFileNameW, and its messages kept in
// %APPDATA%\Vendral\vendral.log and, when it cannot start, shown in a
// message box.

#include <windows.h>
// windows.h first: the other system headers build on it.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/process.h"
#include "platform/windows/support.h"

namespace fs = std::filesystem;

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  if (!wide) {
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
  }
  for (int i = 1; i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

std::optional<std::string> EnvironmentVariable(const char* name) {
  const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  const std::optional<std::wstring> value = WideEnvironment(wide_name.c_str());
  if (!value) return std::nullopt;
  return Utf8FromWide(*value);
}

fs::path ProgramFile(const std::string& argv0) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return fs::absolute(PathFromUtf8(argv0));
    if (n < name.size()) {
      name.resize(n);
      return fs::path(name);
    }
    name.resize(name.size() * 2);  // a long path: try again with room for it
  }
}

bool LocalTime(std::time_t t, std::tm& local) { return localtime_s(&local, &t) == 0; }

namespace {

// stderr runs through a pipe; a thread hands every byte on to the log, to
// the console or file stderr was (if any), and keeps the run's last words
// for the message box (read once the thread has ended).
struct Messages {
  HANDLE read = nullptr;
  HANDLE log = INVALID_HANDLE_VALUE;
  HANDLE console = nullptr;  // where stderr went before; null when nowhere
  HANDLE pump = nullptr;     // a thread of the system's: nothing to join at exit
  std::string last;          // the tail of what was written, for the message box
  bool started = false;
};

Messages& messages() {
  static Messages m;
  return m;
}

bool Usable(HANDLE h) {
  return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

DWORD WINAPI Pump(void*) {
  Messages& m = messages();
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(m.read, buffer, sizeof buffer, &n, nullptr) && n > 0) {
    DWORD written = 0;
    if (m.log != INVALID_HANDLE_VALUE) WriteFile(m.log, buffer, n, &written, nullptr);
    if (m.console) WriteFile(m.console, buffer, n, &written, nullptr);
    m.last.append(buffer, n);
    if (m.last.size() > 4000) m.last.erase(0, m.last.size() - 4000);
  }
  return 0;
}

}  // namespace

void StartMessages() {
  Messages& m = messages();
  if (m.started) return;
  HANDLE before = GetStdHandle(STD_ERROR_HANDLE);
  if (!Usable(before) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    // Started from a command prompt: its window shows what the game says.
    std::freopen("CONOUT$", "w", stdout);
    before = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  }
  if (Usable(before))
    DuplicateHandle(GetCurrentProcess(), before, GetCurrentProcess(), &m.console, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  const fs::path folder = PlayerFolder();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    m.log = CreateFileW((folder / L"vendral.log").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  HANDLE write = nullptr;
  if (!CreatePipe(&m.read, &write, nullptr, 0)) return;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(write), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(m.read);
    return;
  }
  if (_fileno(stderr) >= 0 && _dup2(fd, _fileno(stderr)) == 0) {
    _close(fd);
  } else {
    // Started without handles (from Explorer): stderr has no descriptor,
    // and cannot be reopened. It takes the pipe's stream in its place, as
    // Microsoft's advice for window programs has it.
    std::FILE* pipe = _fdopen(fd, "w");
    if (!pipe) {
      _close(fd);
      CloseHandle(m.read);
      return;
    }
    *stderr = *pipe;
  }
  SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  m.pump = CreateThread(nullptr, 0, Pump, nullptr, 0, nullptr);
  m.started = m.pump != nullptr;
}

int FinishMessages(int exit_code) {
  Messages& m = messages();
  if (!m.started) return exit_code;
  m.started = false;
  std::fflush(stderr);
  // The last writer gone, the pump reads the end and stops.
  const int null = _open("NUL", _O_WRONLY);
  _dup2(null, _fileno(stderr));
  _close(null);
  WaitForSingleObject(m.pump, INFINITE);
  CloseHandle(m.pump);
  CloseHandle(m.read);
  if (m.log != INVALID_HANDLE_VALUE) CloseHandle(m.log);
  if (exit_code != 0 && !m.console) {
    std::string text = m.last.empty() ? "Vendral cannot start." : m.last;
    const fs::path log = PlayerFolder() / L"vendral.log";
    if (!PlayerFolder().empty()) text += "\n(" + Utf8Of(log) + ")";
    const std::wstring wide = PathFromUtf8(text).native();
    MessageBoxW(nullptr, wide.c_str(), L"Vendral", MB_OK | MB_ICONERROR);
  }
  if (m.console) CloseHandle(m.console);
  return exit_code;
}
