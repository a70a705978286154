// Windows side of the data folder's claim: a named mutex per folder (its name from a hash of
// the folder's full path, in capitals as the file system compares names), and beside it a small
// named mapping with the holder's process id, by which a second start finds the running
// window and brings it to the front itself (the newly started process may take the foreground).
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/win32_internal.h"

namespace platform {
namespace {

HANDLE g_mutex = nullptr;
HANDLE g_owner = nullptr;  // the mapping that holds our process id while we hold the folder
DWORD g_holder = 0;

std::wstring ComparablePath(const std::string& folder) {
  const std::wstring wide = detail::WideFromUtf8(folder);
  std::wstring full(MAX_PATH, L'\0');
  DWORD length = GetFullPathNameW(wide.c_str(), DWORD(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.resize(length + 1);
    length = GetFullPathNameW(wide.c_str(), DWORD(full.size()), full.data(), nullptr);
  }
  full.resize(length == 0 ? 0 : length);
  if (full.empty()) full = wide;
  // A short (8.3) spelling of the same folder must give the same name.
  std::wstring longName(full.size() + MAX_PATH, L'\0');
  const DWORD longLength = GetLongPathNameW(full.c_str(), longName.data(), DWORD(longName.size()));
  if (longLength > 0 && longLength < longName.size()) {
    longName.resize(longLength);
    full = longName;
  }
  CharUpperBuffW(full.data(), DWORD(full.size()));
  return full;
}

std::wstring ObjectName(const std::string& folder, const wchar_t* kind) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (wchar_t c : ComparablePath(folder)) {
    hash = (hash ^ std::uint64_t(c & 0xFF)) * 1099511628211ull;
    hash = (hash ^ std::uint64_t((c >> 8) & 0xFF)) * 1099511628211ull;
  }
  wchar_t name[96];
  std::swprintf(name, 96, L"Local\\Pictaro!-%ls-%016llx", kind, (unsigned long long)hash);
  return name;
}

DWORD ReadHolder(const std::string& folder) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, ObjectName(folder, L"owner").c_str());
  if (!mapping) return 0;
  DWORD pid = 0;
  if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(DWORD))) {
    pid = *static_cast<const volatile DWORD*>(view);
    UnmapViewOfFile(view);
  }
  CloseHandle(mapping);
  return pid;
}

void PublishHolder(const std::string& folder) {
  g_owner = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(DWORD),
                               ObjectName(folder, L"owner").c_str());
  if (!g_owner) return;
  if (void* view = MapViewOfFile(g_owner, FILE_MAP_WRITE, 0, 0, sizeof(DWORD))) {
    *static_cast<volatile DWORD*>(view) = GetCurrentProcessId();
    UnmapViewOfFile(view);
  }
}

struct WindowSearch {
  DWORD pid = 0;
  HWND found = nullptr;
};

BOOL CALLBACK FindHolderWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search->pid || GetWindow(window, GW_OWNER) != nullptr) return TRUE;
  // A minimised window is still visible in this sense; the hidden helper windows are not.
  if (!IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

FolderClaim ClaimDataFolder(const std::string& folder) {
  ReleaseDataFolder();
  HANDLE mutex = CreateMutexW(nullptr, FALSE, ObjectName(folder, L"data").c_str());
  if (!mutex) return FolderClaim::NotLockable;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    g_holder = ReadHolder(folder);
    CloseHandle(mutex);
    return FolderClaim::HeldByAnother;
  }
  g_mutex = mutex;
  PublishHolder(folder);
  return FolderClaim::Held;
}

void ReleaseDataFolder() {
  if (g_owner) CloseHandle(g_owner);
  if (g_mutex) CloseHandle(g_mutex);
  g_owner = g_mutex = nullptr;
  g_holder = 0;
}

void AskHolderToComeForward() {
  if (g_holder == 0) return;
  WindowSearch search;
  search.pid = g_holder;
  EnumWindows(FindHolderWindow, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return;
  if (IsIconic(search.found)) ShowWindow(search.found, SW_RESTORE);
  SetForegroundWindow(search.found);
}

bool ComeForwardRequested() { return false; }

bool FolderWritable(const std::string& folder) {
  if (folder.empty()) return false;
  // File modes say little under Windows' access lists: a file made and gone at once tells.
  const std::wstring probe = detail::WideFromUtf8(folder + "pictaro-probe" + kTempSuffix);
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  CloseHandle(file);
  return true;
}

}  // namespace platform
