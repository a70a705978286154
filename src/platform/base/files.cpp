#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/allocation.h"

namespace platform {

namespace {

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

namespace {

// `name` in `folder`, with a separator between them where the folder string has none.
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/' || folder.back() == kSeparator) return folder + name;
#ifdef _WIN32
  if (folder.back() == ':') return folder + name;  // a drive's current folder ("C:")
#endif
  return folder + kSeparator + name;
}

}  // namespace

void RemoveStaleTempFiles(const std::string& folder) {
  // A file kept elsewhere through a link is replaced beside its target, where a crash leaves
  // the temporary file: those folders are cleaned too.
  std::vector<std::string> folders = {folder};
  for (const detail::ListedEntry& e : detail::ListEntries(folder)) {
    if (e.kind != detail::EntryKind::Link) continue;
    const std::string there = FolderOf(detail::FollowLinks(InFolder(folder, e.name)));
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
  return detail::MakeFolder(path) && GetPathKind(path) == PathKind::Folder;
}

bool CreateFolderTree(const std::string& path) {
  // Level by level from the top; a level that is there already, or cannot be made, is judged
  // by the last check alone.
#ifdef _WIN32
  const char* separators = "/\\";
#else
  const char* separators = "/";
#endif
  for (std::size_t at = path.find_first_of(separators, 1); at != std::string::npos;
       at = path.find_first_of(separators, at + 1))
    detail::MakeFolder(path.substr(0, at));
  detail::MakeFolder(path);
  return GetPathKind(path) == PathKind::Folder;
}

std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& suffix) {
  std::vector<FolderEntry> entries;
  const std::string suffixKey = FileNameKey(suffix);
  for (detail::ListedEntry& e : detail::ListEntries(folder)) {
    if (!EndsWith(FileNameKey(e.name), suffixKey)) continue;
    // A link counts as what it leads to; a listing that does not tell asks the path itself.
    const bool isFile = e.kind == detail::EntryKind::File ||
                        ((e.kind == detail::EntryKind::Link || e.kind == detail::EntryKind::Unknown) &&
                         GetPathKind(InFolder(folder, e.name)) == PathKind::File);
    entries.push_back({std::move(e.name), isFile});
  }
  return entries;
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
