// The frame of a Windowed window and the desktop's work area, from the system's own metrics:
// Windows knows both before any window is made.
#include <windows.h>

#include "platform/sdl_internal.h"

namespace platform {

namespace {

// The style SDL gives a window with a title bar that is not resizable: caption, system menu,
// minimise button, no sizing border.
constexpr DWORD kWindowedStyle =
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using DpiForSystem = UINT(WINAPI*)();

// The program is aware of the display's dots per inch, so the frame is in physical pixels at
// the primary display's scale; the per-DPI calls exist from Windows 10 1607 on.
UINT PrimaryDpi() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto forSystem = reinterpret_cast<DpiForSystem>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForSystem")));
  if (forSystem) return forSystem();
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? UINT(dpi) : 96;
}

}  // namespace

std::optional<WindowFrame> detail::MeasureWindowFrame(int clientWidth, int clientHeight) {
  RECT rect{0, 0, clientWidth, clientHeight};
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto adjustForDpi = reinterpret_cast<AdjustForDpi>(
      reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
  const BOOL adjusted = adjustForDpi
                            ? adjustForDpi(&rect, kWindowedStyle, FALSE, 0, PrimaryDpi())
                            : AdjustWindowRectEx(&rect, kWindowedStyle, FALSE, 0);
  if (!adjusted) return std::nullopt;
  return WindowFrame{int(-rect.left), int(-rect.top), int(rect.right - clientWidth),
                     int(rect.bottom - clientHeight)};
}

bool detail::SystemWorkArea(int& width, int& height) {
  RECT area{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return false;
  width = int(area.right - area.left);
  height = int(area.bottom - area.top);
  return width > 0 && height > 0;
}

}  // namespace platform
