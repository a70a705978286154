// POSIX side of the files and folders: what a path is, folders and their listing, the durable
// file writes, and how file names are told apart.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace platform {

// Linux file systems tell every byte apart, letter case included.
std::string FileNameKey(const std::string& name) { return name; }

// Links followed, as every other call of the game that opens the path does.
PathKind GetPathKind(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return PathKind::Missing;
  if (S_ISREG(st.st_mode)) return PathKind::File;
  if (S_ISDIR(st.st_mode)) return PathKind::Folder;
  return PathKind::Other;
}

std::optional<std::uint64_t> GetFileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return std::uint64_t(st.st_size);
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

std::string TempFolder() {
  // The variables that name it, in the order the C++ library reads them; /tmp without them.
  std::string folder = "/tmp";
  for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
    if (const char* value = ::secure_getenv(name)) {
      folder = value;
      break;
    }
  }
  if (GetPathKind(folder) != PathKind::Folder) folder = ".";
  if (folder.back() != kSeparator) folder += kSeparator;
  return folder;
}

}  // namespace platform

namespace platform::detail {

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool MakeFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

std::vector<ListedEntry> ListEntries(const std::string& folder) {
  std::vector<ListedEntry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return entries;
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  const std::size_t folderLength = path.size();
  while (const dirent* d = ::readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    EntryKind kind = EntryKind::Other;
    unsigned char type = d->d_type;
    if (type == DT_UNKNOWN) {
      // A file system that keeps no type in its folders: the entry itself, not followed.
      path.resize(folderLength);
      path += name;
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) type = DT_UNKNOWN;
      else if (S_ISREG(st.st_mode)) type = DT_REG;
      else if (S_ISDIR(st.st_mode)) type = DT_DIR;
      else if (S_ISLNK(st.st_mode)) type = DT_LNK;
      else type = DT_FIFO;  // any other kind
    }
    if (type == DT_REG) kind = EntryKind::File;
    else if (type == DT_DIR) kind = EntryKind::Folder;
    else if (type == DT_LNK) kind = EntryKind::Link;
    else if (type == DT_UNKNOWN) kind = EntryKind::Unknown;
    entries.push_back({name, kind});
  }
  ::closedir(dir);
  return entries;
}

namespace {

// Writes every byte, flushes them to the disk and closes the file.
bool WriteFlushClose(int fd, std::span<const std::uint8_t> bytes) {
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

std::string FolderOf(const std::string& path) {
  return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace

NewFile WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                     const std::string& like) {
  struct stat old {};
  const bool replacing = ::stat(like.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return NewFile::NameTaken;
    // A folder that forbids new files, as against a disk too full for one.
    return errno == EACCES || errno == EPERM || errno == EROFS ? NewFile::Refused
                                                               : NewFile::Failed;
  }
  bool ok = true;
  if (replacing) {
    // The new file takes the old one's place with its mode and, where we may, its owner.
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
      (void)!::fchown(fd, old.st_uid, old.st_gid);
  }
  ok = WriteFlushClose(fd, ok ? bytes : std::span<const std::uint8_t>()) && ok;
  if (!ok) ::unlink(path.c_str());
  return ok ? NewFile::Written : NewFile::Failed;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  // Make the rename itself durable: flush the folder entry.
  std::string folder = FolderOf(to);
  if (folder.empty()) folder = ".";
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::string FollowLinks(const std::string& path) {
  std::string at = path;
  // As many links as the system follows in one path before it calls them a loop.
  constexpr int kMostLinks = 40;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string target(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0 || std::size_t(n) >= target.size()) return std::string();
    target.resize(std::size_t(n));
    // A relative target is relative to the folder that holds the link.
    at = target[0] == '/' ? target : FolderOf(at) + target;
  }
  return std::string();
}

bool HasOtherNames(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

bool OpenInPlace(const std::string& path, InPlaceFile& file) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  file.readable = fd >= 0;
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  file.handle = fd;
  file.size = std::uint64_t(st.st_size);
  return true;
}

bool ReadAt(InPlaceFile& file, std::uint64_t offset, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(int(file.handle), bytes.data() + done, bytes.size() - done,
                        off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

bool WriteAt(InPlaceFile& file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(int(file.handle), bytes.data() + done, bytes.size() - done,
                         off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

bool SetLength(InPlaceFile& file, std::uint64_t length) {
  return ::ftruncate(int(file.handle), off_t(length)) == 0;
}

bool FlushToDisk(InPlaceFile& file) { return ::fsync(int(file.handle)) == 0; }

bool CloseInPlace(InPlaceFile& file) {
  const bool ok = ::close(int(file.handle)) == 0;
  file.handle = -1;
  return ok;
}

}  // namespace platform::detail
