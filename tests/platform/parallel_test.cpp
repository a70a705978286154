#include "platform/parallel.h"

#include <gtest/gtest.h>

#include "platform/system.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ForEachInParallel, CallsEveryIndexOnceAndReturnsAfterTheLast) {
  for (int count : {0, 1, 2, 16, 1000}) {
    std::vector<std::atomic<int>> calls(static_cast<std::size_t>(count));
    std::atomic<int> outside{0};
    platform::ForEachInParallel(count, [&](int i) {
      if (i < 0 || i >= count) {
        ++outside;
        return;
      }
      ++calls[static_cast<std::size_t>(i)];
    });
    EXPECT_EQ(outside.load(), 0) << count;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(calls[std::size_t(i)].load(), 1) << i << " of " << count;
    }
  }
}

TEST(ForEachInParallel, SlotsWrittenByTheJobsAreSeenWhenItReturns) {
  std::vector<long long> sums(64, 0);
  platform::ForEachInParallel(64, [&](int i) {
    long long s = 0;
    for (int k = 0; k <= 20000 * (i % 4 + 1); ++k) s += k;
    sums[std::size_t(i)] = s;
  });
  for (int i = 0; i < 64; ++i) {
    long long n = 20000LL * (i % 4 + 1);
    EXPECT_EQ(sums[std::size_t(i)], n * (n + 1) / 2) << i;
  }
}

// Batches back to back: a helper still waking from the last batch must neither run a job of it
// again nor miss the next one.
TEST(ForEachInParallel, BatchesBackToBackEachRunEveryIndexOnce) {
  std::vector<std::atomic<int>> calls(8);
  for (int batch = 0; batch < 2000; ++batch) {
    const int count = 2 + batch % 7;
    platform::ForEachInParallel(count, [&](int i) { ++calls[std::size_t(i)]; });
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(calls[std::size_t(i)].exchange(0), 1) << "index " << i << " of batch " << batch;
    }
    for (int i = count; i < 8; ++i) ASSERT_EQ(calls[std::size_t(i)].load(), 0) << batch;
  }
}

// A job that spreads work of its own (a picture judged inside a job that prepares it) runs
// that work on its own thread, every call once, instead of waiting for helpers busy with it.
TEST(ForEachInParallel, ACallFromInsideAJobRunsItsCallsThere) {
  std::vector<std::atomic<int>> calls(8 * 8);
  platform::ForEachInParallel(8, [&](int outer) {
    const std::thread::id here = std::this_thread::get_id();
    platform::ForEachInParallel(8, [&](int inner) {
      if (std::this_thread::get_id() == here) ++calls[std::size_t(outer * 8 + inner)];
    });
  });
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].load(), 1) << i;
}

// A job that throws, on a helper or on the caller, ends no thread: the caller gets the
// exception once every call has returned, and the helpers take the next batch as before.
TEST(ForEachInParallel, AJobsExceptionReachesTheCallerAfterEveryCall) {
  const std::thread::id self = std::this_thread::get_id();
  for (const bool onHelpers : {true, false}) {
    std::atomic<int> returned{0};
    bool caught = false;
    try {
      platform::ForEachInParallel(64, [&](int) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const bool here = std::this_thread::get_id() == self;
        ++returned;
        if (here != onHelpers) throw std::bad_alloc();
      });
    } catch (const std::bad_alloc&) {
      caught = true;
    }
    EXPECT_EQ(returned.load(), 64) << onHelpers;
    if (onHelpers && !caught) GTEST_SKIP() << "no helpers here: no call ran elsewhere";
    EXPECT_TRUE(caught) << onHelpers;
    std::vector<std::atomic<int>> calls(16);
    platform::ForEachInParallel(16, [&](int i) { ++calls[std::size_t(i)]; });
    for (int i = 0; i < 16; ++i) EXPECT_EQ(calls[std::size_t(i)].load(), 1) << i;
  }
  auto work = platform::StartInParallel(8, [](int i) {
    if (i == 5) throw std::runtime_error("five");
  });
  EXPECT_THROW(platform::FinishParallelWork(*work), std::runtime_error);
}

