// Files and folders. Paths are UTF-8 text; folder strings end in kSeparator.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

enum class PathKind { Missing, File, Folder, Other };

PathKind GetPathKind(const std::string& path);
std::optional<std::uint64_t> GetFileSize(const std::string& path);

// Test hook: while set, a read of a file for which it returns true fails as the read of a file
// the game may not read does (the tests run as root, whom no file mode keeps out).
using ReadFault = bool (*)(const std::string& path);
void SetReadFault(ReadFault fault);

// Bytes read by ReadWholeFile and ReadFileRange since the start, on every thread: a test can
// tell what an operation read.
std::uint64_t FileBytesRead();

// Whether the file holds exactly these bytes, no more and no fewer; false when it cannot be read.
bool FileHolds(const std::string& path, std::span<const std::uint8_t> bytes);

// Reads a whole file; fails when it is missing, unreadable or larger than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t maxBytes);
// Reads up to `length` bytes from `offset`; the result may be shorter at the end of the file.
std::optional<std::vector<std::uint8_t>> ReadFileRange(const std::string& path,
                                                       std::uint64_t offset,
                                                       std::size_t length);

// Creates or truncates the file and writes the bytes (not atomic: for the font's copy and
// files of the tests and tools). A file that cannot be written whole is removed: no empty or
// cut file is left.
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Test hook for the atomic replace: called after the temporary file is written and flushed,
// before it is renamed over the target; returning false simulates a crash at that point.
using BeforeRenameHook = bool (*)(const std::string& tempPath);

// Replaces `path` as a whole: temporary file in the same folder, flushed, then renamed over the
// old file, whose permissions the new one keeps. A symbolic link at `path` stays: the file it
// leads to is replaced, beside itself. A file with further names (hard links) is written over
// in place so that every name sees the new bytes, and so is the file of a folder that allows no
// new file (a read-only portable folder with a writable settings file). A write that cannot be
// completed (a full disk) fails and leaves the old file as it was; an in place write never
// shortens the old file before every new byte is down.
bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                     BeforeRenameHook hook = nullptr);
// Calls of WriteFileAtomic since the start, on every thread: each costs a flush and a rename,
// so a test can tell how many files an operation replaced.
std::uint64_t AtomicWrites();
// The suffix of our own temporary files; never read as a save. Their names are short and of
// one length ("pictaro-" and eight hex digits before it), so a file whose own name is near the
// file system's 255-byte limit can still be replaced.
inline constexpr const char* kTempSuffix = ".pictaro-tmp";
// Removes stale temporary files of ours left by a crash in `folder` and beside the targets of
// the links it holds.
void RemoveStaleTempFiles(const std::string& folder);

// Whether `name`, one component of a path, is within the system's limit on a file name: 255
// bytes on Linux, 255 UTF-16 units on Windows.
bool FileNameFits(const std::string& name);

bool CreateFolder(const std::string& path);
// Creates every missing folder on the path, level by level.
bool CreateFolderTree(const std::string& path);
bool RemoveFile(const std::string& path);

// A file name as this system tells names apart; two names with the same key are one file.
// Linux: the name itself, letter case counts. Windows, whose file systems ignore letter case:
// the name in capitals by the file system's own casing table.
std::string FileNameKey(const std::string& name);

struct FolderEntry {
  std::string name;
  bool isFile = false;
};
// Entries of `folder` whose name ends in `suffix` as the system matches "*" + suffix (by
// FileNameKey: letter case counts on Linux, not on Windows), in the order the system lists them.
std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& suffix);

// The system's temporary folder, ending in kSeparator.
std::string TempFolder();

// A file kept open for appending lines (the diagnostic log).
struct OutputFile {
  void* handle = nullptr;
};
bool OutputFileCreate(OutputFile& file, const std::string& path);
bool OutputFileWrite(OutputFile& file, std::span<const std::uint8_t> bytes);
bool OutputFileFlush(OutputFile& file);
void OutputFileClose(OutputFile& file);

// OS-specific primitives behind WriteFileAtomic (posix_files.cpp, win32_files.cpp).
namespace detail {
// What came of writing a new file: written and flushed, its name taken by another file, the
// folder refusing new files (permissions, a read-only medium), or a write that failed (a full
// disk, a missing folder).
enum class NewFile { Written, NameTaken, Refused, Failed };
// Creates `path` new (touching nothing when it exists), with the permissions of the file `like`
// when there is one, and writes and flushes the bytes; a failed write removes it.
NewFile WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                     const std::string& like);
// Renames `from` over `to`, durably; on Windows the replaced file's security and attributes
// pass to the new one.
bool ReplaceFile(const std::string& from, const std::string& to);
// The file that the symbolic links at `path` lead to, `path` itself when it is no link (or is
// missing); a dangling link gives its missing target. Empty when the links loop or cannot be
// followed: nothing is then to be written in their place.
std::string FollowLinks(const std::string& path);
// True when the file at `path` has more than one name (hard links).
bool HasOtherNames(const std::string& path);

// An existing regular file opened for writing over its bytes (and reading them, when allowed).
struct InPlaceFile {
  std::intptr_t handle = -1;
  bool readable = false;
  std::uint64_t size = 0;
};
bool OpenInPlace(const std::string& path, InPlaceFile& file);
bool ReadAt(InPlaceFile& file, std::uint64_t offset, std::span<std::uint8_t> bytes);
bool WriteAt(InPlaceFile& file, std::uint64_t offset, std::span<const std::uint8_t> bytes);
bool SetLength(InPlaceFile& file, std::uint64_t length);
bool FlushToDisk(InPlaceFile& file);
bool CloseInPlace(InPlaceFile& file);

std::FILE* OpenFile(const std::string& path, const char* mode);

// Makes one folder; true when made or when something of that name is there already.
bool MakeFolder(const std::string& path);

// What a folder's listing tells of an entry without following it: a symbolic link stays a
// link; Unknown where the listing does not say.
enum class EntryKind { File, Folder, Link, Other, Unknown };
struct ListedEntry {
  std::string name;
  EntryKind kind = EntryKind::Unknown;
};
// Every entry of `folder` but "." and "..", in the order the system lists them; none when the
// folder cannot be read.
std::vector<ListedEntry> ListEntries(const std::string& folder);
}  // namespace detail

}  // namespace platform
