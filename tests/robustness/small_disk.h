// A small file system of its own (tmpfs) mounted on a test's empty folder while it lives, for
// a test that fills it up to see what the game's writes do on a full disk. Mounting needs the
// rights the tests have as root; where the system does not allow it, `mounted` is false and
// `why` says so.
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace test {

struct SmallDisk {
  SmallDisk(const std::string& folder, std::size_t bytes) : path(folder) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted = ::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!mounted) why = "cannot mount a small tmpfs here: " + std::string(std::strerror(errno));
  }
  ~SmallDisk() {
    if (mounted) ::umount2(path.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Writes a filler file until the disk takes no further byte; true when it ends full.
  bool Fill() {
    const int fd = ::open((path + "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'f');
    for (std::size_t want = block.size(); want > 0;) {
      const ssize_t n = ::write(fd, block.data(), want);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != ENOSPC) break;
      if (n <= 0) want /= 2;  // the last block's room, down to its last byte
    }
    ::close(fd);
    // A new file of one byte finds no room.
    const int probe = ::open((path + "probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (probe < 0) return errno == ENOSPC;
    const bool full = ::write(probe, "x", 1) < 0 && errno == ENOSPC;
    ::close(probe);
    ::unlink((path + "probe").c_str());
    return full;
  }

  std::string path;  // ends in '/'
  bool mounted = false;
  std::string why;
};

}  // namespace test
#endif
