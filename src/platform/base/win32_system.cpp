// Windows side of the process services, written against the Windows API.
#define NOMINMAX
#include <windows.h>
#include <shlobj.h>

#include <intrin.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"
#include "platform/win32_internal.h"

namespace platform {
namespace {

// An empty path stays empty, so a failed lookup does not turn into the root of the current drive.
std::string WithSeparator(std::string path) {
  if (!path.empty() && path.back() != kSeparator) path += kSeparator;
  return path;
}

std::string TrimBrand(std::string brand) {
  brand.resize(std::strlen(brand.c_str()));
  // For text of spaces alone the search gives npos, and the erase then empties the string.
  brand.erase(0, brand.find_first_not_of(' '));
  while (!brand.empty() && brand.back() == ' ') brand.pop_back();
  return brand;
}

std::string CpuBrandFromRegistry() {
  wchar_t value[256] = {};
  // The last element is held back from the call and stays zero, so the text is terminated. A
  // longer value makes the call fail and gives an empty name.
  DWORD size = sizeof value - sizeof(wchar_t);
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0",
                     L"ProcessorNameString", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return std::string();
  return detail::Utf8FromWide(value);
}

// The processor itself is asked first; the registry serves where it has no brand leaves or they
// hold only blanks.
std::string CpuBrand() {
  int regs[4] = {};
  __cpuid(regs, static_cast<int>(0x80000000u));
  // Leaf 0x80000000 returns the highest extended leaf in EAX; the brand needs 0x80000002 to
  // 0x80000004.
  if (static_cast<unsigned int>(regs[0]) >= 0x80000004u) {
    // Three leaves of 16 bytes make 48; the 49th byte stays zero and ends the text.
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
  // Each pass clears the lowest set bit: 1100 becomes 1000, then 0, which counts 2.
  for (; mask; mask &= mask - 1) ++n;
  return n;
}

int OperatingSystemCode() {
  // RtlGetVersion reports the real version; GetVersionEx is shimmed to what the manifest names.
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  OSVERSIONINFOEXW info{};
  // The size must be set before the call: it tells the extended record, with wProductType, from
  // the shorter one.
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
  // A missing variable gives 0. A value that does not fit gives the size it needs, and the buffer
  // cannot be used then.
  if (n == 0 || n >= std::size(buf)) return std::string();
  return detail::Utf8FromWide(buf);
}

}  // namespace

std::string ProgramPath() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return std::string();
    // A cut path returns the full buffer size, so only a smaller count means that the whole path
    // arrived.
    if (n < buf.size()) return detail::Utf8FromWide(buf.data());
    // Doubling from 260 reaches 33280, more than the longest path Windows allows; if that is still
    // too small, the search ends.
    if (buf.size() > 32768) return std::string();
    buf.resize(buf.size() * 2);  // the path was cut: try a larger buffer
  }
}

SystemDetails ReadSystemDetails() {
  SystemDetails d;
  d.cpuName = CpuBrand();
  DWORD_PTR processMask = 0, systemMask = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &processMask, &systemMask)) {
    // The count is kept within 1 to 32: 64 set bits give 32, and an empty mask gives 1.
    d.totalCores = std::max(1, std::min(32, CountBits(systemMask)));
    d.availableCores = std::max(1, std::min(32, CountBits(processMask)));
  }
  MEMORYSTATUSEX memory{};
  // GlobalMemoryStatusEx fails unless the length is filled in beforehand.
  memory.dwLength = sizeof memory;
  if (::GlobalMemoryStatusEx(&memory)) {
    d.totalMemory = memory.ullTotalPhys;
    d.freeMemory = memory.ullAvailPhys;
  }
  d.osCode = OperatingSystemCode();
  return d;
}

// The environment comes before the shell's answer; if both fail, the result is empty, without a
// separator.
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
  // A shell location may be virtual and have no file system path, which is reported apart from a
  // failed lookup. The item list is ours to free, so it goes before either return.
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
  // A failed call gives an empty name, unlike a system without the function, which gives en_GB.
  if (getName(buf, LOCALE_NAME_MAX_LENGTH) <= 0) return std::string();
  return LocaleIdentifier(detail::Utf8FromWide(buf));
}

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
// Older SDK headers lack the flag. A system that does not know it refuses the timer, and the
// ordinary one is made instead.
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// A high-resolution waitable timer wakes within a fraction of a millisecond; where the system
// has none (before Windows 10 1803) an ordinary one keeps the timer period SDL set (1 ms).
void SleepUntilSteady(std::int64_t when) {
  // Made on the first call and kept for the life of the process. Calls must not overlap between
  // threads, as setting the timer again replaces the earlier due time.
  static HANDLE timer = [] {
    HANDLE made = ::CreateWaitableTimerExW(nullptr, nullptr,
                                           CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                           TIMER_ALL_ACCESS);
    return made ? made : ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }();
  const std::int64_t left = when - SteadyNanoseconds();
  if (left <= 0) return;
  LARGE_INTEGER due;
  // A negative value means a relative time: 2,500,050 ns left gives -25000, or 2.5 ms. The minimum
  // of 1 keeps a remainder under 100 ns from becoming 0, which would be read as an absolute time.
  due.QuadPart = -std::max<std::int64_t>(left / 100, 1);  // relative, in 100 ns units
  if (timer && ::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    ::WaitForSingleObject(timer, INFINITE);
  } else {
    ::Sleep(DWORD(left / 1000000));
  }
}

// The arguments are taken from the UTF-16 command line, since argv has passed through the system's
// code page; argv serves only if the split fails. The program's own name is left out either way.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  ::SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  if (!wide) {
    // With argc 0 the minimum makes both ends equal, giving an empty list instead of a start past
    // the end.
    args.assign(argv + std::min(argc, 1), argv + argc);  // the best there is
    return args;
  }
  for (int i = 1; i < count; ++i) args.push_back(detail::Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return args;
}

}  // namespace platform