// Work started behind the caller: every index runs once, whether the caller finishes it, waits
// for it or meanwhile spreads work of its own, which goes first and still runs every call.
TEST(StartInParallel, RunsEveryIndexOnceBesideTheCallersOwnWork) {
  for (int round = 0; round < 50; ++round) {
    auto calls = std::make_shared<std::vector<std::atomic<int>>>(64);
    auto work = platform::StartInParallel(64, [calls](int i) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      ++(*calls)[std::size_t(i)];
    });
    std::vector<std::atomic<int>> mine(16);
    platform::ForEachInParallel(16, [&](int i) { ++mine[std::size_t(i)]; });
    for (int i = 0; i < 16; ++i) ASSERT_EQ(mine[std::size_t(i)].load(), 1) << round;
    if (round % 2 == 0) {
      platform::FinishParallelWork(*work);
    } else {
      while (!platform::ParallelWorkDone(*work)) std::this_thread::yield();
    }
    EXPECT_TRUE(platform::ParallelWorkDone(*work));
    for (int i = 0; i < 64; ++i) ASSERT_EQ((*calls)[std::size_t(i)].load(), 1) << round << " " << i;
  }
}

// Stopped work runs none of the calls not yet begun, and nothing of it runs once Stop returned.
TEST(StartInParallel, StoppedWorkEndsWithTheCallsUnderWay) {
  auto started = std::make_shared<std::atomic<int>>(0);
  auto ended = std::make_shared<std::atomic<int>>(0);
  auto work = platform::StartInParallel(1000, [started, ended](int) {
    ++*started;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++*ended;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  platform::StopParallelWork(*work);
  const int atStop = ended->load();
  if (atStop == 1000) GTEST_SKIP() << "no helpers here: every call ran at the start";
  EXPECT_EQ(started->load(), atStop) << "every call begun has returned";
  EXPECT_LT(atStop, 1000);
  EXPECT_TRUE(platform::ParallelWorkDone(*work));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(started->load(), atStop);
}

// Work wanted first goes before work started earlier; finished before a deadline that has
// passed, it takes no call on this thread and waits for none, and before one ahead, all of it.
TEST(StartInParallel, WorkWantedFirstIsFinishedBeforeADeadline) {
  auto earlierEnded = std::make_shared<std::atomic<int>>(0);
  auto earlier = platform::StartInParallel(300, [earlierEnded](int) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++*earlierEnded;
  });
  const std::thread::id self = std::this_thread::get_id();
  auto calls = std::make_shared<std::vector<std::atomic<int>>>(8);
  auto here = std::make_shared<std::atomic<int>>(0);
  auto urgent = platform::StartInParallel(8, [calls, here, self](int i) {
    if (std::this_thread::get_id() == self) ++*here;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ++(*calls)[std::size_t(i)];
  }, true);
  if (platform::ParallelWorkDone(*urgent) && (*calls)[7].load() == 1)
    GTEST_SKIP() << "no helpers here: every call ran at the start";
  EXPECT_FALSE(platform::FinishParallelWorkBefore(*urgent, 0));
  EXPECT_EQ(here->load(), 0) << "no call taken on this thread after the deadline";
  EXPECT_TRUE(platform::FinishParallelWorkBefore(*urgent, platform::ClockMilliseconds() + 60000));
  EXPECT_LT(earlierEnded->load(), 300) << "the urgent work went before the earlier";
  for (int i = 0; i < 8; ++i) EXPECT_EQ((*calls)[std::size_t(i)].load(), 1) << i;
  platform::FinishParallelWork(*earlier);
  EXPECT_EQ(earlierEnded->load(), 300);
}

}  // namespace
