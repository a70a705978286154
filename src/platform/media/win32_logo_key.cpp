#include "platform/logo_key.h"

#include <windows.h>

namespace platform {

namespace {

HHOOK g_hook = nullptr;

bool ForegroundIsOurs() {
  DWORD process = 0;
  HWND front = GetForegroundWindow();
  return front && GetWindowThreadProcessId(front, &process) && process == GetCurrentProcessId();
}

// A low-level hook sees the key before the shell does; swallowing only the two logo keys
// leaves Alt+Tab, Ctrl+Alt+Del and the rest to the system.
LRESULT CALLBACK SwallowLogoKey(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    if ((key->vkCode == VK_LWIN || key->vkCode == VK_RWIN) && ForegroundIsOurs()) return 1;
  }
  return CallNextHookEx(g_hook, code, message, data);
}

}  // namespace

void LogoKeyBlock(bool block) {
  if (block && !g_hook) {
    g_hook = SetWindowsHookExW(WH_KEYBOARD_LL, SwallowLogoKey, GetModuleHandleW(nullptr), 0);
  } else if (!block && g_hook) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
}

}  // namespace platform
