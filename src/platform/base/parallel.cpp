#include "platform/parallel.h"

#include "platform/system.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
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

// One call's jobs. `next` is the first index not yet taken, `running` the jobs under way.
struct Batch {
  std::function<void(int)> job;
  int count = 0;
  int next = 0;
  int running = 0;
  // The first exception a job let out, rethrown to the caller that waits for the batch.
  std::exception_ptr error;
  bool Over() const { return next >= count && running == 0; }
};

// The helpers and the batches they take jobs from, a waiting caller's first. Everything below
// is guarded by `lock`; a job itself runs without it.
struct Pool {
  std::mutex lock;
  std::condition_variable_any wake;  // jobs to take
  std::condition_variable_any idle;  // a job has returned
  int helpers = 0;
  bool tried = false;
  std::deque<std::shared_ptr<Batch>> batches;  // those with jobs not yet taken
};
Pool& g_pool = *new Pool;  // never destroyed: helpers wait on it until the process ends
// Set on a thread while it runs a job: a call from inside one runs its own jobs in order there.
thread_local bool t_inJob = false;

// Runs job i of the batch: entered and left with the lock held.
void RunJob(Pool& pool, Batch& batch) {
  const int i = batch.next++;
  ++batch.running;
  if (batch.next >= batch.count) std::erase_if(pool.batches, [&](const auto& b) { return b.get() == &batch; });
  pool.lock.unlock();
  t_inJob = true;
  std::exception_ptr error;
  try {
    batch.job(i);
  } catch (...) {
    error = std::current_exception();  // a helper thread cannot let it out
  }
  t_inJob = false;
  pool.lock.lock();
  if (error && !batch.error) batch.error = error;
  --batch.running;
  pool.idle.notify_all();
}

void Helper() {
  Pool& pool = g_pool;
  pool.lock.lock();
  for (;;) {
    while (pool.batches.empty()) pool.wake.wait(pool.lock);
    std::shared_ptr<Batch> batch = pool.batches.front();  // kept alive while its job runs
    RunJob(pool, *batch);
  }
}

bool HaveHelpers() {
  Pool& pool = g_pool;
  if (pool.tried) return pool.helpers > 0;
  pool.tried = true;
  const int cpus = std::max(1, int(std::thread::hardware_concurrency()));
  const int wanted = std::min(cpus, g_mostThreads) - 1;
  if (wanted <= 0) return false;
  for (int t = 0; t < wanted; ++t) {
    try {
      std::thread(Helper).detach();  // they wait for work until the process ends
    } catch (const std::system_error&) {
      break;  // no more threads to be had
    }
    ++pool.helpers;
  }
  return pool.helpers > 0;
}

// This thread takes the batch's jobs not yet taken, then waits for the helpers' ones.
void Finish(Pool& pool, Batch& batch) {
  while (batch.next < batch.count) RunJob(pool, batch);
  while (batch.running > 0) pool.idle.wait(pool.lock);
}

// Every call on this thread, in order, as the helpers would run them: each call made even
// when an earlier one threw; the first exception.
std::exception_ptr RunHere(int count, const std::function<void(int)>& job) {
  std::exception_ptr first;
  for (int i = 0; i < count; ++i) {
    try {
      job(i);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  return first;
}

// A job's exception goes on in the caller, once the lock is let go.
void RethrowError(const Batch& batch) {
  if (batch.error) std::rethrow_exception(batch.error);
}

}  // namespace

struct ParallelWork {
  std::shared_ptr<Batch> batch;  // none when its jobs ran at the start
};

void SetMostParallelThreads(int threads) {
  if (kMaxThreads > 1 && !g_pool.tried) g_mostThreads = std::max(1, threads);
}

void ForEachInParallel(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (count == 1 || t_inJob || !HaveHelpers()) {
    if (const std::exception_ptr error = RunHere(count, job)) std::rethrow_exception(error);
    return;
  }
  Pool& pool = g_pool;
  auto batch = std::make_shared<Batch>();
  batch->job = [&job](int i) { job(i); };
  batch->count = count;
  pool.lock.lock();
  pool.batches.push_front(batch);  // before any work started behind the caller
  pool.wake.notify_all();
  Finish(pool, *batch);
  pool.lock.unlock();
  RethrowError(*batch);
}

std::shared_ptr<ParallelWork> StartInParallel(int count, std::function<void(int)> job,
                                              bool first) {
  auto work = std::make_shared<ParallelWork>();
  if (count <= 0) return work;
  if (t_inJob || !HaveHelpers()) {
    if (const std::exception_ptr error = RunHere(count, job)) {
      work->batch = std::make_shared<Batch>();  // over, holding the error for the finish
      work->batch->error = error;
    }
    return work;
  }
  Pool& pool = g_pool;
  work->batch = std::make_shared<Batch>();
  work->batch->job = std::move(job);
  work->batch->count = count;
  pool.lock.lock();
  if (first) {
    pool.batches.push_front(work->batch);
  } else {
    pool.batches.push_back(work->batch);
  }
  pool.wake.notify_all();
  pool.lock.unlock();
  return work;
}

bool ParallelWorkDone(const ParallelWork& work) {
  if (!work.batch) return true;
  g_pool.lock.lock();
  const bool over = work.batch->Over();
  g_pool.lock.unlock();
  return over;
}

void FinishParallelWork(ParallelWork& work) {
  if (!work.batch) return;
  g_pool.lock.lock();
  Finish(g_pool, *work.batch);
  g_pool.lock.unlock();
  RethrowError(*work.batch);
}

bool FinishParallelWorkBefore(ParallelWork& work, std::uint64_t deadline) {
  if (!work.batch) return true;
  Pool& pool = g_pool;
  pool.lock.lock();
  Batch& batch = *work.batch;
  while (batch.next < batch.count && ClockMilliseconds() < deadline) RunJob(pool, batch);
  while (!batch.Over()) {
    const std::uint64_t now = ClockMilliseconds();
    if (now >= deadline) break;
    pool.idle.wait_for(pool.lock, std::chrono::milliseconds(deadline - now));
  }
  const bool over = batch.Over();
  pool.lock.unlock();
  if (over) RethrowError(batch);
  return over;
}

void StopParallelWork(ParallelWork& work) {
  if (!work.batch) return;
  Pool& pool = g_pool;
  pool.lock.lock();
  Batch& batch = *work.batch;
  if (batch.next < batch.count) {
    batch.next = batch.count;
    std::erase_if(pool.batches, [&](const auto& b) { return b.get() == &batch; });
  }
  while (batch.running > 0) pool.idle.wait(pool.lock);
  pool.lock.unlock();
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
  {
    std::lock_guard<std::mutex> hold(b.lock);
    b.waiting.push_back({std::move(job), reported});
    if (b.draining) return;
    // A worker that found nothing left has returned or is about to: nothing holds it back.
    if (b.worker.joinable()) b.worker.join();
    b.draining = true;
    try {
      b.worker = std::thread(DrainBackground);
      return;
    } catch (const std::system_error&) {
      // No thread to be had (too many, or no memory for its stack): the job runs here.
    }
  }
  DrainBackground();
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
