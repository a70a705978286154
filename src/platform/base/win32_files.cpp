// Windows side of the files and folders: what a path is, folders and their listing, the
// durable file writes, and how file names are told apart. Every call takes UTF-16 paths, so
// folders named with letters outside the system's code page work.
#define NOMINMAX
#include <windows.h>

#include <sys/stat.h>
#include <winioctl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <utility>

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

namespace {

// A path's UTF-16 form for the file calls; empty for text that is not UTF-8, which then fails
// as a missing file does.
std::wstring WidePath(const std::string& path) {
  return detail::WideFromUtf8(path, MB_ERR_INVALID_CHARS);
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The C library's stat refuses a path that ends in a separator; a folder string always does.
// The separators go, unless only a root (C:\, \\server\) would be left.
std::wstring WithoutTrailingSeparators(std::wstring path) {
  std::size_t end = path.size();
  while (end > 0 && IsSeparator(path[end - 1])) --end;
  if (end == path.size() || end == 0 || path[end - 1] == L':') return path;
  if (path.size() > 1 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
      std::find_if(path.begin() + 2, path.begin() + end, IsSeparator) == path.begin() + end)
    return path;
  path.resize(end);
  return path;
}

// The C library's own stat: what it tells of links and devices is what the game has always
// seen. A kind is asked of folder strings too; a size only of a file's own path.
bool StatOf(const std::string& path, struct _stat64& st, bool folderString) {
  std::wstring wide = WidePath(path);
  if (folderString) wide = WithoutTrailingSeparators(std::move(wide));
  return !wide.empty() && ::_wstat64(wide.c_str(), &st) == 0;
}

}  // namespace

PathKind GetPathKind(const std::string& path) {
  struct _stat64 st {};
  if (!StatOf(path, st, true)) return PathKind::Missing;
  if ((st.st_mode & _S_IFMT) == _S_IFREG) return PathKind::File;
  if ((st.st_mode & _S_IFMT) == _S_IFDIR) return PathKind::Folder;
  return PathKind::Other;
}

std::optional<std::uint64_t> GetFileSize(const std::string& path) {
  struct _stat64 st {};
  if (!StatOf(path, st, false) || (st.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
  return std::uint64_t(st.st_size);
}

bool RemoveFile(const std::string& path) {
  const PathKind kind = GetPathKind(path);
  if (kind == PathKind::Missing) return false;
  const std::wstring wide = WidePath(path);
  return (kind == PathKind::Folder && ::RemoveDirectoryW(wide.c_str())) ||
         ::DeleteFileW(wide.c_str());
}

std::string TempFolder() {
  std::wstring wide(MAX_PATH + 1, L'\0');
  DWORD n = ::GetTempPathW(DWORD(wide.size()), wide.data());
  if (n > wide.size()) {
    wide.assign(n, L'\0');
    n = ::GetTempPathW(DWORD(wide.size()), wide.data());
  }
  wide.resize(n < wide.size() ? n : 0);
  std::string folder = detail::Utf8FromWide(wide.c_str(), WC_ERR_INVALID_CHARS);
  if (folder.empty() || GetPathKind(folder) != PathKind::Folder) folder = ".";
  if (folder.back() != kSeparator) folder += kSeparator;
  return folder;
}

}  // namespace platform

namespace platform::detail {

std::wstring WideFromUtf8(const std::string& text, unsigned long flags) {
  if (text.empty()) return std::wstring();
  int n = ::MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()),
                                nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(const wchar_t* text, unsigned long flags) {
  if (!text || !*text) return std::string();
  int n = ::WideCharToMultiByte(CP_UTF8, flags, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, flags, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n - 1));  // without the terminating zero
  return out;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  std::wstring widePath = WideFromUtf8(path);
  if (widePath.empty()) return nullptr;
  std::wstring wideMode = WideFromUtf8(mode);
  return ::_wfopen(widePath.c_str(), wideMode.c_str());
}

bool MakeFolder(const std::string& path) {
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return false;
  if (::CreateDirectoryW(wide.c_str(), nullptr)) return true;
  const DWORD error = ::GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

std::vector<ListedEntry> ListEntries(const std::string& folder) {
  std::vector<ListedEntry> entries;
  std::wstring pattern = WidePath(folder);
  if (pattern.empty()) return entries;
  if (!IsSeparator(pattern.back()) && pattern.back() != L':') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  HANDLE find = ::FindFirstFileW(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    // A name with a lone UTF-16 surrogate has no UTF-8 form: it stays empty, and what is done
    // with it fails as for a missing file. Only a symbolic link is told here; what any other
    // entry is, the path itself says, as the C library's stat tells it.
    const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                      found.dwReserved0 == IO_REPARSE_TAG_SYMLINK;
    entries.push_back({Utf8FromWide(found.cFileName, WC_ERR_INVALID_CHARS),
                       link ? EntryKind::Link : EntryKind::Unknown});
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
  return entries;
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

// The replaced file's security and attributes pass to the new one in ReplaceFile, so `like`
// is not needed here.
NewFile WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                     const std::string& /*like*/) {
  std::wstring widePath = WideFromUtf8(path);
  if (widePath.empty()) return NewFile::Failed;
  HANDLE file = ::CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return NewFile::NameTaken;
    // A folder that forbids new files, as against a disk too full for one.
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT ? NewFile::Refused
                                                                        : NewFile::Failed;
  }
  if (WriteFlushClose(file, bytes)) return NewFile::Written;
  ::DeleteFileW(widePath.c_str());
  return NewFile::Failed;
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

namespace {

std::wstring FolderOf(const std::wstring& path) {
  return path.substr(0, path.find_last_of(L"/\\") + 1);
}

// The name the file opened through every link of `path` has; empty when it cannot be opened.
std::wstring FinalName(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::wstring();
  const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  std::wstring name(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(file, name.data(), DWORD(name.size()), flags);
  if (n >= name.size()) {
    name.assign(n + 1, L'\0');
    n = ::GetFinalPathNameByHandleW(file, name.data(), DWORD(name.size()), flags);
  }
  ::CloseHandle(file);
  if (n == 0 || n >= name.size()) return std::wstring();
  name.resize(n);
  return name;
}

// The reparse data of a symbolic link, as the file system keeps it (the SDK gives this layout
// to drivers only).
struct SymbolicLinkData {
  ULONG tag;
  USHORT dataLength;
  USHORT reserved;
  USHORT substituteOffset;
  USHORT substituteLength;
  USHORT printOffset;
  USHORT printLength;
  ULONG flags;
  WCHAR names[1];
};
constexpr ULONG kRelativeLink = 1;  // SYMLINK_FLAG_RELATIVE

// Where the symbolic link `path` itself points, read without following it (its target may be
// missing); empty for a file that is no symbolic link.
std::wstring LinkTarget(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::wstring();
  alignas(ULONG) std::uint8_t buffer[MAXIMUM_REPARSE_DATA_BUFFER_SIZE];
  DWORD got = 0;
  const bool read = ::DeviceIoControl(file, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer,
                                      sizeof buffer, &got, nullptr) != 0;
  ::CloseHandle(file);
  const auto* link = reinterpret_cast<const SymbolicLinkData*>(buffer);
  const std::size_t namesAt = offsetof(SymbolicLinkData, names);
  if (!read || got < namesAt || link->tag != IO_REPARSE_TAG_SYMLINK) return std::wstring();
  // The print name is the plain one (C:\Users\...); the substitute name, in the system's own
  // spelling, serves where there is no print name.
  const bool print = link->printLength > 0;
  const std::size_t offset = print ? link->printOffset : link->substituteOffset;
  const std::size_t length = print ? link->printLength : link->substituteLength;
  if (namesAt + offset + length > got) return std::wstring();
  std::wstring target(link->names + offset / sizeof(WCHAR), length / sizeof(WCHAR));
  if (!print && target.compare(0, 4, L"\\?\?\\") == 0) target[1] = L'\\';  // the long-name form
  if (link->flags & kRelativeLink) target = FolderOf(path) + target;
  return target;
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::wstring at = WideFromUtf8(path);
  if (at.empty()) return std::string();
  // As many reparse points as the system follows in one path.
  constexpr int kMostLinks = 63;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    const DWORD attributes = ::GetFileAttributesW(at.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
      return Utf8FromWide(at.c_str());
    // Opened through its links, the file tells its final name.
    std::wstring name = FinalName(at);
    if (!name.empty()) {
      // Without the long-name prefix where the name is short enough for every call of the
      // game; a longer one keeps it, as it lifts the limit.
      const std::wstring local = L"\\\\?\\", unc = L"\\\\?\\UNC\\";
      if (name.compare(0, unc.size(), unc) == 0 && name.size() - unc.size() + 2 < MAX_PATH)
        name = L"\\\\" + name.substr(unc.size());
      else if (name.compare(0, local.size(), local) == 0 && name.size() - local.size() < MAX_PATH)
        name = name.substr(local.size());
      return Utf8FromWide(name.c_str());
    }
    // A link whose target is missing: the next hop by the link's own data. A reparse point of
    // another kind that cannot be opened is no place to write.
    at = LinkTarget(at);
    if (at.empty()) return std::string();
  }
  return std::string();
}

bool HasOtherNames(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  if (wide.empty()) return false;
  HANDLE file = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool several = ::GetFileInformationByHandle(file, &info) && info.nNumberOfLinks > 1;
  ::CloseHandle(file);
  return several;
}

namespace {

HANDLE HandleOf(const InPlaceFile& file) { return reinterpret_cast<HANDLE>(file.handle); }

// A positioned transfer on a handle opened without overlapped I/O: the offset travels in the
// OVERLAPPED record and the call completes before it returns.
OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = DWORD(offset & 0xFFFFFFFFu);
  at.OffsetHigh = DWORD(offset >> 32);
  return at;
}

constexpr std::size_t kChunk = 1u << 30;

}  // namespace

bool OpenInPlace(const std::string& path, InPlaceFile& file) {
  const std::wstring wide = WideFromUtf8(path);
  if (wide.empty()) return false;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (DWORD access : {GENERIC_READ | GENERIC_WRITE, DWORD(GENERIC_WRITE)}) {
    WithRetries([&] {
      handle = ::CreateFileW(wide.c_str(), access, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      return handle != INVALID_HANDLE_VALUE;
    });
    file.readable = access & GENERIC_READ;
    if (handle != INVALID_HANDLE_VALUE) break;
  }
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &size)) {
    ::CloseHandle(handle);
    return false;
  }
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  file.size = std::uint64_t(size.QuadPart);
  return true;
}

bool ReadAt(InPlaceFile& file, std::uint64_t offset, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD want = DWORD(std::min(bytes.size() - done, kChunk));
    OVERLAPPED at = At(offset + done);
    DWORD got = 0;
    if (!::ReadFile(HandleOf(file), bytes.data() + done, want, &got, &at) || got == 0)
      return false;
    done += got;
  }
  return true;
}

bool WriteAt(InPlaceFile& file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD want = DWORD(std::min(bytes.size() - done, kChunk));
    OVERLAPPED at = At(offset + done);
    DWORD wrote = 0;
    if (!::WriteFile(HandleOf(file), bytes.data() + done, want, &wrote, &at) || wrote == 0)
      return false;
    done += wrote;
  }
  return true;
}

bool SetLength(InPlaceFile& file, std::uint64_t length) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = LONGLONG(length);
  return ::SetFileInformationByHandle(HandleOf(file), FileEndOfFileInfo, &end, sizeof end) != 0;
}

bool FlushToDisk(InPlaceFile& file) { return ::FlushFileBuffers(HandleOf(file)) != 0; }

bool CloseInPlace(InPlaceFile& file) {
  const bool ok = ::CloseHandle(HandleOf(file)) != 0;
  file.handle = -1;
  return ok;
}

}  // namespace platform::detail
