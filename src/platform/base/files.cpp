#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/allocation.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Converting may throw on Windows (text that is not UTF-8, a name with a lone UTF-16
// surrogate): such a path is then empty, and what is done with it fails as for a missing file.
fs::path ToPath(const std::string& utf8) {
  try {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
  } catch (...) {
    return fs::path();
  }
}

std::string FromPath(const fs::path& p) {
  try {
    std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
  } catch (...) {
    return std::string();
  }
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

ReadFault g_readFault = nullptr;
std::atomic<std::uint64_t> g_bytesRead{0};
std::atomic<std::uint64_t> g_atomicWrites{0};

// "pictaro-" and eight hex digits: the clock, a count and the address space's layout mixed, so
// that two processes writing into one folder rarely try the same name (and then try another).
std::string TempFileName() {
  static std::atomic<std::uint32_t> count{0};
  std::uint64_t mix = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (std::uint64_t(reinterpret_cast<std::uintptr_t>(&count)) << 7) ^
                      (std::uint64_t(count++) * 0x9E3779B97F4A7C15ull);
  mix ^= mix >> 29;
  mix *= 0xBF58476D1CE4E5B9ull;
  mix ^= mix >> 32;
  char name[32];
  std::snprintf(name, sizeof name, "pictaro-%08x", unsigned(mix & 0xFFFFFFFFu));
  return name + std::string(kTempSuffix);
}

}  // namespace

void SetReadFault(ReadFault fault) { g_readFault = fault; }

PathKind GetPathKind(const std::string& path) {
  std::error_code ec;
  fs::file_status st = fs::status(ToPath(path), ec);
  if (ec || st.type() == fs::file_type::not_found) return PathKind::Missing;
  if (st.type() == fs::file_type::regular) return PathKind::File;
  if (st.type() == fs::file_type::directory) return PathKind::Folder;
  return PathKind::Other;
}

std::optional<std::uint64_t> GetFileSize(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(ToPath(path), ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<std::vector<std::uint8_t>> ReadFileRange(const std::string& path,
                                                       std::uint64_t offset,
                                                       std::size_t length) {
  if (GetPathKind(path) != PathKind::File) return std::nullopt;
  if (g_readFault && g_readFault(path)) return std::nullopt;
  std::FILE* f = detail::OpenFile(path, "rb");
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  // The file's size from the open file itself, then to the offset.
#ifdef _WIN32
  const long long size = _fseeki64(f, 0, SEEK_END) == 0 ? _ftelli64(f) : -1;
  bool ok = _fseeki64(f, static_cast<long long>(offset), SEEK_SET) == 0;
#else
  const long long size = fseeko(f, 0, SEEK_END) == 0 ? static_cast<long long>(ftello(f)) : -1;
  bool ok = fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
  if (ok) {
    // What the file holds past the offset is read in one go; beyond that it grows in chunks,
    // so a length field that lies costs no more memory than the file holds.
    constexpr std::size_t kChunk = 1 << 20;
    const std::uint64_t held =
        size > 0 && static_cast<std::uint64_t>(size) > offset ? std::uint64_t(size) - offset : 0;
    std::size_t first = std::size_t(std::min<std::uint64_t>(held, length));
    while (bytes.size() < length) {
      std::size_t want = std::max(first, std::min(kChunk, length - bytes.size()));
      first = 0;
      std::size_t old = bytes.size();
      if (!TryResize(bytes, old + want)) {
        ok = false;
        break;
      }
      std::size_t got = std::fread(bytes.data() + old, 1, want, f);
      bytes.resize(old + got);
      if (got < want) {
        if (std::ferror(f)) ok = false;
        break;
      }
    }
  }
  std::fclose(f);
  g_bytesRead += bytes.size();
  if (!ok) return std::nullopt;
  return bytes;
}

std::uint64_t FileBytesRead() { return g_bytesRead; }

bool FileHolds(const std::string& path, std::span<const std::uint8_t> bytes) {
  // Asked of thousands of files at an exit: one read from the start, no seeks. Only a plain
  // file is opened (a pipe would wait for a writer).
  if (GetPathKind(path) != PathKind::File) return false;
  if (g_readFault && g_readFault(path)) return false;
  std::FILE* f = detail::OpenFile(path, "rb");
  if (!f) return false;
  // One byte more than expected tells a longer file from an equal one.
  std::vector<std::uint8_t> held(bytes.size() + 1);
  const std::size_t got = std::fread(held.data(), 1, held.size(), f);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  g_bytesRead += got;
  return ok && got == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t maxBytes) {
  auto size = GetFileSize(path);
  if (!size || *size > maxBytes) return std::nullopt;
  auto bytes = ReadFileRange(path, 0, static_cast<std::size_t>(*size));
  if (bytes && bytes->size() != *size) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::FILE* f = detail::OpenFile(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) RemoveFile(path);  // a full disk, say: better no file than a cut one
  return ok;
}

namespace {

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  return path.substr(0, path.find_last_of("/\\") + 1);
#else
  return path.substr(0, path.find_last_of('/') + 1);
#endif
}

// Over the file's own bytes, for a file whose every name must see them or whose folder takes no
// new file. The part beyond the old end goes first and is flushed: where the disk cannot hold
// it the old bytes are still untouched and the old length is put back. Only then are the old
// bytes overwritten, and the file is cut to the new length last. Should the overwrite fail
// halfway (a copy-on-write file system out of space, a failing disk), the old file read
// beforehand is put back.
bool WriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes) {
  detail::InPlaceFile file;
  if (!detail::OpenInPlace(path, file)) return false;
  const std::uint64_t oldSize = file.size;
  const std::uint64_t newSize = bytes.size();
  const std::size_t overlap = std::size_t(std::min(oldSize, newSize));
  std::vector<std::uint8_t> old;
  const bool kept = file.readable && oldSize <= SIZE_MAX && TryResize(old, std::size_t(oldSize)) &&
                    detail::ReadAt(file, 0, old);
  bool ok = true;
  if (newSize > oldSize)
    ok = detail::WriteAt(file, oldSize, bytes.subspan(overlap)) && detail::FlushToDisk(file);
  if (ok) {
    ok = detail::WriteAt(file, 0, bytes.first(overlap)) &&
         (newSize >= oldSize || detail::SetLength(file, newSize)) && detail::FlushToDisk(file);
    if (!ok && kept) detail::WriteAt(file, 0, old);
  }
  if (!ok) {
    detail::SetLength(file, oldSize);
    detail::FlushToDisk(file);
  }
  return detail::CloseInPlace(file) && ok;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                     BeforeRenameHook hook) {
  ++g_atomicWrites;
  // A player may keep the file elsewhere through a link (a synced folder): the link stays and
  // its target is replaced, by a temporary file beside it so that the rename stays on its disk.
  const std::string target = detail::FollowLinks(path);
  if (target.empty()) return false;
  // A rename would part a file from its other names, which would keep the old bytes.
  if (detail::HasOtherNames(target)) return WriteInPlace(target, bytes);
  const std::string folder = FolderOf(target);
  // A few names, should another writer hold the first.
  constexpr int kTempNameTries = 8;
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    const std::string temp = folder + TempFileName();
    const detail::NewFile made = detail::WriteNewFile(temp, bytes, target);
    if (made == detail::NewFile::NameTaken) continue;
    // The folder may allow no new file while the old file itself is writable (a read-only
    // portable folder with a writable settings file): write in place then.
    if (made == detail::NewFile::Refused)
      return GetPathKind(target) == PathKind::File && WriteInPlace(target, bytes);
    // A temporary file that could not be written whole (a full disk): the old file is kept.
    if (made == detail::NewFile::Failed) return false;
    if (hook && !hook(temp)) return false;
    if (detail::ReplaceFile(temp, target)) return true;
    RemoveFile(temp);
    return false;
  }
  return false;
}

