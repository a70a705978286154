// Memory that runs out while the game runs: the real program under an address-space limit, and
// the screenshot memory and background worker of the platform with no room left.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/image.h"
#include "platform/parallel.h"
#include "platform/screen.h"
#include "robustness/address_space.h"
#include "test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

struct LimitedRun {
  int limitMb = 0;
  pid_t pid = -1;
  std::string home;
  int status = 0;
  bool ended = false;
};

// Frames the program has presented, as its frame counter last wrote them.
long FramesShown(const LimitedRun& run) {
  std::ifstream in(run.home + "frames");
  long frames = 0;
  in >> frames;
  return frames;
}

TEST(MemoryLimits, TheProgramRunsOrEndsThroughItsBoxAtEveryLimit) {
#ifdef PICTARO_ASAN
  GTEST_SKIP() << "AddressSanitizer needs the address space this test takes away";
#else
  // Steps that land on each of start-up's large allocations (the screen, the screenshot
  // memory, the threads, the assets, the browser's thumbnails) up to enough for everything,
  // all at once, each in a home of its own. The music is off: the music decoder does not check
  // its allocations and crashes on its own thread when one fails (below the lowest step at
  // start-up, and at any step when another thread's allocation takes the last room).
  std::vector<test::TempFolder> homes(16);
  std::vector<LimitedRun> runs;
  for (int i = 0; i < int(homes.size()); ++i) {
    LimitedRun run;
    run.limitMb = 120 + 20 * i;
    run.home = homes[std::size_t(i)].path;
    const std::string userDir = run.home + ".local/share/orvanel game studio/Pictaro!/";
    std::filesystem::create_directories(userDir);
    test::WriteText(userDir + "Pictaro.prefs",
                    "\xEF\xBB\xBF\r\n[Settings]\r\nLanguage = en_GB\r\nMusic = 0\r\n");
    const std::string program = std::string(PICTARO_DIST_DIR) + "/pictaro";
    const std::string boxes = "--platform-record-message-boxes=" + run.home + "boxes";
    const std::string frames = "--platform-frame-counter=" + run.home + "frames";
    run.pid = fork();
    if (run.pid == 0) {
      setenv("HOME", run.home.c_str(), 1);
      unsetenv("XDG_DATA_HOME");
      rlimit limit{};
      getrlimit(RLIMIT_AS, &limit);
      limit.rlim_cur = rlim_t(run.limitMb) << 20;
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(120);
      execl(program.c_str(), program.c_str(), "/LOG", boxes.c_str(), frames.c_str(), nullptr);
      _exit(127);
    }
    ASSERT_GT(run.pid, 0);
    runs.push_back(run);
  }
  // Each has a second of frames, or has ended by itself, before it is asked to end.
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  for (LimitedRun& run : runs) {
    while (Clock::now() < deadline && FramesShown(run) < 60) {
      if (waitpid(run.pid, &run.status, WNOHANG) == run.pid) {
        run.ended = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!run.ended) kill(run.pid, SIGTERM);
  }
  int reachedPlay = 0;
  for (LimitedRun& run : runs) {
    if (!run.ended) {
      const auto ending = Clock::now() + std::chrono::seconds(20);
      while (Clock::now() < ending && waitpid(run.pid, &run.status, WNOHANG) != run.pid)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (Clock::now() >= ending) {
        kill(run.pid, SIGKILL);
        waitpid(run.pid, &run.status, 0);
        ADD_FAILURE() << run.limitMb << " MB: did not end when asked";
        continue;
      }
    }
    SCOPED_TRACE(std::to_string(run.limitMb) + " MB");
    if (!WIFEXITED(run.status)) {
      ADD_FAILURE() << "ended by signal " << WTERMSIG(run.status);
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    const std::string boxes = test::ReadText(run.home + "boxes");
    if (FramesShown(run) >= 60 && boxes.empty()) {
      ++reachedPlay;
    } else {
      // Ended before its frames: through the fatal box, titled and saying something.
      EXPECT_EQ(boxes.rfind("Pictaro!::", 0), 0u) << boxes;
      const std::size_t lineEnd = boxes.find('\n');
      ASSERT_NE(lineEnd, std::string::npos) << boxes;
      EXPECT_GT(boxes.size(), lineEnd + 2) << "a box without a message: " << boxes;
    }
  }
  EXPECT_GT(reachedPlay, 0) << "no limit was enough to play: the steps test nothing";
#endif
}

// In a fresh process (a test's threads are its own) with almost no address space left: the
// screenshot memory fails without throwing, and a background job still runs, on the caller's
// thread when no worker can be started.
TEST(MemoryLimits, ScreenshotMemoryAndBackgroundJobsWithNoRoom) {
#ifdef PICTARO_ASAN
  GTEST_SKIP() << "AddressSanitizer needs the address space this test takes away";
#else
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const long long used = test::AddressSpaceInUse();
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(used + (2 << 20));  // less than a thread's stack
    if (used == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(100);
    int failed = 0;
    platform::GrabbedFrame frame;
    if (frame.Reserve(7680, 4320) || frame.pixels) failed |= 1;
    platform::GrabbedFrame held;
    held.width = 7680;
    held.height = 4320;
    held.pixels.reset(new (std::nothrow) std::uint8_t[16]);
    platform::Image image;
    if (held.pixels && held.ToImage(image)) failed |= 2;
    std::atomic<bool> ran{false};
    platform::RunInBackground([&ran] {
      ran = true;
      return true;
    });
    platform::WaitForBackgroundJobs();
    const std::vector<bool> results = platform::FinishedBackgroundJobs();
    if (!ran || results != std::vector<bool>{true}) failed |= 4;
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 reserve, 2 image, 4 background job";
#endif
}

}  // namespace

#endif  // _WIN32
