// Windows side of the message boxes, written against the Windows API.
#define NOMINMAX
#include <windows.h>

#include <SDL_syswm.h>

#include <string>

#include "platform/sdl_internal.h"
#include "platform/win32_internal.h"

namespace platform {
namespace {

HWND OwnWindow(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return wm.info.win.window;
}

// The box's owner: the game's window, else the foreground window if it is one of ours. Another
// program's window would be blocked by our box, so it never owns one.
HWND MessageBoxOwner() {
  if (HWND own = OwnWindow(detail::FrontWindow())) return own;
  HWND front = ::GetForegroundWindow();
  DWORD process = 0;
  if (front && ::GetWindowThreadProcessId(front, &process) && process == ::GetCurrentProcessId())
    return front;
  return nullptr;
}

}  // namespace

void ShowMessageBoxWin32(const std::string& title, const std::string& text) {
  HWND owner = MessageBoxOwner();
  // Without an owner the box still blocks every window of this thread.
  UINT flags = MB_OK | MB_SETFOREGROUND | (owner ? 0u : MB_TASKMODAL);
  ::MessageBoxW(owner, detail::WideFromUtf8(text).c_str(), detail::WideFromUtf8(title).c_str(),
                flags);
}

}  // namespace platform
