// Work spread over the processor's cores, for start-up jobs that are many and independent.
#pragma once

#include <functional>

namespace platform {

// Calls job(0) .. job(count - 1), each once, on this thread and up to three helper threads (no
// more than the processor has cores), and returns when every call has returned. Calls run in no
// set order; a job touches nothing shared but its own index's slot. The helpers are started by
// the first call and then wait for the next, so a call costs no thread starts. Only the main
// thread calls this, never from inside a job. Without helpers (one core, or none could start)
// every call runs here in order.
void ForEachInParallel(int count, const std::function<void(int)>& job);

}  // namespace platform
