// Windows side of the durable file writes, and of how file names are told apart. Every call
// takes UTF-16 paths, so folders named with letters outside the system's code page work.
#define NOMINMAX
#include <windows.h>

#include <cstdio>

#include "platform/files.h"
#include "platform/win32_internal.h"

// windows.h maps this name onto ReplaceFileA/ReplaceFileW; ours is the game's own.
#undef ReplaceFile

namespace platform {

std::string FileNameKey(const std::string& name) {
  std::wstring wide = detail::WideFromUtf8(name);
  if (wide.empty()) return name;
  // Without LCMAP_LINGUISTIC_CASING the mapping follows the file system's casing rules, one
  // UTF-16 unit for one, the same for every user's locale.
  std::wstring upper(wide.size(), L'\0');
  int n = ::LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, wide.data(), int(wide.size()),
                         upper.data(), int(upper.size()));
  if (n != int(upper.size())) return name;
  return detail::Utf8FromWide(upper.c_str());
}

}  // namespace platform

namespace platform::detail {

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return std::wstring();
  int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(const wchar_t* text) {
  if (!text || !*text) return std::string();
  int n = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n - 1));  // without the terminating zero
  return out;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  std::wstring widePath = WideFromUtf8(path);
  if (widePath.empty()) return nullptr;
  std::wstring wideMode = WideFromUtf8(mode);
  return ::_wfopen(widePath.c_str(), wideMode.c_str());
}

namespace {

// Writes every byte, flushes them to the disk and closes the file.
bool WriteFlushClose(HANDLE file, std::span<const std::uint8_t> bytes) {
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const std::size_t kChunk = 1u << 30;
    DWORD want = static_cast<DWORD>(bytes.size() - done < kChunk ? bytes.size() - done : kChunk);
    DWORD wrote = 0;
    if (!::WriteFile(file, bytes.data() + done, want, &wrote, nullptr) || wrote == 0) ok = false;
    done += wrote;
  }
  if (ok && !::FlushFileBuffers(file)) ok = false;
  if (!::CloseHandle(file)) ok = false;
  return ok;
}

// Scanners and indexers open a fresh file for a moment: an operation failing that way is tried
// again a few times.
template <typename Attempt>
bool WithRetries(Attempt attempt) {
  const int kAttempts = 10;
  const DWORD kPauseMs = 50;
  for (int n = 1;; ++n) {
    if (attempt()) return true;
    DWORD error = ::GetLastError();
    bool passing = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                   error == ERROR_LOCK_VIOLATION;
    if (!passing || n == kAttempts) return false;
    ::Sleep(kPauseMs);
  }
}

}  // namespace

bool WriteAndFlush(const std::string& path, std::span<const std::uint8_t> bytes, bool truncate) {
  std::wstring widePath = WideFromUtf8(path);
  if (widePath.empty()) return false;
  HANDLE file = ::CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr,
                              truncate ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  return file != INVALID_HANDLE_VALUE && WriteFlushClose(file, bytes);
}

// The replaced file's security and attributes pass to the new one in ReplaceFile, so `like`
// is not needed here.
bool WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                  const std::string& /*like*/, bool& exists) {
  exists = false;
  std::wstring widePath = WideFromUtf8(path);
  if (widePath.empty()) return false;
  HANDLE file = ::CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    exists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    return false;
  }
  if (WriteFlushClose(file, bytes)) return true;
  ::DeleteFileW(widePath.c_str());
  return false;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  std::wstring wideFrom = WideFromUtf8(from), wideTo = WideFromUtf8(to);
  if (wideFrom.empty() || wideTo.empty()) return false;
  const auto move = [&] {
    return ::MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  };
  if (::GetFileAttributesW(wideTo.c_str()) == INVALID_FILE_ATTRIBUTES) return WithRetries(move);
  // ReplaceFileW keeps the old file's security, attributes and creation time. Where it fails
  // for good (a file system without it, or the old file already moved away but the new one
  // not yet renamed), the plain move does the replacing.
  const bool replaced = WithRetries([&] {
    return ::ReplaceFileW(wideTo.c_str(), wideFrom.c_str(), nullptr,
                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
  });
  return replaced || WithRetries(move);
}

}  // namespace platform::detail
