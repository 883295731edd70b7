#include <windows.h>
// windows.h first: the other system headers build on it.
#include <SDL.h>
#include <SDL_syswm.h>
#include <shellapi.h>

#include "platform/process.h"
#include "platform/window_icon.h"

bool ShowProgramIcon(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return false;
  const HWND hwnd = info.info.win.window;
  const std::wstring exe = ProgramFile("").native();
  // The first icon in vendral.exe's resources, at the sizes Windows asks for.
  HICON big = ExtractIconW(GetModuleHandleW(nullptr), exe.c_str(), 0);
  if (!big || big == reinterpret_cast<HICON>(1)) return false;
  SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  const HICON little = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                                     IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                     GetSystemMetrics(SM_CYSMICON), 0));
  if (little) SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
  return true;
}
