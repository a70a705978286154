// POSIX side of the durable file writes, and of how file names are told apart.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

}  // namespace

bool WriteAndFlush(const std::string& path, std::span<const std::uint8_t> bytes, bool truncate) {
  int flags = O_WRONLY | O_CREAT | (truncate ? O_TRUNC : 0) | O_CLOEXEC;
  int fd = ::open(path.c_str(), flags, 0644);
  return fd >= 0 && WriteFlushClose(fd, bytes);
}

bool WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                  const std::string& like, bool& exists) {
  struct stat old {};
  const bool replacing = ::stat(like.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  exists = fd < 0 && errno == EEXIST;
  if (fd < 0) return false;
  bool ok = true;
  if (replacing) {
    // The new file takes the old one's place with its mode and, where we may, its owner.
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
      (void)!::fchown(fd, old.st_uid, old.st_gid);
  }
  ok = WriteFlushClose(fd, ok ? bytes : std::span<const std::uint8_t>()) && ok;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  // Make the rename itself durable: flush the folder entry.
  std::string folder = to.substr(0, to.find_last_of('/') + 1);
  if (folder.empty()) folder = ".";
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace platform::detail
