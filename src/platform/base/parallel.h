// Work spread over the processor's cores, for start-up jobs that are many and independent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Calls job(0) .. job(count - 1), each once, on this thread and up to three helper threads (no
// more than the processor has cores; see SetMostParallelThreads), and returns when every call
// has returned. Calls run in no set order; a job touches nothing shared but its own index's
// slot (and what it locks itself). The helpers are started by the first call and then wait for
// the next, so a call costs no thread starts. Only the main thread spreads work: a call from
// inside a job, and every call without helpers (one core, or none could start), runs each call
// here in order. An exception a job lets out reaches the caller once every call has returned
// (the first one, when several do).
void ForEachInParallel(int count, const std::function<void(int)>& job);

// The same jobs on the helpers while this thread goes on (pictures decoded ahead of being
// shown): the work owns the job, and a job touches only what it owns. A ForEachInParallel meanwhile
// goes first: the helpers take its jobs as soon as their current one returns. Without helpers, or
// from inside a job, every call has run when this returns.
// With `first`, its jobs go before those of the work started earlier (what is wanted now).
struct ParallelWork;
std::shared_ptr<ParallelWork> StartInParallel(int count, std::function<void(int)> job,
                                              bool first = false);
// Every call has returned.
bool ParallelWorkDone(const ParallelWork& work);
// This thread takes the calls not yet begun and returns when every call has returned; a call's
// exception goes on from here.
void FinishParallelWork(ParallelWork& work);
// The same until ClockMilliseconds() reaches `deadline` (a call begun runs to its end, so it
// may return that much later); whether every call has returned.
bool FinishParallelWorkBefore(ParallelWork& work, std::uint64_t deadline);
// The calls not yet begun never run; returns when those under way have returned.
void StopParallelWork(ParallelWork& work);

// Jobs run one after another, in the order given, on a worker thread, so that the caller goes
// on at once (a screenshot's encoding and writing, off the frame loop). Each job returns its
// success, kept for FinishedBackgroundJobs when `reported`. A worker is started when jobs
// arrive and ends when none are left; when no thread can be started, the job runs on the
// caller's.
void RunInBackground(std::function<bool()> job, bool reported = true);
// The results of the reported background jobs finished since the last call, oldest first.
std::vector<bool> FinishedBackgroundJobs();
// Returns once every background job given so far has finished.
void WaitForBackgroundJobs();
// Before the first ForEachInParallel: up to `threads` threads in all (this one included), still
// no more than the processor has cores, instead of four. For a tool whose every job is heavy;
// the game keeps four, which leaves cores to the rest of the system.
void SetMostParallelThreads(int threads);

}  // namespace platform
