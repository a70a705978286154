// POSIX side of the durable file writes, and of how file names are told apart.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/files.h"

namespace platform {

// Linux file systems tell every byte apart, letter case included.
std::string FileNameKey(const std::string& name) { return name; }

}  // namespace platform

namespace platform::detail {

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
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
