// The data folder's claim between two processes: the test holds a folder and a forked child
// plays the second start (fork: POSIX only).
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/data_folder.h"
#include "test_support.h"

namespace {

// Runs `step` in a child process; its result is the child's exit code (-1: it did not exit).
template <typename Step>
int InChild(Step step) {
  const pid_t pid = fork();
  if (pid == 0) _exit(step());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int ClaimInChild(const std::string& folder, bool askHolder) {
  return InChild([&] {
    const platform::FolderClaim claim = platform::ClaimDataFolder(folder);
    if (askHolder && claim == platform::FolderClaim::HeldByAnother)
      platform::AskHolderToComeForward();
    return int(claim);
  });
}

bool RequestArrives() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (platform::ComeForwardRequested()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(DataFolder, ASecondClaimFindsTheFolderHeldAndAsksTheHolderForward) {
  test::TempFolder folder, other;
  ASSERT_EQ(platform::ClaimDataFolder(folder.path), platform::FolderClaim::Held);
  struct stat before {};
  ASSERT_EQ(stat((folder.path + "Pictaro.lock").c_str(), &before), 0);
  EXPECT_EQ(before.st_size, 0);
  EXPECT_FALSE(platform::ComeForwardRequested());

  EXPECT_EQ(ClaimInChild(folder.path, true), int(platform::FolderClaim::HeldByAnother));
  EXPECT_TRUE(RequestArrives());
  EXPECT_FALSE(platform::ComeForwardRequested()) << "one request, answered once";
  // The second start left the lock file as it found it.
  struct stat after {};
  ASSERT_EQ(stat((folder.path + "Pictaro.lock").c_str(), &after), 0);
  EXPECT_EQ(after.st_size, 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  // Another folder is another game's; and a folder let go can be claimed at once.
  EXPECT_EQ(ClaimInChild(other.path, false), int(platform::FolderClaim::Held));
  platform::ReleaseDataFolder();
  EXPECT_EQ(ClaimInChild(folder.path, false), int(platform::FolderClaim::Held));
}

TEST(DataFolder, AFolderWithoutRoomForALockIsPlayedUnguarded) {
  test::TempFolder folder;
  EXPECT_EQ(platform::ClaimDataFolder(folder.path + "missing/"),
            platform::FolderClaim::NotLockable);
  EXPECT_FALSE(std::filesystem::exists(folder.path + "missing"));
  platform::ReleaseDataFolder();
}

}  // namespace
#endif
