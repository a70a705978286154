// Windows side of the termination requests: log-off, shutdown, a close request and the
// console's Ctrl+C, written against the Windows API.
#define NOMINMAX
#include <windows.h>

#include <atomic>

#include "platform/sdl_internal.h"
#include "platform/termination.h"

namespace platform {
namespace {

std::atomic<bool> g_terminate{false};

// Log-off and shutdown reach a program through its top-level windows, so a hidden one of its
// own, on a thread of its own, listens for them; a close request to it (taskkill without /F)
// counts the same.
LRESULT CALLBACK SessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_QUERYENDSESSION:
      g_terminate = true;
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) {
        g_terminate = true;
        // The process may be ended once this returns: give the main thread time to save.
        // Its exit ends this thread too.
        ::Sleep(10000);
      }
      return 0;
    case WM_CLOSE:
      g_terminate = true;
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

DWORD WINAPI SessionThread(void*) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = SessionWindowProc;
  cls.hInstance = ::GetModuleHandleW(nullptr);
  cls.lpszClassName = L"PictaroSessionWatch";
  if (!::RegisterClassW(&cls)) return 1;
  HWND window = ::CreateWindowExW(0, cls.lpszClassName, L"Pictaro!", WS_OVERLAPPED, 0, 0, 0, 0,
                                  nullptr, nullptr, cls.hInstance, nullptr);
  if (!window) return 1;
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return 0;
}

BOOL WINAPI OnConsoleControl(DWORD) {
  g_terminate = true;
  return TRUE;
}

}  // namespace

void InstallTerminationHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  if (HANDLE thread = ::CreateThread(nullptr, 0, SessionThread, nullptr, 0, nullptr))
    ::CloseHandle(thread);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

bool TerminationRequested() { return g_terminate; }
void ResetTerminationRequest() { g_terminate = false; }

}  // namespace platform
