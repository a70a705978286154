#include "platform/parallel.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr int kMaxThreads = 4;

struct Work {
  const std::function<void(int)>* job = nullptr;
  int count = 0;
  SDL_atomic_t next{};
};

int TakeJobs(void* data) {
  auto* work = static_cast<Work*>(data);
  for (;;) {
    int i = SDL_AtomicAdd(&work->next, 1);
    if (i >= work->count) return 0;
    (*work->job)(i);
  }
}

}  // namespace

void ForEachInParallel(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  Work work;
  work.job = &job;
  work.count = count;
  SDL_AtomicSet(&work.next, 0);
  int helpers = std::min({SDL_GetCPUCount(), kMaxThreads, count}) - 1;
  std::vector<SDL_Thread*> threads;
  for (int t = 0; t < helpers; ++t) {
    SDL_Thread* thread = SDL_CreateThread(TakeJobs, "start-up work", &work);
    if (!thread) break;
    threads.push_back(thread);
  }
  TakeJobs(&work);
  for (SDL_Thread* thread : threads) SDL_WaitThread(thread, nullptr);
}

}  // namespace platform
