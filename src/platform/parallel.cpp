#include "platform/parallel.h"

#include <SDL.h>

#include <algorithm>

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
  unsigned seen = pool.batch;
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

}  // namespace platform
