#include "platform/parallel.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {
namespace {

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Every thread bumps the same coverage counters, and the cache lines they share make helpers
// ten times slower than none.
constexpr int kMaxThreads = 1;
#else
constexpr int kMaxThreads = 4;
#endif
int g_mostThreads = kMaxThreads;

// The helpers and the batch of jobs they share. Everything below is guarded by `lock`; a job
// itself runs without it.
struct Pool {
  SDL_mutex* lock = nullptr;
  SDL_cond* wake = nullptr;  // a new batch for the helpers
  SDL_cond* idle = nullptr;  // a helper has left the batch
  int helpers = 0;
  bool tried = false;
  const std::function<void(int)>* job = nullptr;
  int count = 0;
  int next = 0;
  unsigned batch = 0;
  int busy = 0;  // helpers inside the current batch
};
Pool g_pool;
// Set on a thread while it runs a job: a call from inside one runs its own jobs in order there.
thread_local bool t_inJob = false;

// Runs jobs of the current batch until none is left: entered and left with the lock held.
void TakeJobs(Pool& pool) {
  while (pool.next < pool.count) {
    const int i = pool.next++;
    SDL_UnlockMutex(pool.lock);
    t_inJob = true;
    (*pool.job)(i);
    t_inJob = false;
    SDL_LockMutex(pool.lock);
  }
}

int Helper(void*) {
  Pool& pool = g_pool;
  SDL_LockMutex(pool.lock);
  // Batches are counted from 1, and the first may be posted before this thread has run: a
  // helper that began from the batch it found would sit that one out.
  unsigned seen = 0;
  for (;;) {
    while (pool.batch == seen) SDL_CondWait(pool.wake, pool.lock);
    // A helper woken late may find its batch over (nothing left to take) or a newer one.
    seen = pool.batch;
    ++pool.busy;
    TakeJobs(pool);
    --pool.busy;
    SDL_CondSignal(pool.idle);
  }
}

bool HaveHelpers() {
  Pool& pool = g_pool;
  if (pool.tried) return pool.helpers > 0;
  pool.tried = true;
  const int wanted = std::min(SDL_GetCPUCount(), g_mostThreads) - 1;
  if (wanted <= 0) return false;
  pool.lock = SDL_CreateMutex();
  pool.wake = SDL_CreateCond();
  pool.idle = SDL_CreateCond();
  if (!pool.lock || !pool.wake || !pool.idle) return false;
  for (int t = 0; t < wanted; ++t) {
    SDL_Thread* thread = SDL_CreateThread(Helper, "helper", nullptr);
    if (!thread) break;
    SDL_DetachThread(thread);  // they wait for work until the process ends
    ++pool.helpers;
  }
  return pool.helpers > 0;
}

}  // namespace

void SetMostParallelThreads(int threads) {
  if (kMaxThreads > 1 && !g_pool.tried) g_mostThreads = std::max(1, threads);
}

void ForEachInParallel(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (count == 1 || t_inJob || !HaveHelpers()) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  Pool& pool = g_pool;
  SDL_LockMutex(pool.lock);
  pool.job = &job;
  pool.count = count;
  pool.next = 0;
  ++pool.batch;
  SDL_CondBroadcast(pool.wake);
  TakeJobs(pool);
  while (pool.busy > 0) SDL_CondWait(pool.idle, pool.lock);
  pool.job = nullptr;
  pool.count = 0;
  pool.next = 0;
  SDL_UnlockMutex(pool.lock);
}

namespace {

// The background jobs not yet started and the results not yet collected, guarded by `lock`.
struct Background {
  std::mutex lock;
  struct Job {
    std::function<bool()> run;
    bool reported = true;
  };
  std::deque<Job> waiting;
  std::vector<bool> results;
  bool draining = false;  // a worker is taking jobs
  std::thread worker;
  ~Background() {
    if (worker.joinable()) worker.join();
  }
};

Background& TheBackground() {
  static Background background;
  return background;
}

void DrainBackground() {
  Background& b = TheBackground();
  for (;;) {
    Background::Job job;
    {
      std::lock_guard<std::mutex> hold(b.lock);
      if (b.waiting.empty()) {
        b.draining = false;
        return;
      }
      job = std::move(b.waiting.front());
      b.waiting.pop_front();
    }
    const bool ok = job.run();
    job.run = nullptr;  // what the job holds is let go before its result is seen
    std::lock_guard<std::mutex> hold(b.lock);
    if (job.reported) b.results.push_back(ok);
  }
}

}  // namespace

void RunInBackground(std::function<bool()> job, bool reported) {
  Background& b = TheBackground();
  std::lock_guard<std::mutex> hold(b.lock);
  b.waiting.push_back({std::move(job), reported});
  if (b.draining) return;
  // A worker that found nothing left has returned or is about to: nothing holds it back.
  if (b.worker.joinable()) b.worker.join();
  b.draining = true;
  b.worker = std::thread(DrainBackground);
}

std::vector<bool> FinishedBackgroundJobs() {
  Background& b = TheBackground();
  std::lock_guard<std::mutex> hold(b.lock);
  return std::exchange(b.results, {});
}

void WaitForBackgroundJobs() {
  Background& b = TheBackground();
  std::thread worker;
  {
    std::lock_guard<std::mutex> hold(b.lock);
    worker = std::move(b.worker);
  }
  // The worker takes every job given before it ends; jobs come from this thread only.
  if (worker.joinable()) worker.join();
}

}  // namespace platform