std::uint64_t AtomicWrites() { return g_atomicWrites; }

void RemoveStaleTempFiles(const std::string& folder) {
  // A file kept elsewhere through a link is replaced beside its target, where a crash leaves
  // the temporary file: those folders are cleaned too.
  std::vector<std::string> folders = {folder};
  std::error_code ec;
  for (fs::directory_iterator it(ToPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_symlink(typeError) || typeError) continue;
    const std::string there = FolderOf(detail::FollowLinks(FromPath(it->path())));
    if (!there.empty() && std::find(folders.begin(), folders.end(), there) == folders.end())
      folders.push_back(there);
  }
  for (const std::string& f : folders) {
    for (const FolderEntry& e : ListFolder(f, kTempSuffix)) {
      if (e.isFile) RemoveFile(f + e.name);
    }
  }
}

bool FileNameFits(const std::string& name) {
  constexpr std::size_t kLimit = 255;
#ifdef _WIN32
  // UTF-16 units: one for each character, two for one beyond the Basic Multilingual Plane (a
  // four-byte UTF-8 sequence); continuation bytes add none.
  std::size_t units = 0;
  for (unsigned char byte : name) {
    if ((byte & 0xC0) == 0x80) continue;
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units <= kLimit;
#else
  return name.size() <= kLimit;
#endif
}

bool CreateFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directory(ToPath(path), ec);
  return !ec && GetPathKind(path) == PathKind::Folder;
}

bool CreateFolderTree(const std::string& path) {
  std::error_code ec;
  fs::create_directories(ToPath(path), ec);
  return GetPathKind(path) == PathKind::Folder;
}

bool RemoveFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(ToPath(path), ec) && !ec;
}

std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& suffix) {
  std::vector<FolderEntry> entries;
  const std::string suffixKey = FileNameKey(suffix);
  std::error_code ec;
  fs::directory_iterator it(ToPath(folder), ec);
  if (ec) return entries;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = FromPath(it->path().filename());
    if (!EndsWith(FileNameKey(name), suffixKey)) continue;
    std::error_code typeError;
    bool isFile = it->is_regular_file(typeError) && !typeError;
    entries.push_back({name, isFile});
  }
  return entries;
}

std::string TempFolder() {
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  std::string s = ec ? std::string(1, '.') : FromPath(p);
  if (s.empty() || s.back() != kSeparator) s += kSeparator;
  return s;
}

bool OutputFileCreate(OutputFile& file, const std::string& path) {
  OutputFileClose(file);
  file.handle = detail::OpenFile(path, "wb");
  return file.handle != nullptr;
}

bool OutputFileWrite(OutputFile& file, std::span<const std::uint8_t> bytes) {
  if (!file.handle) return false;
  auto* f = static_cast<std::FILE*>(file.handle);
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

bool OutputFileFlush(OutputFile& file) {
  if (!file.handle) return false;
  return std::fflush(static_cast<std::FILE*>(file.handle)) == 0;
}

void OutputFileClose(OutputFile& file) {
  if (file.handle) std::fclose(static_cast<std::FILE*>(file.handle));
  file.handle = nullptr;
}

}  // namespace platform
