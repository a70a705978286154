// Windows side of the process services, written against the Windows API.
#define NOMINMAX
#include <windows.h>
#include <shlobj.h>

#include <SDL_syswm.h>
#include <intrin.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sdl_internal.h"
#include "platform/system.h"
#include "platform/win32_internal.h"

namespace platform {
namespace {

std::atomic<bool> g_terminate{false};

std::string WithSeparator(std::string path) {
  if (!path.empty() && path.back() != kSeparator) path += kSeparator;
  return path;
}

std::string TrimBrand(std::string brand) {
  brand.resize(std::strlen(brand.c_str()));
  brand.erase(0, brand.find_first_not_of(' '));
  while (!brand.empty() && brand.back() == ' ') brand.pop_back();
  return brand;
}

std::string CpuBrandFromRegistry() {
  wchar_t value[256] = {};
  DWORD size = sizeof value - sizeof(wchar_t);
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0",
                     L"ProcessorNameString", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return std::string();
  return detail::Utf8FromWide(value);
}

std::string CpuBrand() {
  int regs[4] = {};
  __cpuid(regs, static_cast<int>(0x80000000u));
  if (static_cast<unsigned int>(regs[0]) >= 0x80000004u) {
    char brand[49] = {};
    for (int leaf = 0; leaf < 3; ++leaf) {
      __cpuid(regs, static_cast<int>(0x80000002u) + leaf);
      std::memcpy(brand + leaf * 16, regs, 16);
    }
    std::string text = TrimBrand(brand);
    if (!text.empty()) return text;
  }
  return TrimBrand(CpuBrandFromRegistry());
}

int CountBits(DWORD_PTR mask) {
  int n = 0;
  for (; mask; mask &= mask - 1) ++n;
  return n;
}

int CountDesktopDisplays() {
  int count = 0;
  DISPLAY_DEVICEW device;
  for (DWORD i = 0;; ++i) {
    std::memset(&device, 0, sizeof device);
    device.cb = sizeof device;
    if (!::EnumDisplayDevicesW(nullptr, i, &device, 0)) break;
    if (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) ++count;
  }
  return count;
}

int OperatingSystemCode() {
  // RtlGetVersion reports the real version; GetVersionEx is shimmed to what the manifest names.
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  auto rtlGetVersion =
      ntdll ? reinterpret_cast<RtlGetVersionFn>(
                  reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")))
            : nullptr;
  if (!rtlGetVersion || rtlGetVersion(&info) != 0) return OsCodeForVersion({});
  OsVersion v;
  v.known = true;
  v.ntFamily = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
  v.major = static_cast<int>(info.dwMajorVersion);
  v.minor = static_cast<int>(info.dwMinorVersion);
  v.build = static_cast<int>(info.dwBuildNumber);
  v.workstation = info.wProductType == VER_NT_WORKSTATION;
  return OsCodeForVersion(v);
}

std::string KnownFolderFromEnvironment(const wchar_t* name) {
  wchar_t buf[MAX_PATH * 4];
  DWORD n = ::GetEnvironmentVariableW(name, buf, static_cast<DWORD>(std::size(buf)));
  if (n == 0 || n >= std::size(buf)) return std::string();
  return detail::Utf8FromWide(buf);
}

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

std::string ProgramPath() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return std::string();
    if (n < buf.size()) return detail::Utf8FromWide(buf.data());
    if (buf.size() > 32768) return std::string();
    buf.resize(buf.size() * 2);  // the path was cut: try a larger buffer
  }
}

SystemDetails ReadSystemDetails() {
  SystemDetails d;
  d.cpuName = CpuBrand();
  DWORD_PTR processMask = 0, systemMask = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &processMask, &systemMask)) {
    d.totalCores = std::max(1, std::min(32, CountBits(systemMask)));
    d.availableCores = std::max(1, std::min(32, CountBits(processMask)));
  }
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  if (::GlobalMemoryStatusEx(&memory)) {
    d.totalMemory = memory.ullTotalPhys;
    d.freeMemory = memory.ullAvailPhys;
  }
  d.displayCount = CountDesktopDisplays();
  d.osCode = OperatingSystemCode();
  return d;
}

std::string HomeFolder() {
  std::string home = KnownFolderFromEnvironment(L"USERPROFILE");
  if (home.empty()) {
    wchar_t buf[MAX_PATH] = {};
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, 0, buf)))
      home = detail::Utf8FromWide(buf);
  }
  return WithSeparator(home);
}

ApplicationDataFolder FindApplicationDataFolder() {
  LPITEMIDLIST location = nullptr;
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_APPDATA, &location)) || !location)
    return {FolderLookup::Unknown, std::string()};
  wchar_t buf[MAX_PATH] = {};
  bool isPath = ::SHGetPathFromIDListW(location, buf) && buf[0] != L'\0';
  ::CoTaskMemFree(location);
  if (!isPath) return {FolderLookup::NotAPath, std::string()};
  return {FolderLookup::Found, WithSeparator(detail::Utf8FromWide(buf))};
}

std::string DefaultLocaleName() {
  // Looked up at run time: systems older than Vista do not have it.
  using GetUserDefaultLocaleNameFn = int(WINAPI*)(LPWSTR, int);
  HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  auto getName = kernel ? reinterpret_cast<GetUserDefaultLocaleNameFn>(reinterpret_cast<void*>(
                              ::GetProcAddress(kernel, "GetUserDefaultLocaleName")))
                        : nullptr;
  if (!getName) return "en_GB";
  wchar_t buf[LOCALE_NAME_MAX_LENGTH] = {};
  if (getName(buf, LOCALE_NAME_MAX_LENGTH) <= 0) return std::string();
  return LocaleIdentifier(detail::Utf8FromWide(buf));
}

void ShowMessageBoxWin32(const std::string& title, const std::string& text) {
  HWND owner = MessageBoxOwner();
  // Without an owner the box still blocks every window of this thread.
  UINT flags = MB_OK | MB_SETFOREGROUND | (owner ? 0u : MB_TASKMODAL);
  ::MessageBoxW(owner, detail::WideFromUtf8(text).c_str(), detail::WideFromUtf8(title).c_str(),
                flags);
}

void InstallTerminationHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  if (HANDLE thread = ::CreateThread(nullptr, 0, SessionThread, nullptr, 0, nullptr))
    ::CloseHandle(thread);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// A high-resolution waitable timer wakes within a fraction of a millisecond; where the system
// has none (before Windows 10 1803) an ordinary one keeps the timer period SDL set (1 ms).
void SleepUntilSteady(std::int64_t when) {
  static HANDLE timer = [] {
    HANDLE made = ::CreateWaitableTimerExW(nullptr, nullptr,
                                           CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                           TIMER_ALL_ACCESS);
    return made ? made : ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }();
  const std::int64_t left = when - SteadyNanoseconds();
  if (left <= 0) return;
  LARGE_INTEGER due;
  due.QuadPart = -std::max<std::int64_t>(left / 100, 1);  // relative, in 100 ns units
  if (timer && ::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    ::WaitForSingleObject(timer, INFINITE);
  } else {
    ::Sleep(DWORD(left / 1000000));
  }
}

bool TerminationRequested() { return g_terminate; }
void ResetTerminationRequest() { g_terminate = false; }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  ::SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  if (!wide) {
    args.assign(argv + std::min(argc, 1), argv + argc);  // the best there is
    return args;
  }
  for (int i = 1; i < count; ++i) args.push_back(detail::Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return args;
}

}  // namespace platform
