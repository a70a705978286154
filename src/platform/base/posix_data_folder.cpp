// Linux side of the data folder's claim: a POSIX record lock on "Pictaro.lock" in the folder.
// The lock dies with the process that holds it, so a crash never leaves the folder claimed, and
// the system names the holder (F_GETLK), which the second start signals to come forward.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>

#include "platform/data_folder.h"

namespace platform {
namespace {

constexpr const char* kLockFileName = "Pictaro.lock";

int g_lockFd = -1;
pid_t g_holder = 0;
volatile std::sig_atomic_t g_comeForward = 0;

void OnComeForward(int) { g_comeForward = 1; }

// Before the folder is held: a request that arrives once it is must not end the process,
// which is what the signal does by default.
void ListenForRequests() {
  struct sigaction action {};
  action.sa_handler = OnComeForward;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGUSR1, &action, nullptr);
}

std::string CommandName(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// Only a process of our own name is signalled: to another one the signal could be fatal.
bool IsThisGame(pid_t pid) {
  if (pid <= 0) return false;
  const std::string theirs = CommandName(std::to_string(pid));
  return !theirs.empty() && theirs == CommandName("self");
}

}  // namespace

FolderClaim ClaimDataFolder(const std::string& folder) {
  ReleaseDataFolder();
  ListenForRequests();
  const std::string path = folder + kLockFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return FolderClaim::NotLockable;
  // The holder may end between the failed lock and the question who holds it: try again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &lock) == 0) {
      g_lockFd = fd;
      return FolderClaim::Held;
    }
    if (errno != EACCES && errno != EAGAIN) break;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &probe) != 0) break;
    if (probe.l_type == F_UNLCK) continue;
    g_holder = probe.l_pid;  // 0 when the holder lives in another process namespace
    ::close(fd);
    return FolderClaim::HeldByAnother;
  }
  ::close(fd);
  return FolderClaim::NotLockable;
}

void ReleaseDataFolder() {
  if (g_lockFd >= 0) ::close(g_lockFd);  // closing lets the lock go
  g_lockFd = -1;
  g_holder = 0;
}

void AskHolderToComeForward() {
  if (IsThisGame(g_holder)) ::kill(g_holder, SIGUSR1);
}

bool ComeForwardRequested() {
  if (!g_comeForward) return false;
  g_comeForward = 0;
  return true;
}

bool FolderWritable(const std::string& folder) {
  return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace platform
